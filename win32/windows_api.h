#pragma once

// The Windows headers as every file of the window includes them: the wide API, declared as far as
// Windows 10; what came after Windows 7 SP1 is looked up while the program runs (win32/dpi.h).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
