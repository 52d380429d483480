// Drives the real felvora.exe through window messages, as a user and a screen reader would, in a
// folder of its own with a prepared Felvora.ini, and checks what it shows and what it stores.
//   usage: window_test FELVORA_EXE WORK_FOLDER SEPARATOR DPI    (SEPARATOR: the decimal
//          separator of the user's regional settings under which the test runs, "," or ".";
//          DPI: the screen's dots per inch, by which the layout's places and sizes scale)
// Prints one line per check and "N passed, M failed" at the end.
#include "tests/win32/driver_support.h"

#include <oleacc.h>
#include <tlhelp32.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace driver;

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

// The Windows-1250 bytes of the settings file as the program writes it.
std::string settingsFile(const std::string &left, const std::string &top, const std::string &k,
                         const std::string &length) {
    return "[nastaven\xED]\r\nlev\xFD okraj okna=" + left + "\r\nhorn\xED okraj okna=" + top +
           "\r\nkritick\xFD bod=" + k + "\r\nd\xE9lka=" + length + "\r\n";
}

// The name that Microsoft Active Accessibility gives a control, as screen readers read it.
std::wstring accessibleName(HWND control) {
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void **>(&object))))
        return L"<no accessible object>";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result = L"<no name>";
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        result = name;
        SysFreeString(name);
    }
    object->Release();
    return result;
}

// The program's icon resource holds each size from 16 to 256 pixels.
void checkIcon(Verdict &v, const std::wstring &program) {
    HMODULE resources = LoadLibraryExW(program.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!v.check(resources != nullptr, "the program's resources can be read"))
        return;
    std::string sizes;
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
        const bool exact = bitmap.bmWidth == size;
        sizes += (sizes.empty() ? "" : " ") + std::to_string(size) + (exact ? "" : "(missing)");
    }
    v.check(sizes.find("missing") == std::string::npos, "the icon in every size from 16 to 256",
            sizes);
    FreeLibrary(resources);
}

// The command line's answers, each in a message box of its own that OK closes: the usage for
// --help and /?, the version for --version, an unknown option refused; with their exit status.
void checkCommandLine(Verdict &v, const std::wstring &program, const std::wstring &folder) {
    struct Case {
        const wchar_t *arguments;
        const wchar_t *message; // how the box's text starts
        DWORD exitStatus;
    };
    for (const Case &c :
         {Case{L"--help", L"Usage: felvora.exe [options]\nPoints calculator for one ski jump.\n",
               0},
          Case{L"/?", L"Usage: felvora.exe [options]\nPoints calculator for one ski jump.\n", 0},
          Case{L"--version", L"felvora 1.", 0},
          Case{L"--bogus", L"Unknown option 'bogus'. Try --help.", 1}}) {
        const std::string what = "felvora.exe " + utf8(c.arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\" " + c.arguments;
        if (!v.check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                    nullptr, folder.c_str(), &startup, &process),
                     what + ": starts"))
            continue;
        HWND box = nullptr;
        waitFor([&] {
            const auto found = windowsOf(process.dwProcessId, L"#32770");
            box = found.empty() ? nullptr : found.front();
            return box != nullptr;
        });
        std::wstring message = L"<no box>";
        for (HWND child : box ? childrenOf(box) : std::vector<HWND>{}) {
            if (GetDlgCtrlID(child) == 0xFFFF && classOf(child) == L"Static")
                message = textOf(child);
        }
        v.check(message.starts_with(c.message), what + ": the box's text", utf8(message));
        v.check(windowsOf(process.dwProcessId, L"TForm1").empty(), what + ": no window");
        if (box)
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        DWORD status = 1000;
        if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 1000);
        GetExitCodeProcess(process.hProcess, &status);
        v.check(status == c.exitStatus, what + ": exit status " + std::to_string(c.exitStatus),
                std::to_string(status));
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

// The program's sections start on page boundaries in its file, so that the system maps the pages
// the program runs rather than reading the whole file into memory at start.
void checkPageAlignedFile(Verdict &v, const std::wstring &program) {
    const std::string file = bytesOf(program);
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
    v.check(alignment >= 4096 && alignment % 4096 == 0, "sections page-aligned in the file",
            "file alignment " + std::to_string(alignment));
}

