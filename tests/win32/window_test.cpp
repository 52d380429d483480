// What is the Win32 window's own, seen from outside as a user, a screen reader and Windows see
// it: the real felvora.exe, started in a folder of its own for each case, driven through window
// messages. The frame, the controls' classes, styles and places at the dpi, the lists as a screen
// reader reads them, the icon, the check mark drawn for the dpi, the libraries at start, the
// focus kept on activation, the typing under the code page, Enter from every input, the
// command line's boxes, a refused save and the session's end. What a person does and sees
// whatever the toolkit is the scenario table's (scenario_test.cpp).
//   usage: window_test FELVORA_EXE WORK_FOLDER SEPARATOR DPI NAME [--gtest_...]
//          (SEPARATOR: the decimal separator of the regional settings the test runs under, "," or
//          "."; DPI: the screen's dots per inch, by which the places and sizes scale; NAME: the
//          run's, after each case's name)
#include "tests/win32/felvora_session.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

using namespace win32_test;

namespace {

// The fourteen controls in z-order: class, caption, place in the client area at 96 dpi.
struct Expected {
    const wchar_t *name;
    const wchar_t *windowClass;
    const wchar_t *caption; // nullptr: a text of the program's, checked on its own
    RECT place;             // left, top, right, bottom
};
constexpr std::array<Expected, 14> layout = {{
    {L"Label1", L"Static", L"Délka skoku :", {10, 10, 76, 23}},
    {L"delka", L"Edit", nullptr, {10, 24, 70, 45}},
    {L"Label6", L"Static", L"m", {73, 28, 81, 41}},
    {L"Label2", L"Static", L"Kritický bod můstku:", {101, 10, 196, 23}},
    {L"kritic", L"ComboBox", nullptr, {101, 24, 176, 45}},
    {L"Label7", L"Static", L"m", {179, 28, 187, 41}},
    {L"Label3", L"Static", L"Střední známky za styl :", {10, 55, 122, 68}},
    {L"prvni", L"ComboBox", nullptr, {10, 70, 67, 92}},
    {L"druha", L"ComboBox", nullptr, {76, 70, 133, 92}},
    {L"treti", L"ComboBox", nullptr, {142, 70, 199, 92}},
    {L"Label4", L"Static", L"Počet bodů :", {10, 104, 71, 117}},
    {L"body", L"Edit", nullptr, {10, 119, 80, 140}},
    {L"VypBut", L"Button", L" Vypočti", {108, 116, 199, 141}},
    {L"Label5", L"Static", nullptr, {49, 154, 170, 167}},
}};
enum {
    Label1,
    delka,
    Label6,
    Label2,
    kritic,
    Label7,
    Label3,
    prvni,
    druha,
    treti,
    Label4,
    body,
    VypBut,
    Label5
};

std::string placeText(const RECT &r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

RECT scaled(const RECT &place, int dpi) {
    return {win32_test::scaled(place.left, dpi), win32_test::scaled(place.top, dpi),
            win32_test::scaled(place.right, dpi), win32_test::scaled(place.bottom, dpi)};
}

std::string name(int control) {
    return utf8(layout[static_cast<std::size_t>(control)].name);
}

// The settings file each case starts with, unless it starts without one.
const std::string prepared = settingsFile("40", "30", "120", "105");

// The name that Microsoft Active Accessibility gives a control, as screen readers read it.
std::wstring accessibleName(HWND control) {
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void **>(&object))))
        return L"<no accessible object>";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR accessible = nullptr;
    std::wstring result = L"<no name>";
    if (SUCCEEDED(object->get_accName(self, &accessible)) && accessible) {
        result = accessible;
        SysFreeString(accessible);
    }
    object->Release();
    return result;
}

// The control that has the keyboard focus in the window's thread.
HWND focusOf(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
    return info.hwndFocus;
}

