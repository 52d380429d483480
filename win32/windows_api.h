#pragma once

// The Windows headers as every file of the window includes them: the wide API of Windows 10,
// whose per-monitor DPI functions the window uses.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