class Session {
public:
    Session(Verdict &verdict, std::wstring program, std::wstring folder)
        : v(verdict), program_(std::move(program)), folder_(std::move(folder)) {}
    ~Session() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }

    // Starts the program in the folder; its window, once shown with all its controls.
    bool start() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program_ + L"\"";
        if (!CreateProcessW(program_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, folder_.c_str(), &startup, &process_))
            return v.check(false, "the program starts", "error " + std::to_string(GetLastError()));
        const bool shown = waitFor([this] {
            const auto found = windowsOf(process_.dwProcessId, L"TForm1");
            if (found.size() != 1 || childrenOf(found.front()).size() != layout.size())
                return false;
            form = found.front();
            controls = childrenOf(form);
            return true;
        });
        return v.check(shown, "the window shows with its fourteen controls");
    }

    // The error box the program shows, or nullptr when none appears in time.
    HWND errorBox(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        HWND box = nullptr;
        waitFor(
            [&] {
                const auto found = windowsOf(process_.dwProcessId, L"#32770");
                box = found.empty() ? nullptr : found.front();
                return box != nullptr;
            },
            limit);
        return box;
    }

    // The error box's message, and the box closed with its OK button.
    std::wstring errorBoxMessage(HWND box) {
        std::wstring message = L"<no text>";
        for (HWND child : childrenOf(box)) {
            if (GetDlgCtrlID(child) == 0xFFFF && classOf(child) == L"Static")
                message = textOf(child);
        }
        return message;
    }

    void checkErrorBox(const std::wstring &expected, const std::string &what) {
        HWND box = errorBox();
        if (!v.check(box != nullptr, what + ": the error box appears"))
            return;
        v.equal(textOf(box), L"Felvora", what + ": the error box's caption");
        v.equal(errorBoxMessage(box), expected, what + ": the error box's message");
        int buttons = 0;
        bool icon = false;
        for (HWND child : childrenOf(box)) {
            buttons += classOf(child) == L"Button" && IsWindowVisible(child);
            icon = icon || (classOf(child) == L"Static" &&
                            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                            IsWindowVisible(child));
        }
        v.check(buttons == 1, what + ": one button", std::to_string(buttons));
        v.check(icon, what + ": an icon");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        v.check(waitFor([&] { return !IsWindow(box); }), what + ": OK closes the box");
    }

    // Closes the window; tells whether the process ended, with its exit status.
    bool closesAndEnds() {
        PostMessageW(form, WM_CLOSE, 0, 0);
        return endsWith(0, "WM_CLOSE ends the program");
    }

    // Whether the process ends, with that exit status, and with no error box shown.
    bool endsWith(DWORD expected, const std::string &what) {
        const bool ended = WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0;
        DWORD status = 259;
        GetExitCodeProcess(process_.hProcess, &status);
        return v.check(ended && status == expected, what,
                       ended ? "exit status " + std::to_string(status) : "still running");
    }

    // The session ends as Windows ends it: asked first, then told.
    void endSession() {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &answer);
        v.check(answer == TRUE, "WM_QUERYENDSESSION lets the session end");
        SendMessageTimeoutW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &answer);
    }

    // The file names of the libraries loaded into the program, in lower case.
    std::vector<std::wstring> libraries() const {
        std::vector<std::wstring> names;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process_.dwProcessId);
        if (snapshot == INVALID_HANDLE_VALUE)
            return names;
        MODULEENTRY32W module{};
        module.dwSize = sizeof module;
        for (BOOL more = Module32FirstW(snapshot, &module); more;
             more = Module32NextW(snapshot, &module)) {
            std::wstring name = module.szModule;
            CharLowerW(name.data());
            names.push_back(name);
        }
        CloseHandle(snapshot);
        return names;
    }

    HWND operator[](int which) const { return controls.at(static_cast<std::size_t>(which)); }

    Verdict &v;
    HWND form = nullptr;
    std::vector<HWND> controls;

private:
    std::wstring program_;
    std::wstring folder_;
    PROCESS_INFORMATION process_{};
};

int scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}

RECT scaled(const RECT &place, int dpi) {
    return {scaled(place.left, dpi), scaled(place.top, dpi), scaled(place.right, dpi),
            scaled(place.bottom, dpi)};
}