// The screen's pixels of a window, 0xRRGGBB, row by row.
std::vector<COLORREF> screenPixelsOf(HWND window, int &width, int &height) {
    RECT place{};
    GetWindowRect(window, &place);
    width = place.right - place.left;
    height = place.bottom - place.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    GdiFlush();
    const auto *first = static_cast<const COLORREF *>(bits);
    std::vector<COLORREF> pixels(first, first + static_cast<std::size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The cases' one parameter is the run, so that each case's name ends with the run's.
class Named : public ::testing::TestWithParam<std::string> {};

std::string runName(const ::testing::TestParamInfo<std::string> &info) {
    return info.param;
}

// ---- The program's file ----

using ProgramFile = Named;

// The program's icon resource holds each size from 16 to 256 pixels.
TEST_P(ProgramFile, HoldsTheIconInEverySizeFrom16To256) {
    HMODULE resources = LoadLibraryExW(run().program.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(resources, nullptr) << "the program's resources cannot be read";
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const int id = LookupIconIdFromDirectoryEx(
            static_cast<PBYTE>(LockResource(LoadResource(
                resources, FindResourceW(resources, MAKEINTRESOURCEW(1), RT_GROUP_ICON)))),
            TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC picture = FindResourceW(resources, MAKEINTRESOURCEW(id), RT_ICON);
        HICON icon = picture
                         ? CreateIconFromResourceEx(
                               static_cast<PBYTE>(LockResource(LoadResource(resources, picture))),
                               SizeofResource(resources, picture), TRUE, 0x00030000, size, size,
                               LR_DEFAULTCOLOR)
                         : nullptr;
        ICONINFO info{};
        BITMAP bitmap{};
        if (icon && GetIconInfo(icon, &info)) {
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        if (icon)
            DestroyIcon(icon);
        EXPECT_EQ(bitmap.bmWidth, size) << "the icon of " << size << " pixels";
    }
    FreeLibrary(resources);
}

// The program's sections start on page boundaries in its file, so that the system maps the pages
// the program runs rather than reading the whole file into memory at start.
TEST_P(ProgramFile, HasItsSectionsPageAligned) {
    const std::string file = bytesOf(run().program);
    DWORD alignment = 0;
    if (file.size() >= sizeof(IMAGE_DOS_HEADER)) {
        IMAGE_DOS_HEADER dos{};
        std::memcpy(&dos, file.data(), sizeof dos);
        const auto at = static_cast<std::size_t>(dos.e_lfanew);
        IMAGE_NT_HEADERS64 headers{};
        if (dos.e_magic == IMAGE_DOS_SIGNATURE && at + sizeof headers <= file.size()) {
            std::memcpy(&headers, file.data() + at, sizeof headers);
            if (headers.Signature == IMAGE_NT_SIGNATURE)
                alignment = headers.OptionalHeader.FileAlignment;
        }
    }
    EXPECT_GE(alignment, 4096u);
    EXPECT_EQ(alignment % 4096, 0u) << "file alignment " << alignment;
}

INSTANTIATE_TEST_SUITE_P(Win32, ProgramFile, ::testing::Values(run().name), runName);

// ---- The command line: each answer in a message box of its own that OK closes ----

struct CommandLineCase {
    const char *name;
    const wchar_t *arguments;
    const wchar_t *message; // the box's text
    DWORD exitStatus;
};

const wchar_t help[] =
    L"Usage: felvora.exe [options]\n"
    L"Points calculator for one ski jump.\n"
    L"\n"
    L"Options:\n"
    L"  -h, --help, /?   Displays help on commandline options.\n"
    L"  -v, --version    Displays version information.\n"
    L"  --config-folder  Keeps the settings file Felvora.ini in %APPDATA%\\Felvora, made when "
    L"missing, rather than in the current directory.";

const CommandLineCase commandLineCases[] = {
    {"help", L"--help", help, 0},
    {"question_mark", L"/?", help, 0},
    {"version", L"--version", L"felvora " FELVORA_VERSION, 0},
    {"unknown_option", L"--bogus", L"Unknown option 'bogus'. Try --help.", 1},
    {"argument", L"105", L"Unexpected argument '105'. Try --help.", 1},
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersInABoxWithoutAWindow) {
    const CommandLineCase &c = GetParam();
    const Folder folder;
    Felvora felvora(folder.path(), c.arguments);
    ASSERT_TRUE(felvora.started());
    ASSERT_TRUE(waitFor([&] { return felvora.errorBoxWindow() != nullptr; })) << "no box";
    EXPECT_TRUE(windowsOf(felvora.id(), L"TForm1", false).empty()) << "a window was made";
    const std::optional<Box> box = felvora.answerBox();
    ASSERT_TRUE(box) << "the box does not show";
    EXPECT_EQ(utf8(box->message), utf8(c.message));
    EXPECT_EQ(utf8(box->caption), "Felvora");
    EXPECT_EQ(box->buttons, 1);
    EXPECT_TRUE(box->icon);
    EXPECT_EQ(felvora.exitStatus(), c.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Win32, CommandLine, ::testing::ValuesIn(commandLineCases),
                         [](const auto &info) { return caseName(info.param.name); });

// ---- The window, started in a folder of its own ----

class Window : public Named {
protected:
    // Starts the program on that settings file (none: without one), its window shown, its
    // standard error into errors(); what keeps it from showing ends the case.
    void start(std::optional<std::string> file = prepared) {
        if (file && !writeBytes(folder.file(), *file))
            throw std::runtime_error("the settings file cannot be prepared");
        felvora = std::make_unique<Felvora>(folder.path(), L"", errors());
        if (!felvora->windowShown())
            throw std::runtime_error("the window does not show with its controls");
    }
    // Starts the program on the prepared file, made read-only, and types a length, so that a save
    // would change the file.
    void startOnAReadOnlyFileAndType98() {
        if (!writeBytes(folder.file(), prepared) ||
            !SetFileAttributesW(folder.file().c_str(), FILE_ATTRIBUTE_READONLY))
            throw std::runtime_error("no read-only settings file can be prepared");
        start(std::nullopt);
        type((*this)[delka], L"98");
    }
    void TearDown() override {
        if (felvora && felvora->windowOpen())
            felvora->close();
        felvora.reset(); // ended where it has not
        DeleteFileW(errors().c_str());
    }

    Felvora &f() { return *felvora; }
    // Where the program's standard error goes: beside the folder it runs in.
    std::wstring errors() const { return folder.path() + L".stderr"; }
    // What the program wrote there, once it has ended.
    std::string errorLines() {
        f().exitStatus();
        return bytesOf(errors());
    }
    HWND operator[](int which) const { return (*felvora)[which]; }
    std::string text(int which) const { return utf8(textOf((*felvora)[which])); }
    // What the program's regional settings write 19,5 with: "19" and the run's separator.
    std::string withSeparator(const std::string &whole, const std::string &fraction) const {
        return whole + utf8(run().separator) + fraction;
    }
    void choose(int list, int row) {
        SendMessageW((*this)[list], CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        PostMessageW(f().form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID((*this)[list]), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>((*this)[list]));
        f().settle();
    }
    void enterIn(HWND control) {
        PostMessageW(control, WM_KEYDOWN, VK_RETURN, 1);
        f().settle();
    }

    const Folder folder;
    std::unique_ptr<Felvora> felvora;
};

TEST_P(Window, HasItsFrameAndClientAreaAtTheStoredPlace) {
    start();
    EXPECT_EQ(utf8(textOf(f().form)), "Felvora");
    const LONG style = GetWindowLongW(f().form, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME) << "a sizable frame";
    EXPECT_TRUE(style & WS_SYSMENU) << "a system menu";
    EXPECT_TRUE(style & WS_MINIMIZEBOX) << "a minimize box";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximize box";
    RECT client{};
    GetClientRect(f().form, &client);
    EXPECT_EQ(client.right, win32_test::scaled(210, run().dpi)) << "client area 210 wide at 96 dpi";
    EXPECT_EQ(client.bottom, win32_test::scaled(171, run().dpi)) << "171 high at 96 dpi";
    RECT frame{};
    GetWindowRect(f().form, &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
}

TEST_P(Window, MakesEachControlOfItsClassAtItsPlaceForTheDpi) {
    start();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Expected &e = layout[i];
        SCOPED_TRACE(utf8(e.name));
        HWND c = f().controls[i];
        EXPECT_EQ(utf8(classOf(c)), utf8(e.windowClass));
        if (e.caption) {
            EXPECT_EQ(utf8(textOf(c)), utf8(e.caption));
        }
        const RECT place = placeOf(c);
        const RECT expected = scaled(e.place, run().dpi);
        EXPECT_EQ(place.left, expected.left) << placeText(place);
        EXPECT_EQ(place.top, expected.top) << placeText(place);
        EXPECT_EQ(place.bottom - place.top, expected.bottom - expected.top) << placeText(place);
        // A label may be wider than drawn: it is as wide as its caption in the font given.
        if (utf8(e.windowClass) == "Static") {
            EXPECT_GE(place.right, expected.right) << placeText(place);
        } else {
            EXPECT_EQ(place.right, expected.right) << placeText(place);
        }
    }
    EXPECT_EQ(text(Label5), "© 2026 Felvora");
}

TEST_P(Window, StopsTabOnTheFieldsInZOrderOnly) {
    start();
    std::string stops;
    for (std::size_t i = 0; i < f().controls.size(); ++i)
        if (GetWindowLongW(f().controls[i], GWL_STYLE) & WS_TABSTOP)
            stops += (stops.empty() ? "" : " ") + utf8(layout[i].name);
    EXPECT_EQ(stops, "delka kritic prvni druha treti");
    // The first tab stop begins the window's one group.
    std::string groups;
    for (std::size_t i = 0; i < f().controls.size(); ++i)
        if (GetWindowLongW(f().controls[i], GWL_STYLE) & WS_GROUP)
            groups += (groups.empty() ? "" : " ") + utf8(layout[i].name);
    EXPECT_EQ(groups, "delka");
}

TEST_P(Window, GivesEachFieldTheStylesOfItsKind) {
    start();
    EXPECT_TRUE(GetWindowLongW((*this)[body], GWL_STYLE) & ES_READONLY) << "body is read-only";
    for (const int list : {prvni, druha, treti}) {
        SCOPED_TRACE(name(list));
        const LONG style = GetWindowLongW((*this)[list], GWL_STYLE);
        EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
        EXPECT_TRUE(style & CBS_OWNERDRAWFIXED) << "owner-drawn";
        EXPECT_TRUE(style & CBS_HASSTRINGS) << "with strings for screen readers";
    }
    EXPECT_EQ(GetWindowLongW((*this)[kritic], GWL_STYLE) & 3, CBS_DROPDOWN)
        << "the K-point box is an editable drop-down";
    EXPECT_TRUE(GetWindowLongW((*this)[VypBut], GWL_STYLE) & BS_OWNERDRAW);
}

TEST_P(Window, GivesTheListsRowsTheirHeightsAtTheDpi) {
    start();
    EXPECT_EQ(SendMessageW((*this)[kritic], CB_GETITEMHEIGHT, 0, 0),
              win32_test::scaled(13, run().dpi))
        << "K-point rows 13 px high at 96 dpi";
    for (const int list : {prvni, druha, treti})
        EXPECT_EQ(SendMessageW((*this)[list], CB_GETITEMHEIGHT, 0, 0),
                  win32_test::scaled(16, run().dpi))
            << name(list) << ": marks rows 16 px high at 96 dpi";
}

// The open lists show 8 rows and their border: the box's height when dropped down, which Windows
// gives with the field and Wine without it.
TEST_P(Window, OpensEachListEightRowsHigh) {
    start();
    for (const auto &[list, row] : {std::pair{kritic, 13}, std::pair{prvni, 16},
                                    std::pair{druha, 16}, std::pair{treti, 16}}) {
        RECT dropped{};
        SendMessageW((*this)[list], CB_GETDROPPEDCONTROLRECT, 0,
                     reinterpret_cast<LPARAM>(&dropped));
        const int open = dropped.bottom - dropped.top;
        const int rows = 8 * win32_test::scaled(row, run().dpi) + 2;
        const int field =
            static_cast<int>(placeOf((*this)[list]).bottom - placeOf((*this)[list]).top);
        EXPECT_TRUE(open == rows || open == field + rows)
            << name(list) << " opens " << open << " px high; 8 rows are " << rows;
    }
}

// The lists as a screen reader reads them (CB_GETLBTEXT), each with its choice at start.
TEST_P(Window, ListsItsItemsForScreenReaders) {
    start();
    HWND kpoints = (*this)[kritic];
    EXPECT_EQ(SendMessageW(kpoints, CB_GETCOUNT, 0, 0), 10);
    EXPECT_EQ(utf8(itemOf(kpoints, 0) + L" " + itemOf(kpoints, 5) + L" " + itemOf(kpoints, 9)),
              "70 116 185");
    for (const int list : {prvni, druha, treti}) {
        SCOPED_TRACE(name(list));
        EXPECT_EQ(SendMessageW((*this)[list], CB_GETCOUNT, 0, 0), 41);
        EXPECT_EQ(utf8(itemOf((*this)[list], 0)), "20");
        EXPECT_EQ(utf8(itemOf((*this)[list], 1)), withSeparator("19", "5"));
        EXPECT_EQ(utf8(itemOf((*this)[list], 40)), "0");
        EXPECT_EQ(SendMessageW((*this)[list], CB_GETCURSEL, 0, 0), 0) << "20 chosen at start";
    }
    // The K-point list's own choice is the stored K-point's row, so that the arrow keys go on
    // from there.
    EXPECT_EQ(text(kritic), "120");
    EXPECT_EQ(SendMessageW(kpoints, CB_GETCURSEL, 0, 0), 6);
}

// A start with no argument and no screen reader loads none of the libraries the window needs only
// later or never: the shell's (its command-line splitter), the common controls, COM's
// accessibility and automation, the image codecs.
TEST_P(Window, LoadsNoLibraryAtStartBeyondWhatTheWindowShows) {
    start();
    const std::vector<std::wstring> loaded = f().libraries();
    ASSERT_GT(loaded.size(), 3u) << "the program's libraries cannot be listed";
    for (const wchar_t *library : {L"shell32.dll", L"shlwapi.dll", L"comctl32.dll", L"oleacc.dll",
                                   L"oleaut32.dll", L"windowscodecs.dll"})
        EXPECT_EQ(std::find(loaded.begin(), loaded.end(), library), loaded.end())
            << utf8(library) << " is loaded";
}

// The labels that name the fields stand just before them in z-order, where screen readers take a
// field's name from.
TEST_P(Window, PutsEachFieldsLabelJustBeforeIt) {
    start();
    for (const auto &[field, label] : {std::pair{delka, Label1}, std::pair{kritic, Label2},
                                       std::pair{prvni, Label3}, std::pair{body, Label4}})
        EXPECT_EQ(GetWindow((*this)[field], GW_HWNDPREV), (*this)[label]) << name(field);
    // What Wine's oleacc offers of the names: printed, as Wine implements only part of it.
    for (const int field : {delka, kritic, prvni, druha, treti, body})
        std::printf("%s: accessible name \"%s\"\n", name(field).c_str(),
                    utf8(accessibleName((*this)[field])).c_str());
}

// Every label lies inside the client area, with its whole caption; at 96 dpi each is as wide as
// drawn (a pixel more where the caption is), as under Czech settings: the window's own font draws
// the Czech letters under any display language.
TEST_P(Window, KeepsEachLabelInsideTheClientArea) {
    start();
    RECT client{};
    GetClientRect(f().form, &client);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Expected &e = layout[i];
        if (utf8(e.windowClass) != "Static")
            continue;
        SCOPED_TRACE(utf8(e.name));
        const RECT place = placeOf(f().controls[i]);
        EXPECT_GE(place.left, 0) << placeText(place);
        EXPECT_LE(place.right, client.right) << placeText(place);
        const int drawn = e.place.right - e.place.left;
        if (run().dpi == 96) {
            EXPECT_GE(place.right - place.left, drawn) << placeText(place);
            EXPECT_LE(place.right - place.left, drawn + 1) << placeText(place);
        }
    }
}

// The button's check mark as the screen shows it: as large as the dpi asks, and at 192 dpi drawn
// for that size, not the 18 x 18 picture with each pixel doubled.
TEST_P(Window, DrawsTheCheckMarkForTheDpi) {
    start();
    RedrawWindow((*this)[VypBut], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    f().settle();
    int width = 0;
    int height = 0;
    const std::vector<COLORREF> pixels = screenPixelsOf((*this)[VypBut], width, height);
    const auto green = [](COLORREF c) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return g > r + 40 && g > b + 40;
    };
    RECT mark{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (green(pixels[static_cast<std::size_t>(y * width + x)]))
                mark = {std::min<LONG>(mark.left, x), std::min<LONG>(mark.top, y),
                        std::max<LONG>(mark.right, x + 1), std::max<LONG>(mark.bottom, y + 1)};
    ASSERT_GT(mark.right, mark.left) << "no green check mark on the button";
    // The mark fills 14 x 14 of its 18 x 18 square.
    const int expected = win32_test::scaled(14, run().dpi);
    const int slack = win32_test::scaled(2, run().dpi);
    EXPECT_LE(std::abs(mark.right - mark.left - expected), slack) << placeText(mark);
    EXPECT_LE(std::abs(mark.bottom - mark.top - expected), slack) << placeText(mark);
    if (run().dpi < 192)
        return;
    // A doubled picture has 2 x 2 blocks of one colour each, counted from the mark's corner.
    int mixedBlocks = 0;
    for (int y = mark.top; y + 1 < mark.bottom; y += 2)
        for (int x = mark.left; x + 1 < mark.right; x += 2) {
            const auto at = [&](int dx, int dy) {
                return pixels[static_cast<std::size_t>((y + dy) * width + x + dx)] & 0xFFFFFF;
            };
            mixedBlocks += at(0, 0) != at(1, 0) || at(0, 0) != at(0, 1) || at(0, 0) != at(1, 1);
        }
    EXPECT_GE(mixedBlocks, 10) << "of the mark's 2 x 2 blocks only " << mixedBlocks
                               << " are not one colour: the picture doubled";
}

// What the settings file's code page cannot hold is typed as "?", whatever the system's code
// page; the Czech letters it holds are typed as they are.
TEST_P(Window, TypesWhatTheCodePageCannotHoldAsQuestionMarks) {
    start();
    type((*this)[delka], L"1\u65E5\U0001F3BF");
    EXPECT_EQ(utf8(textOf((*this)[delka])), "1??");
    HWND kpointEdit = f().editOf((*this)[kritic]);
    type(kpointEdit, L"Skoky \u010Cu\u010Dice");
    EXPECT_EQ(utf8(textOf(kpointEdit)), "Skoky \u010Cu\u010Dice");
}

// Enter in any of the inputs is the button's: the message loop gives it to the form from every
// control of the window.
TEST_P(Window, TakesEnterFromEveryInput) {
    start();
    enterIn((*this)[delka]);
    EXPECT_EQ(text(body), withSeparator("97", "5")) << "Enter in the length box: 105 on 120";
    type((*this)[delka], L"100");
    enterIn((*this)[prvni]);
    EXPECT_EQ(text(body), withSeparator("90", "0")) << "Enter in a marks list: 100 on 120";
    HWND kpointEdit = f().editOf((*this)[kritic]);
    type(kpointEdit, L"116");
    enterIn(kpointEdit);
    EXPECT_EQ(text(body), withSeparator("95", "2")) << "Enter in the K-point box: 100 on 116";
    type((*this)[delka], L"105");
    type(kpointEdit, L"120");
    enterIn((*this)[treti]);
    EXPECT_EQ(text(body), withSeparator("97", "5")) << "Enter in the last list: 105 on 120";
}

// In the dropped-down list too, typing chooses the mark typed, and a pause starts a new search.
TEST_P(Window, ChoosesAMarkTypedWithTheListOpen) {
    start(std::nullopt);
    HWND list = (*this)[druha];
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) << "the list does not open";
    PostMessageW(list, WM_CHAR, L'1', 1);
    PostMessageW(list, WM_CHAR, L'8', 1);
    f().settle();
    EXPECT_EQ(text(druha), "18");
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 4);
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(text(druha), "18");
    Sleep(1100);
    PostMessageW(list, WM_CHAR, L'7', 1);
    f().settle();
    EXPECT_EQ(text(druha), "7");
    enterIn((*this)[delka]);
    EXPECT_EQ(text(body), withSeparator("77", "0")) << "30 + 20 + 7 + 20";
}

// The keypad's decimal key types the decimal separator of the user's settings, whatever the
// keyboard's layout makes of it, in the length box and in the K-point box.
TEST_P(Window, TypesTheSeparatorWithTheKeypadsDecimalKey) {
    start();
    for (HWND edit : {(*this)[delka], f().editOf((*this)[kritic])}) {
        type(edit, L"100");
        PostMessageW(edit, WM_KEYDOWN, VK_DECIMAL, 1);
        PostMessageW(edit, WM_CHAR, L'5', 1);
        f().settle();
        EXPECT_EQ(utf8(textOf(edit)), withSeparator("100", "5"));
        EXPECT_TRUE(IsWindowEnabled((*this)[VypBut]));
    }
}

// The typing rule leaves the box's undo alone: after a refused sixth character, a paste cut to
// what fits or a character shown as "?", Ctrl+Z takes back the user's last edit.
TEST_P(Window, UndoesTheUsersLastEditAfterTheTypingRule) {
    start();
    HWND length = (*this)[delka];
    const auto undo = [&] {
        PostMessageW(length, WM_CHAR, 0x1A, 1); // Ctrl+Z
        f().settle();
    };
    type(length, L"1234");
    PostMessageW(length, WM_CHAR, L'5', 1);
    PostMessageW(length, WM_CHAR, L'6', 1); // a sixth character, refused
    f().settle();
    EXPECT_EQ(utf8(textOf(length)), "12345");
    undo();
    EXPECT_NE(utf8(textOf(length)), "12345") << "Ctrl+Z took nothing back";

    PostMessageW(length, EM_SETSEL, 0, -1);
    PostMessageW(length, WM_CHAR, VK_BACK, 1);
    f().settle();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const wchar_t pasted[] = L"9995912";
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    std::memcpy(GlobalLock(data), pasted, sizeof pasted);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    PostMessageW(length, WM_PASTE, 0, 0);
    f().settle();
    EXPECT_EQ(utf8(textOf(length)), "99959");
    undo();
    EXPECT_NE(utf8(textOf(length)), "99959") << "Ctrl+Z took nothing back";

    type(length, L"12");
    PostMessageW(length, WM_CHAR, 0x65E5, 1); // a character the code page has not
    f().settle();
    EXPECT_EQ(utf8(textOf(length)), "12?");
    undo();
    EXPECT_NE(utf8(textOf(length)), "12?") << "Ctrl+Z took nothing back";
}

// A window stored where nobody could reach it opens whole on the screen, and is saved from there.
TEST_P(Window, OpensAPlaceStoredOffTheScreenOnIt) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const std::string stored : {"5000", "-3000"}) {
        SCOPED_TRACE("stored at " + stored);
        const Folder own;
        const std::wstring file = own.file();
        ASSERT_TRUE(writeBytes(file, "[nastaven\xED]\r\nlev\xFD okraj okna=" + stored +
                                         "\r\nhorn\xED okraj okna=" + stored + "\r\n"));
        Felvora opened(own.path());
        ASSERT_TRUE(opened.windowShown());
        RECT frame{};
        GetWindowRect(opened.form, &frame);
        EXPECT_GE(frame.left, work.left) << placeText(frame);
        EXPECT_GE(frame.top, work.top) << placeText(frame);
        EXPECT_LE(frame.right, work.right) << placeText(frame);
        EXPECT_LE(frame.bottom, work.bottom) << placeText(frame);
        opened.close();
        EXPECT_EQ(opened.exitStatus(), 0u);
        const std::string saved = bytesOf(file);
        EXPECT_NE(saved.find("lev\xFD okraj okna=" + std::to_string(frame.left) + "\r\n"),
                  std::string::npos)
            << visible(saved);
    }
}

// A place from which enough of the title bar shows to take the window by it is kept.
TEST_P(Window, KeepsAPlaceWhoseTitleBarShows) {
    start(settingsFile("-100", "20", "120", "105"));
    RECT frame{};
    GetWindowRect(f().form, &frame);
    EXPECT_EQ(frame.left, -100);
    EXPECT_EQ(frame.top, 20);
}

// The length's whole text is selected at start: typing replaces it.
TEST_P(Window, ReplacesTheLengthWhenTypingStartsAtStart) {
    start(std::nullopt);
    for (const wchar_t c : std::wstring(L"105"))
        PostMessageW((*this)[delka], WM_CHAR, c, 1);
    f().settle();
    EXPECT_EQ(text(delka), "105");
    RECT frame{};
    GetWindowRect(f().form, &frame);
    EXPECT_EQ(frame.left, 150) << "a first run's place";
    EXPECT_EQ(frame.top, 80) << "a first run's place";
    f().close();
    EXPECT_EQ(f().exitStatus(), 0u);
    EXPECT_EQ(visible(bytesOf(folder.file())), visible(settingsFile("150", "80", "120", "105")));
}

// The user changes the regional settings; Windows announces it. Each marks list is written anew
// and keeps its choice. (Wine keeps a process's regional settings as they were at its start: the
// separator read again is the same, but the lists are filled again all the same.)
TEST_P(Window, KeepsEachMarksChoiceWhenTheRegionalSettingsChange) {
    start();
    choose(prvni, 2);
    choose(druha, 3);
    const auto announce = [&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(f().form, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    };
    const std::wstring other = run().separator == L"," ? L"." : L",";
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, other.c_str()));
    announce();
    const std::string during = utf8(itemOf((*this)[prvni], 1));
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, run().separator.c_str());
    announce();
    std::printf("the marks read \"%s\" under the separator \"%s\"\n", during.c_str(),
                utf8(other).c_str());
    for (const auto &[list, row, shown] :
         {std::tuple{prvni, 2, std::string("19")}, std::tuple{druha, 3, withSeparator("18", "5")},
          std::tuple{treti, 0, std::string("20")}}) {
        SCOPED_TRACE(name(list));
        EXPECT_EQ(SendMessageW((*this)[list], CB_GETCOUNT, 0, 0), 41);
        EXPECT_EQ(SendMessageW((*this)[list], CB_GETCURSEL, 0, 0), row);
        EXPECT_EQ(text(list), shown);
    }
    enterIn((*this)[delka]);
    EXPECT_EQ(text(body), withSeparator("95", "0")) << "105 on 120 with 19, 18,5 and 20";
}

