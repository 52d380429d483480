#include "win32/window_font.h"

#include <array>
#include <vector>

namespace win32 {

namespace {

// The Czech letters of the captions, which the font must have.
constexpr const wchar_t *czechLetters = L"ÉéíýčůřěšžČŘŠŽ";

constexpr std::array<const wchar_t *, 5> faces = {L"MS Sans Serif", L"Microsoft Sans Serif",
                                                  L"Tahoma", L"Segoe UI", L"DejaVu Sans"};

HFONT fontOf(const wchar_t *face, UINT dpi, LONG weight) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
    font.lfWeight = weight;
    // The Central European character set: the face's own letters for the Czech captions under
    // any display language (on a Western one the default set lacks "ů" and the system would take
    // another, wider face).
    font.lfCharSet = EASTEUROPE_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// Whether the font draws every letter at the size asked for (a bitmap font has only a few
// sizes), and the face it really is.
bool drawsCzech(HFONT font, UINT dpi, std::wstring &face) {
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, name);
    face = name;
    const int count = lstrlenW(czechLetters);
    std::vector<WORD> glyphs(static_cast<std::size_t>(count));
    const DWORD converted =
        GetGlyphIndicesW(screen, czechLetters, count, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    const int letterHeight = static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading);
    const int asked = MulDiv(8, static_cast<int>(dpi), 72);
    bool all = converted != GDI_ERROR && letterHeight >= asked - 1 && letterHeight <= asked + 1;
    for (const WORD glyph : glyphs)
        all = all && glyph != 0xFFFF;
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return all;
}

constexpr UINT centralEuropeanCodePage = 1250;

// Every Windows keeps the Central European "MS Sans Serif" in its fonts folder, but another
// display language registers only its own; then the program loads it for itself alone, once.
void addCentralEuropeanSansSerif() {
    static bool added = false;
    if (added)
        return;
    added = true;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::wstring file = std::wstring(folder, length) + L"\\Fonts\\sserifee.fon";
    AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
}

} // namespace

WindowFont::~WindowFont() {
    release();
}

bool WindowFont::take(const wchar_t *face, UINT dpi) {
    HFONT candidate = fontOf(face, dpi, FW_NORMAL);
    if (candidate && drawsCzech(candidate, dpi, face_)) {
        regular_ = candidate;
        bold_ = fontOf(face, dpi, FW_BOLD);
        return true;
    }
    if (candidate)
        DeleteObject(candidate);
    return false;
}

void WindowFont::make(UINT dpi) {
    release();
    // Before the first font is asked for: the system keeps the face it gave for a request.
    if (GetACP() != centralEuropeanCodePage)
        addCentralEuropeanSansSerif();
    for (const wchar_t *face : faces) {
        if (take(face, dpi))
            return;
    }
    // No face has them all: the one asked for, with whatever the system substitutes.
    regular_ = fontOf(faces.front(), dpi, FW_NORMAL);
    bold_ = fontOf(faces.front(), dpi, FW_BOLD);
    drawsCzech(regular_, dpi, face_);
}

void WindowFont::release() {
    if (regular_)
        DeleteObject(regular_);
    if (bold_)
        DeleteObject(bold_);
    regular_ = bold_ = nullptr;
}

} // namespace win32