void checkWindow(Session &s, const std::wstring &separator, int dpi) {
    Verdict &v = s.v;
    v.equal(textOf(s.form), L"Felvora", "the title");
    const LONG style = GetWindowLongW(s.form, GWL_STYLE);
    v.check((style & WS_THICKFRAME) && (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX) &&
                !(style & WS_MAXIMIZEBOX),
            "a sizable frame, system menu and minimize box, no maximize box");
    RECT client{};
    GetClientRect(s.form, &client);
    v.check(client.right == scaled(210, dpi) && client.bottom == scaled(171, dpi),
            "client area 210 x 171 at 96 dpi", placeText(client));
    RECT frame{};
    GetWindowRect(s.form, &frame);
    v.check(frame.left == 40 && frame.top == 30, "the window at the stored place 40, 30",
            placeText(frame));

    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Expected &e = layout[i];
        const std::string name = driver::utf8(e.name);
        HWND c = s.controls[i];
        v.equal(classOf(c), e.windowClass, name + " is a " + driver::utf8(e.windowClass));
        if (e.caption)
            v.equal(textOf(c), e.caption, name + "'s caption");
        const RECT place = placeOf(c);
        const RECT expected = scaled(e.place, dpi);
        // A label may be wider than drawn: it is as wide as its caption in the font given.
        const bool label = std::wstring(e.windowClass) == L"Static";
        const bool fits = place.left == expected.left && place.top == expected.top &&
                          place.right - place.left >= expected.right - expected.left &&
                          (label || place.right == expected.right) &&
                          place.bottom - place.top == expected.bottom - expected.top;
        v.check(fits, name + " at " + placeText(expected), placeText(place));
    }
    v.check(!textOf(s[Label5]).empty(), "the credit line", driver::utf8(textOf(s[Label5])));

    // Tab stops: delka, kritic, prvni, druha, treti in z-order; not the button nor the points.
    std::string stops;
    for (HWND c : s.controls)
        if (GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP)
            stops += (stops.empty() ? "" : " ") + std::to_string(GetDlgCtrlID(c));
    const std::string expectedStops =
        std::to_string(GetDlgCtrlID(s[delka])) + " " + std::to_string(GetDlgCtrlID(s[kritic])) +
        " " + std::to_string(GetDlgCtrlID(s[prvni])) + " " +
        std::to_string(GetDlgCtrlID(s[druha])) + " " + std::to_string(GetDlgCtrlID(s[treti]));
    v.check(stops == expectedStops, "tab stops delka, kritic, prvni, druha, treti", stops);
    v.check(GetWindowLongW(s[body], GWL_STYLE) & ES_READONLY, "body is read-only");
    const LONG marksStyle = GetWindowLongW(s[prvni], GWL_STYLE);
    v.check((marksStyle & 3) == CBS_DROPDOWNLIST && (marksStyle & CBS_OWNERDRAWFIXED) &&
                (marksStyle & CBS_HASSTRINGS),
            "the marks lists are owner-drawn drop-down lists with strings");
    v.check((GetWindowLongW(s[kritic], GWL_STYLE) & 3) == CBS_DROPDOWN,
            "the K-point box is an editable drop-down");
    v.check(SendMessageW(s[kritic], CB_GETITEMHEIGHT, 0, 0) == scaled(13, dpi),
            "K-point rows 13 px high at 96 dpi",
            std::to_string(SendMessageW(s[kritic], CB_GETITEMHEIGHT, 0, 0)));
    v.check(SendMessageW(s[prvni], CB_GETITEMHEIGHT, 0, 0) == scaled(16, dpi),
            "marks rows 16 px high at 96 dpi",
            std::to_string(SendMessageW(s[prvni], CB_GETITEMHEIGHT, 0, 0)));

    // The open lists show 8 rows and their border: the box's height when dropped down, which
    // Windows gives with the field and Wine without it.
    for (const auto &[list, row] : {std::pair{kritic, 13}, std::pair{prvni, 16}}) {
        RECT dropped{};
        SendMessageW(s[list], CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        const int open = dropped.bottom - dropped.top;
        const int rows = 8 * scaled(row, dpi) + 2;
        const int field = static_cast<int>(placeOf(s[list]).bottom - placeOf(s[list]).top);
        v.check(open == rows || open == field + rows,
                driver::utf8(layout[static_cast<std::size_t>(list)].name) + " opens 8 rows high",
                std::to_string(open));
    }

    // Lists, as a screen reader reads them.
    v.check(SendMessageW(s[kritic], CB_GETCOUNT, 0, 0) == 10, "ten K-points");
    v.equal(itemOf(s[kritic], 0) + L" " + itemOf(s[kritic], 5) + L" " + itemOf(s[kritic], 9),
            L"70 116 185", "K-points 70, 116, 185");
    for (int list : {prvni, druha, treti}) {
        v.check(SendMessageW(s[list], CB_GETCOUNT, 0, 0) == 41, "41 marks");
        v.equal(itemOf(s[list], 0) + L" " + itemOf(s[list], 1) + L" " + itemOf(s[list], 40),
                L"20 19" + separator + L"5 0", "marks 20, 19" + driver::utf8(separator) + "5, 0");
        v.equal(textOf(s[list]), L"20", "the mark chosen at start");
    }
    v.equal(textOf(s[kritic]), L"120", "the stored K-point");
    // The list's own choice is the stored K-point's row, so that the arrow keys go on from there.
    v.check(SendMessageW(s[kritic], CB_GETCURSEL, 0, 0) == 6, "the K-point list's choice is 120",
            std::to_string(SendMessageW(s[kritic], CB_GETCURSEL, 0, 0)));
    v.equal(textOf(s[delka]), L"105", "the stored length");
    v.equal(textOf(s[body]), L"", "no points yet");
    v.check(IsWindowEnabled(s[VypBut]), "the button enabled for 105 and 120");
}

