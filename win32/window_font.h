#pragma once

#include "win32/windows_api.h"

#include <string>

namespace win32 {

// The window's font: "MS Sans Serif", 8 points (11 pixels at 96 dpi), in its Central European
// character set whatever the display language (loaded from the system's fonts folder where a
// Western language has registered only its own), or, where the system's font of that name cannot
// draw every Czech letter of the captions at that size (a bitmap font at 150 %), the first of a
// few common sans-serif faces that can. Made anew for each dpi.
class WindowFont {
public:
    WindowFont() = default;
    ~WindowFont();
    WindowFont(const WindowFont &) = delete;
    WindowFont &operator=(const WindowFont &) = delete;

    // Makes the regular and the bold font for this dpi, releasing the earlier ones.
    void make(UINT dpi);

    HFONT regular() const { return regular_; }
    HFONT bold() const { return bold_; }
    // The face the system actually gave.
    const std::wstring &face() const { return face_; }

private:
    // Takes the face when it draws every Czech letter at the dpi's size.
    bool take(const wchar_t *face, UINT dpi);
    void release();

    HFONT regular_ = nullptr;
    HFONT bold_ = nullptr;
    std::wstring face_;
};

} // namespace win32
