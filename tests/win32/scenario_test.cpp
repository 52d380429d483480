// The scenario table through the Win32 window's real controls: the real felvora.exe under Wine,
// started in a folder of its own for each scenario and driven through window messages as a
// person's keys and clicks reach it. The scenarios written for the decimal separator of the
// regional settings the run is under, each a case of its own.
//   usage: scenario_test FELVORA_EXE WORK_FOLDER SEPARATOR DPI NAME [--gtest_...]
#include "scenario.h"
#include "tests/win32/felvora_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace win32_test;

namespace {

using form::layout::Control;

class Win32Driver : public scenario::Driver {
public:
    // Anything that keeps the scenario from starting ends its case.
    void start(const scenario::Scenario &s) override {
        folder_ = std::make_unique<Folder>();
        const std::wstring file = folder_->file();
        if (s.fileBefore && !writeBytes(file, *s.fileBefore))
            throw std::runtime_error("the settings file cannot be prepared");
        if (s.refusing && s.fileBefore) {
            if (!SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY))
                throw std::runtime_error("the settings file cannot be made read-only");
        } else if (s.refusing) { // a folder where the file should be
            if (!CreateDirectoryW(file.c_str(), nullptr))
                throw std::runtime_error("no folder can stand in for the settings file");
        }
        felvora_ = std::make_unique<Felvora>(folder_->path());
        if (!felvora_->windowShown())
            throw std::runtime_error("the window does not show with its controls");
    }

    // Selects the box's whole text and types over it, one WM_CHAR a key, as the keyboard's
    // characters reach the box; into a marks list a key a tenth of a second.
    void type(Control control, const std::string &text) override {
        answer();
        if (form::layout::controls[control].kind == form::layout::Kind::marksList) {
            for (const wchar_t key : wide(text)) {
                PostMessageW(handle(control), WM_CHAR, key, 1);
                Sleep(100);
            }
        } else {
            driver::type(felvora_->editOf(handle(control)), wide(text));
        }
        felvora_->settle();
    }

    // The list's row is chosen and the window told, as when a person clicks it.
    void choose(Control control, const std::string &item) override {
        answer();
        HWND box = handle(control);
        const auto rows = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        int row = 0;
        while (row < rows && itemOf(box, row) != wide(item))
            ++row;
        ASSERT_LT(row, rows) << "the list has no " << item;
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        PostMessageW(felvora_->form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        felvora_->settle();
    }

    // Enter in the control that has the focus. Shift is held in the keyboard state that this
    // thread shares with the window's while it is attached to it.
    void enter(bool shift) override {
        answer();
        const DWORD windowThread = GetWindowThreadProcessId(felvora_->form, nullptr);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(windowThread, &info);
        HWND focused = info.hwndFocus && IsChild(felvora_->form, info.hwndFocus)
                           ? info.hwndFocus
                           : handle(form::layout::delka);
        const bool attached = shift && AttachThreadInput(GetCurrentThreadId(), windowThread, TRUE);
        ASSERT_EQ(attached, shift) << "Shift cannot be held";
        BYTE keys[256] = {};
        if (attached) {
            GetKeyboardState(keys);
            keys[VK_SHIFT] |= 0x80;
            keys[VK_LSHIFT] |= 0x80;
            SetKeyboardState(keys);
        }
        PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 1);
        felvora_->settle();
        if (attached) {
            keys[VK_SHIFT] &= 0x7F;
            keys[VK_LSHIFT] &= 0x7F;
            SetKeyboardState(keys);
            AttachThreadInput(GetCurrentThreadId(), windowThread, FALSE);
        }
    }

    void click(Control control) override {
        answer();
        PostMessageW(handle(control), BM_CLICK, 0, 0);
        felvora_->settle();
    }

    void close() override {
        answer();
        felvora_->close();
    }

    std::string textOf(Control control) override { return utf8(driver::textOf(handle(control))); }
    bool enabled(Control control) override { return IsWindowEnabled(handle(control)) != FALSE; }

    std::string errorBox() override {
        if (!felvora_->errorBoxWindow())
            return "";
        const std::optional<Box> box = felvora_->answerBox();
        if (!box)
            return "<a box that does not show>";
        EXPECT_EQ(utf8(box->caption), "Felvora");
        EXPECT_EQ(box->buttons, 1);
        EXPECT_TRUE(box->icon) << "the error icon";
        return utf8(box->message);
    }

    bool windowOpen() override { return felvora_->windowOpen(); }
    std::string filePath() override { return utf8(folder_->file()); }

    std::optional<std::string> fileBytes() override {
        felvora_->exitStatus(); // once it has ended
        const DWORD attributes = GetFileAttributesW(folder_->file().c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::nullopt;
        return bytesOf(folder_->file());
    }

    std::optional<int> exitStatus() override {
        if (felvora_->windowOpen())
            return std::nullopt;
        const std::optional<DWORD> status = felvora_->exitStatus();
        return status ? std::optional<int>(static_cast<int>(*status)) : std::nullopt;
    }

private:
    HWND handle(Control control) const { return (*felvora_)[control]; }
    // A box that an earlier act showed and no check answered, answered now.
    void answer() {
        if (felvora_->errorBoxWindow())
            felvora_->answerBox();
    }

    std::unique_ptr<Folder> folder_; // destroyed after the program has ended
    std::unique_ptr<Felvora> felvora_;
};

// The scenarios written for the run's decimal separator.
std::vector<scenario::Scenario> scenariosOfTheRun() {
    std::vector<scenario::Scenario> chosen;
    for (const scenario::Scenario &s : scenario::scenarios())
        if (wide(s.separator) == run().separator)
            chosen.push_back(s);
    return chosen;
}

class Scenario : public ::testing::TestWithParam<scenario::Scenario> {};

TEST_P(Scenario, ThroughTheWin32Window) {
    Win32Driver driver;
    scenario::run(driver, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Win32, Scenario, ::testing::ValuesIn(scenariosOfTheRun()),
                         [](const auto &info) { return caseName(scenario::nameOf(info.param)); });

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (!takeRun(argc, argv)) {
        std::fprintf(stderr, "usage: scenario_test FELVORA_EXE WORK_FOLDER SEPARATOR DPI NAME\n");
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