// A start with no argument and no screen reader loads none of the libraries the window needs only
// later or never: the shell's (its command-line splitter), the common controls, COM's
// accessibility and automation, the image codecs.
void checkLibrariesAtStart(Session &s) {
    const std::vector<std::wstring> loaded = s.libraries();
    s.v.check(loaded.size() > 3, "the program's libraries can be listed",
              std::to_string(loaded.size()));
    std::string unneeded;
    for (const wchar_t *library : {L"shell32.dll", L"shlwapi.dll", L"comctl32.dll", L"oleacc.dll",
                                   L"oleaut32.dll", L"windowscodecs.dll"}) {
        if (std::find(loaded.begin(), loaded.end(), library) != loaded.end())
            unneeded += (unneeded.empty() ? "" : " ") + driver::utf8(library);
    }
    s.v.check(unneeded.empty(), "no library at start beyond what the window shows", unneeded);
}

void checkScreenReaderNames(Session &s) {
    // What Wine's oleacc offers; printed, as Wine implements only part of it.
    const std::pair<int, const wchar_t *> named[] = {
        {delka, L"Délka skoku :"},        {kritic, L"Kritický bod můstku:"},
        {prvni, L"První známka za styl"}, {druha, L"Druhá známka za styl"},
        {treti, L"Třetí známka za styl"}, {body, L"Počet bodů :"}};
    for (const auto &[control, name] : named)
        s.v.note(driver::utf8(layout[static_cast<std::size_t>(control)].name) +
                 ": accessible name \"" + driver::utf8(accessibleName(s[control])) +
                 "\" (its label: \"" + driver::utf8(name) + "\")");
    // The labels that name the fields stand just before them in z-order.
    s.v.check(GetWindow(s[delka], GW_HWNDPREV) == s[Label1] &&
                  GetWindow(s[kritic], GW_HWNDPREV) == s[Label2] &&
                  GetWindow(s[prvni], GW_HWNDPREV) == s[Label3] &&
                  GetWindow(s[body], GW_HWNDPREV) == s[Label4],
              "each field's label just before it in z-order");
}