// A click into the K-point box; then the window minimised and restored, as from the taskbar, and
// another window activated and then this one: each time the K-point box has the focus again.
TEST_P(Window, KeepsTheFocusedControlOnActivation) {
    start();
    HWND kpointEdit = f().editOf((*this)[kritic]);
    PostMessageW(kpointEdit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(kpointEdit, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    f().settle();
    const auto focusInKpointBox = [&] {
        return waitFor([&] { return focusOf(f().form) == kpointEdit; }, std::chrono::seconds(3));
    };
    EXPECT_TRUE(focusInKpointBox()) << "a click puts the focus into the K-point box";

    ShowWindow(f().form, SW_MINIMIZE);
    ASSERT_TRUE(waitFor([&] { return IsIconic(f().form) != FALSE; })) << "it does not minimise";
    ShowWindow(f().form, SW_RESTORE);
    ASSERT_TRUE(waitFor([&] { return !IsIconic(f().form); })) << "it is not restored";
    EXPECT_TRUE(focusInKpointBox()) << "restored, the K-point box has the focus again";

    // Another program's window comes to the front, then this one again.
    HWND other = CreateWindowExW(0, L"Static", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 300, 300, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == other; }));
    SetForegroundWindow(f().form);
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == f().form; }));
    EXPECT_TRUE(focusInKpointBox()) << "activated again, the K-point box has the focus again";
    DestroyWindow(other);
}

