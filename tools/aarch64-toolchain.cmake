# Cross-building for 64-bit ARM with Debian's g++-aarch64-linux-gnu; the tests run under
# qemu's user-mode emulator. tools/run-arm64-tests passes FELVORA_EMULATOR (the emulator's
# path) and CMAKE_PREFIX_PATH (GoogleTest built for arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

if(FELVORA_EMULATOR)
    # The binaries name the arm64 loader and libraries where Debian's cross packages put them, so
    # the emulator needs no -L: that option would also move every absolute path the tests open
    # ("/" itself included) into the cross root.
    set(CMAKE_EXE_LINKER_FLAGS_INIT
        "-Wl,--dynamic-linker=/usr/aarch64-linux-gnu/lib/ld-linux-aarch64.so.1 -Wl,-rpath,/usr/aarch64-linux-gnu/lib")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FELVORA_EMULATOR})
endif()
