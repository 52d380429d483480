#include "win32/error_box.h"

#include "form/messages.h"
#include "form/layout.h"
#include "win32/text.h"

void showFailure(HWND owner, std::string_view message) {
    MessageBoxW(owner, text::wide::fromUtf8(form::withFullStop(message)).c_str(),
                text::wide::fromUtf8(form::layout::title).c_str(), MB_ICONERROR | MB_OK);
}
