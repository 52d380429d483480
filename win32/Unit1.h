#pragma once

#include "form/form.h"
#include "win32/glyph_button.h"
#include "win32/layout.h"
#include "win32/window_font.h"
#include "win32/windows_api.h"

#include <array>
#include <string>

// The main window on the Win32 API. It is the form (form::Form: the handlers FormCreate,
// FormClose, zmena and Vypocist, vysledek, soubor and adresar) over its own Win32 controls, made
// from the form's layout and scaled to the monitor's dpi, as the form's view; it passes the
// controls' notifications on to the form.
class TForm1 : public form::Form, private form::View {
public:
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND window() const { return window_; }

    // Shows the window at its loaded place and gives the length box the focus.
    void show(int showCommand);

    // Enter anywhere in the window goes to the form, with the Shift, Ctrl and Alt keys' state.
    // Tells whether the form took the message.
    bool takesEnter(const MSG &message);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int notification);
    LRESULT colour(UINT message, HDC dc, HWND control);

    HWND control(layout::Control which) const { return controls_[which]; }
    void createControls();
    // A control's place in the client area at the window's dpi.
    // A label's width is its caption's at least, measured in `measuring`.
    RECT placeOf(const layout::ControlLayout &placed, HDC measuring) const;
    static SIZE outerSize(UINT dpi);
    void applyDpi(UINT dpi);
    // The window's fonts, and the drop-down boxes' fields at their heights in them.
    void applyFonts();
    void applyIcons();
    void setFieldHeight(layout::Control list);
    void setOpenListHeight(layout::Control list);
    void applySeparator();
    // Fills the marks lists with their first `count` marks, each keeping its choice.
    void fillMarksLists(std::size_t count);
    // Adds what no one sees before a list is opened: the rows, and the open lists' heights.
    void completeLists();
    void rememberFocus();
    POINT position() const;

    // The form's view.
    std::string textOf(layout::Control control) const override;
    void showText(layout::Control control, std::string_view text) override;
    void selectWhole(layout::Control control) override;
    void enableControl(layout::Control control, bool enabled) override;
    bool controlEnabled(layout::Control control) const override;
    bool listOpen() const override;
    void showFailure(std::string_view message) override;
    void printLine(std::string_view line) override;
    std::string separator() const override { return separator_; }
    form::Position windowPosition() const override;
    void placeWindow(form::Position position) override;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, layout::controlCount> controls_{};
    // Captions and screen readers' names in UTF-16, alive as long as the controls.
    std::array<std::wstring, layout::controlCount> captions_;
    std::array<std::wstring, layout::controlCount> spokenNames_;
    WindowFont font_;
    GlyphButton button_;
    HBRUSH background_;
    UINT dpi_ = layout::designDpi;
    std::string separator_;
    bool programText_ = false; // the program is giving kritic a text: no change event
    HWND focused_ = nullptr;   // the control that last had the focus, given back on activation
};
