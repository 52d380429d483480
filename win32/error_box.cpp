/*
 * Adds the full stop, converts both texts to UTF-16 and blocks until the box is closed.
 */
#include "win32/error_box.h"

#include "handlers/error_box.h"
#include "handlers/layout.h"
#include "win32/text.h"

void showFailure(HWND owner, std::string_view message) {
    MessageBoxW(owner, text::wide(handlers::withFullStop(message)).c_str(),
                text::wide(handlers::layout::title).c_str(), MB_ICONERROR | MB_OK);
}