void checkTypingAndChoosing(Session &s, const std::wstring &sep) {
    Verdict &v = s.v;
    HWND lengthBox = s[delka];
    HWND kpointEdit = FindWindowExW(s[kritic], nullptr, L"Edit", nullptr);
    if (!v.check(kpointEdit != nullptr, "the K-point box has an edit field"))
        return;

    type(lengthBox, L"105007");
    v.equal(textOf(lengthBox), L"10500", "a sixth character cannot be typed");
    type(lengthBox, L"abc");
    v.equal(textOf(lengthBox), L"abc", "typing abc");
    v.check(!IsWindowEnabled(s[VypBut]), "abc disables the button");
    PostMessageW(lengthBox, WM_KEYDOWN, VK_RETURN, 1);
    handledUpTo(lengthBox);
    v.equal(textOf(s[body]), L"", "Enter does nothing while the button is disabled");
    type(lengthBox, L"1\u65E5\U0001F3BF");
    v.equal(textOf(lengthBox), L"1??", "what the code page cannot hold is typed as ?");
    type(lengthBox, L"105");
    v.check(IsWindowEnabled(s[VypBut]), "typing 105 enables the button");

    type(kpointEdit, L"abc");
    v.equal(textOf(s[kritic]), L"abc", "typing K-point abc");
    v.check(!IsWindowEnabled(s[VypBut]), "typing K-point abc disables the button");
    // The user picks 116 from the K-point list: the field shows it and the check runs on it.
    SendMessageW(s[kritic], CB_SETCURSEL, 5, 0);
    SendMessageW(s.form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(s[kritic]), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(s[kritic]));
    v.equal(textOf(s[kritic]), L"116", "choosing 116 puts it into the field");
    v.check(IsWindowEnabled(s[VypBut]), "choosing 116 runs the check");
    type(kpointEdit, L"120");

    // The marks 19, 18,5 and 18, chosen as the user would.
    const std::pair<int, int> chosen[] = {{prvni, 2}, {druha, 3}, {treti, 4}};
    for (const auto &[list, item] : chosen) {
        SendMessageW(s[list], CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        SendMessageW(s.form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(s[list]), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(s[list]));
    }
    v.equal(textOf(s[druha]), L"18" + sep + L"5", "the second mark chosen");

    PostMessageW(lengthBox, WM_KEYDOWN, VK_RETURN, 1);
    v.check(waitFor([&] { return textOf(s[body]) == L"93" + sep + L"0"; }),
            "Enter in the length box calculates 105/120/19,18.5,18", driver::utf8(textOf(s[body])));
    SendMessageW(s[treti], CB_SETCURSEL, 0, 0);
    SendMessageW(s.form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(s[treti]), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(s[treti]));
    v.equal(textOf(s[body]), L"93" + sep + L"0", "a changed input leaves the old points");
    SendMessageW(s[VypBut], BM_CLICK, 0, 0);
    v.check(waitFor([&] { return textOf(s[body]) == L"95" + sep + L"0"; }),
            "the button calculates 105/120/19,18.5,20", driver::utf8(textOf(s[body])));
    type(lengthBox, L"100");
    PostMessageW(s[treti], WM_KEYDOWN, VK_RETURN, 1);
    v.check(waitFor([&] { return textOf(s[body]) == L"87" + sep + L"5"; }),
            "Enter in a marks list calculates 100/120/19,18.5,20", driver::utf8(textOf(s[body])));

    // An overflow: a K-point that passes the check but makes the points too large for a double.
    type(kpointEdit, L"1e-400");
    v.check(IsWindowEnabled(s[VypBut]), "K-point 1e-400 passes the check");
    PostMessageW(kpointEdit, WM_KEYDOWN, VK_RETURN, 1);
    s.checkErrorBox(L"Floating point overflow.", "an overflow");
    v.equal(textOf(s[body]), L"87" + sep + L"5", "a failed calculation keeps the points");
    type(kpointEdit, L"Skoky \u010Cu\u010Dice");
    v.equal(textOf(kpointEdit), L"Skoky \u010Cu\u010Dice", "Czech letters are typed as they are");
    type(kpointEdit, L"116");
}

// The user changes the decimal separator in the regional settings; Windows announces it. Wine
// keeps each process's regional settings as they were at its start, so what the window shows is
// printed, not judged; the separator read at start is checked under two locales instead.
void noteSeparatorChange(Session &s, const std::wstring &separator) {
    const std::wstring other = separator == L"," ? L"." : L",";
    const auto announce = [&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(s.form, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
    };
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, other.c_str()))
        return;
    wchar_t seen[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, seen, 8);
    announce();
    s.v.note("separator changed to \"" + driver::utf8(other) + "\" (this process reads \"" +
             driver::utf8(seen) + "\"); the window's marks now read \"" +
             driver::utf8(itemOf(s[prvni], 1)) + "\"");
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator.c_str());
    announce();
}

// ---- At home on Windows: the focus after activation, the labels inside the client area under
// any display language, the check mark drawn for the dpi ----

// The control that has the keyboard focus in the window's thread.
HWND focusOf(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
    return info.hwndFocus;
}

std::string focusName(const Session &s, HWND focused) {
    if (!focused)
        return "no window";
    if (focused == s.form)
        return "the window itself";
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        if (focused == s.controls[i] || IsChild(s.controls[i], focused))
            return driver::utf8(layout[i].name);
    return "another window";
}

