#pragma once

#include "win32/windows_api.h"

#include <functional>
#include <string>
#include <string_view>

// The message as the error box shows it: with a full stop appended, unless it ends in one or in
// a character that sorts below it in the code page (a blank, "-", ",", ")" and the like).
std::wstring withFullStop(const std::wstring &message);

// Shows a failure's message (UTF-8) in the application's error box: modal, caption "Felvora", the
// error icon, one OK button, over the owner.
void showFailure(HWND owner, std::string_view message);

// Runs a handler; a failure that leaves it is shown in the error box over the owner. Tells whether
// the handler ran to its end.
bool runHandler(HWND owner, const std::function<void()> &handler);