// Where the window stands when it closes is saved.
TEST_P(Window, SavesWhereTheWindowStands) {
    start();
    SetWindowPos(f().form, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    f().close();
    EXPECT_EQ(f().exitStatus(), 0u);
    EXPECT_EQ(visible(bytesOf(folder.file())), visible(settingsFile("60", "50", "120", "105")));
}

// A read-only settings file: the first close shows the error box and the window stays; the
// second ends the program with exit status 1 and no second box. The file stays as it was.
TEST_P(Window, LeavesAReadOnlyFileAsItWas) {
    startOnAReadOnlyFileAndType98();
    f().close();
    const std::optional<Box> box = f().answerBox();
    ASSERT_TRUE(box) << "no error box";
    EXPECT_EQ(utf8(box->message), utf8(L"Unable to write to " + folder.file() + L"."));
    EXPECT_EQ(utf8(box->caption), "Felvora");
    EXPECT_EQ(box->buttons, 1);
    EXPECT_TRUE(box->icon);
    EXPECT_TRUE(f().windowOpen()) << "the window stays open";
    EXPECT_EQ(visible(bytesOf(folder.file())), visible(prepared));
    // A second box would keep the program from ending.
    f().close();
    EXPECT_EQ(f().exitStatus(), 1u);
    EXPECT_EQ(errorLines(), utf8(L"felvora: Unable to write to " + folder.file() +
                                 L"; the settings were not saved.\r\n"));
    EXPECT_EQ(visible(bytesOf(folder.file())), visible(prepared));
}

// The session's end saves as a close does, without a box, and ends the program.
TEST_P(Window, SavesWhenTheSessionEnds) {
    start();
    type((*this)[delka], L"98");
    EXPECT_EQ(f().endSession(), TRUE) << "WM_QUERYENDSESSION lets the session end";
    EXPECT_EQ(f().exitStatus(), 0u);
    EXPECT_EQ(errorLines(), "") << "a saved session's end says nothing";
    EXPECT_EQ(visible(bytesOf(folder.file())), visible(settingsFile("40", "30", "120", "98")));
}

// A refused save at the session's end shows no box, which nobody would answer, leaves the file
// as it was and ends the program with exit status 1.
TEST_P(Window, EndsWithStatus1WhenTheSessionsSaveIsRefused) {
    startOnAReadOnlyFileAndType98();
    EXPECT_EQ(f().endSession(), TRUE) << "WM_QUERYENDSESSION lets the session end";
    EXPECT_EQ(f().exitStatus(), 1u) << "a box would keep the program from ending";
    EXPECT_EQ(errorLines(), utf8(L"felvora: Unable to write to " + folder.file() +
                                 L"; the settings were not saved.\r\n"));
    EXPECT_EQ(visible(bytesOf(folder.file())), visible(prepared));
}

INSTANTIATE_TEST_SUITE_P(Win32, Window, ::testing::Values(run().name), runName);

} // namespace

int wmain(int argc, wchar_t **argv) {
    // Places in the screen's own pixels, as the program sees them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!takeRun(argc, argv)) {
        std::fprintf(stderr, "usage: window_test FELVORA_EXE WORK_FOLDER SEPARATOR DPI NAME\n");
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    CoUninitialize();
    return status;
}