// A click into the K-point box; then the window minimised and restored, as from the taskbar, and
// another window activated and then this one: each time the K-point box has the focus again.
void checkFocusKeptOnActivation(Session &s) {
    Verdict &v = s.v;
    HWND kpointEdit = FindWindowExW(s[kritic], nullptr, L"Edit", nullptr);
    PostMessageW(kpointEdit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(kpointEdit, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    handledUpTo(kpointEdit);
    const auto focusInKpointBox = [&] {
        return waitFor([&] { return focusOf(s.form) == kpointEdit; }, std::chrono::seconds(3));
    };
    v.check(focusInKpointBox(), "a click puts the focus into the K-point box",
            focusName(s, focusOf(s.form)));

    ShowWindow(s.form, SW_MINIMIZE);
    v.check(waitFor([&] { return IsIconic(s.form) != FALSE; }), "the window minimises");
    ShowWindow(s.form, SW_RESTORE);
    v.check(waitFor([&] { return !IsIconic(s.form); }), "the window is restored");
    v.check(focusInKpointBox(), "restored, the K-point box has the focus again",
            focusName(s, focusOf(s.form)));

    // Another program's window comes to the front, then this one again.
    HWND other = CreateWindowExW(0, L"Static", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 300, 300, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    v.check(waitFor([&] { return GetForegroundWindow() == other; }),
            "another window comes to the front");
    SetForegroundWindow(s.form);
    v.check(waitFor([&] { return GetForegroundWindow() == s.form; }),
            "the window comes to the front again");
    v.check(focusInKpointBox(), "activated again, the K-point box has the focus again",
            focusName(s, focusOf(s.form)));
    DestroyWindow(other);
}

// Every label lies inside the client area, with its whole caption; at 96 dpi each is as wide as
// drawn (a pixel more where the caption is), as under Czech settings: the window's own font draws
// the Czech letters under any display language.
void checkLabelsInsideClientArea(Session &s, int dpi) {
    Verdict &v = s.v;
    RECT client{};
    GetClientRect(s.form, &client);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Expected &e = layout[i];
        if (std::wstring(e.windowClass) != L"Static")
            continue;
        const RECT place = placeOf(s.controls[i]);
        const std::string name = driver::utf8(e.name);
        v.check(place.left >= 0 && place.right <= client.right,
                name + " inside the client area " + std::to_string(client.right) + " wide",
                placeText(place));
        const int drawn = e.place.right - e.place.left;
        if (dpi == 96)
            v.check(place.right - place.left >= drawn && place.right - place.left <= drawn + 1,
                    name + " as wide as drawn, " + std::to_string(drawn) + " px", placeText(place));
    }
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

// The button's check mark as the screen shows it: as large as the dpi asks, and at 192 dpi drawn
// for that size, not the 18 x 18 picture with each pixel doubled.
void checkCheckMarkForDpi(Session &s, int dpi) {
    Verdict &v = s.v;
    RedrawWindow(s[VypBut], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    handledUpTo(s[delka]);
    int width = 0;
    int height = 0;
    const std::vector<COLORREF> pixels = screenPixelsOf(s[VypBut], width, height);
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
    if (!v.check(mark.right > mark.left, "the button shows a green check mark"))
        return;
    // The mark fills 14 x 14 of its 18 x 18 square.
    const int expected = scaled(14, dpi);
    v.check(std::abs(mark.right - mark.left - expected) <= scaled(2, dpi) &&
                std::abs(mark.bottom - mark.top - expected) <= scaled(2, dpi),
            "the check mark about " + std::to_string(expected) + " px square", placeText(mark));
    if (dpi < 192)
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
    v.check(mixedBlocks >= 10, "at " + std::to_string(dpi) + " dpi the check mark is drawn for it",
            std::to_string(mixedBlocks) + " of its 2 x 2 blocks are not one colour");
}

// ---- end of the at-home checks ----

} // namespace

int wmain(int argc, wchar_t *argv[]) {
    Verdict v;
    if (argc != 5) {
        std::fprintf(stderr, "usage: window_test FELVORA_EXE WORK_FOLDER SEPARATOR DPI\n");
        return 2;
    }
    // Places in the screen's own pixels, as the program sees them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring program = argv[1];
    const std::wstring folder = argv[2];
    const std::wstring separator = argv[3];
    const int dpi = _wtoi(argv[4]);
    const std::wstring file = folder + L"\\Felvora.ini";
    v.check(writeBytes(file, settingsFile("40", "30", "120", "105")), "a prepared Felvora.ini");
    checkIcon(v, program);
    checkCommandLine(v, program, folder);
    checkPageAlignedFile(v, program);
    {
        Session s(v, program, folder);
        if (!s.start())
            return v.finish();
        checkLibrariesAtStart(s);
        checkWindow(s, separator, dpi);
        checkScreenReaderNames(s);
        checkLabelsInsideClientArea(s, dpi);
        checkCheckMarkForDpi(s, dpi);
        checkTypingAndChoosing(s, separator);
        noteSeparatorChange(s, separator);
        checkFocusKeptOnActivation(s);

        // A refused save: the error box, the window stays open, the file as it was.
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
        PostMessageW(s.form, WM_CLOSE, 0, 0);
        s.checkErrorBox(L"Unable to write to " + folder + L"\\Felvora.ini.", "a refused save");
        v.check(IsWindow(s.form) && IsWindowVisible(s.form), "the window stays open");
        v.check(bytesOf(file) == settingsFile("40", "30", "120", "105"),
                "the refused file is unchanged", visible(bytesOf(file)));
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

        SetWindowPos(s.form, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        s.closesAndEnds();
    }
    const std::string expected = settingsFile("60", "50", "116", "100");
    v.check(bytesOf(file) == expected, "the saved file's bytes", visible(bytesOf(file)));

    // A first run without a file: the defaults, and Enter shows 90,0.
    DeleteFileW(file.c_str());
    {
        Session s(v, program, folder);
        if (!s.start())
            return v.finish();
        RECT frame{};
        GetWindowRect(s.form, &frame);
        v.check(frame.left == 150 && frame.top == 80, "first run at 150, 80", placeText(frame));
        v.equal(textOf(s[kritic]) + L"/" + textOf(s[delka]), L"120/100", "first run's defaults");
        PostMessageW(s[delka], WM_KEYDOWN, VK_RETURN, 1);
        v.check(waitFor([&] { return textOf(s[body]) == L"90" + separator + L"0"; }),
                "first run: Enter shows 90" + driver::utf8(separator) + "0");
        // The length's whole text is selected at start: typing replaces it.
        for (const wchar_t c : std::wstring(L"105"))
            PostMessageW(s[delka], WM_CHAR, c, 1);
        handledUpTo(s[delka]);
        v.equal(textOf(s[delka]), L"105", "typing 105 at start replaces the length");
        s.closesAndEnds();
    }
    v.check(bytesOf(file) == settingsFile("150", "80", "120", "105"),
            "first run's file: the four keys in order", visible(bytesOf(file)));

    // Refused twice: the first close shows the error box, the second ends the program unsaved,
    // with exit status 1 and no second box.
    const std::string stored = settingsFile("40", "30", "120", "105");
    v.check(writeBytes(file, stored), "a prepared Felvora.ini");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        Session s(v, program, folder);
        if (!s.start())
            return v.finish();
        PostMessageW(s.form, WM_CLOSE, 0, 0);
        s.checkErrorBox(L"Unable to write to " + folder + L"\\Felvora.ini.", "a refused save");
        PostMessageW(s.form, WM_CLOSE, 0, 0);
        s.endsWith(1, "a second refused close ends the program with status 1");
        v.check(s.errorBox(std::chrono::milliseconds(0)) == nullptr, "no second error box");
    }
    v.check(bytesOf(file) == stored, "the twice refused file is unchanged", visible(bytesOf(file)));

    // The session's end: a refused save ends the program with status 1, without a box.
    {
        Session s(v, program, folder);
        if (!s.start())
            return v.finish();
        s.endSession();
        s.endsWith(1, "the session's end with a refused save ends the program with status 1");
    }
    v.check(bytesOf(file) == stored, "the file refused at the session's end is unchanged",
            visible(bytesOf(file)));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

    // The session's end saves as a close does and ends the program with status 0.
    {
        Session s(v, program, folder);
        if (!s.start())
            return v.finish();
        type(s[delka], L"98");
        s.endSession();
        s.endsWith(0, "the session's end saves and ends the program with status 0");
    }
    v.check(bytesOf(file) == settingsFile("40", "30", "120", "98"),
            "the file saved at the session's end", visible(bytesOf(file)));
    CoUninitialize();
    return v.finish();
}
