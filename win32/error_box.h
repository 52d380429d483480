#pragma once

#include "win32/windows_api.h"

#include <string_view>

// The program's message boxes, captioned "Felvora", with one OK button; texts are UTF-8 and shown
// as they are given.
namespace win32 {

// The error box over the owner (none: on its own): modal, the error icon.
void showError(HWND owner, std::string_view message);

// An answer to the command line (the help, the version), on its own: the information icon.
void showAnswer(std::string_view text);

} // namespace win32
