#pragma once

#include "form/form.h"
#include "settings/file_store.h"
#include "win32/colours.h"
#include "win32/controls.h"
#include "win32/focus.h"
#include "win32/glyph_button.h"
#include "win32/window_font.h"
#include "win32/windows_api.h"

#include <array>
#include <string>
#include <vector>

// The main window on the Win32 API. It is the form (form::Form: the handlers FormCreate,
// FormClose, zmena and Vypocist, vysledek and soubor, the settings file with adresar) over its
// own Win32 controls, made from the form's description and scaled to the monitor's dpi, as the
// form's view; it turns the controls' notifications and the window's messages into the form's
// events and decides nothing itself.
class TForm1 : private settings::SettingsFile, public form::Form, private form::View {
public:
    // Makes the window at the place the settings file remembers, with its controls, and then
    // the form (FormCreate) over it.
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND window() const { return window_; }

    // Shows the window at its loaded place, completes its lists and gives the length box the
    // focus.
    void show(int showCommand);

    // A key the form takes before the control would, from the message loop: Enter anywhere in
    // the window, with the Shift, Ctrl and Alt keys' state; a character typed into a marks list;
    // the keypad's decimal key, which types the decimal separator of the user's settings
    // whatever the keyboard's layout makes of it. Tells whether the message is done with.
    bool takesKey(const MSG &message);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // A character typed at `time` into the window, when it is a marks list's: the form's.
    bool typedInMarksList(HWND target, wchar_t typed, DWORD time);
    // A control's notification, as the form's event for a control of its kind.
    void command(form::layout::Control control, int notification);

    HWND control(form::layout::Control which) const { return controls_[which]; }
    void applyDpi(UINT dpi);
    // The window's fonts, and the drop-down boxes' fields at their heights in them.
    void applyFonts();
    // Adds what no one sees before a list is opened: the rows, and the open lists' heights.
    void completeLists();
    POINT position() const;

    // The form's view.
    std::string textOf(form::layout::Control control) const override;
    void showText(form::layout::Control control, std::string_view text) override;
    void fillList(form::layout::Control control, const std::vector<std::string> &items) override;
    void selectWhole(form::layout::Control control) override;
    void enableControl(form::layout::Control control, bool enabled) override;
    bool controlEnabled(form::layout::Control control) const override;
    bool listOpen() const override;
    void showFailure(std::string_view message) override;
    void printLine(std::string_view line) override;
    std::string separator() const override;
    form::Position windowPosition() const override;
    void placeWindow(form::Position position) override;
    std::vector<form::Area> screens() const override;
    form::Frame frame() const override;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    win32::Controls controls_;
    win32::WindowFont font_;
    win32::GlyphButton button_;
    win32::Colours colours_;
    win32::FocusMemory focus_;
    UINT dpi_ = form::layout::designDpi;
    // The lists' items as the form gave them; before the window's first paint a list has only
    // the first of them (completeLists adds the rest).
    std::array<std::vector<std::wstring>, form::layout::controlCount> items_;
    bool listsComplete_ = false;
    // The program is giving the control a text or items: no event of the user's.
    std::array<bool, form::layout::controlCount> programText_{};
    bool formCreated_ = false; // the form has the view: events go to it
};
