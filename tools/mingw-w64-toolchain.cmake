# Cross-builds the Windows edition (x86-64) with Debian's mingw-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The program and its tests need no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Hardened as Debian's own programs are: a stack protector and the checked variants of the C
# library's string and memory functions, both from GCC's libssp (linked statically, as the driver
# adds it for -fstack-protector-strong). No path of the build machine's folders in any file made:
# the same sources give the same bytes in any folder.
set(hardening "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_C_FLAGS_INIT "${hardening} \"-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.\"")
set(CMAKE_CXX_FLAGS_INIT "${hardening} \"-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.\"")

# tools/run-windows-tests passes FELVORA_EMULATOR (tools/wine-run, which runs a program under
# Wine), so that CTest and GoogleTest's test discovery run the cross-built tests.
if(FELVORA_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FELVORA_EMULATOR})
endif()
