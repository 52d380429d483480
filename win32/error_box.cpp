#include "win32/error_box.h"

#include "form/layout.h"
#include "text/wide.h"

namespace win32 {

namespace {

void show(HWND owner, std::string_view text, UINT icon) {
    MessageBoxW(owner, text::wide::fromUtf8(text).c_str(),
                text::wide::fromUtf8(form::layout::title).c_str(), icon | MB_OK);
}

} // namespace

void showError(HWND owner, std::string_view message) {
    show(owner, message, MB_ICONERROR);
}

void showAnswer(std::string_view text) {
    // A box needs no line end after its last line.
    while (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    show(nullptr, text, MB_ICONINFORMATION);
}

} // namespace win32
