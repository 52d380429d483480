#pragma once

#include "win32/windows_api.h"

#include <string_view>

// Shows a failure's message (UTF-8) in the application's error box, with the form's full stop:
// modal, caption "Felvora", the error icon, one OK button, over the owner.
void showFailure(HWND owner, std::string_view message);
