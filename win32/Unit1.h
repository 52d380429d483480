#pragma once

#include "handlers/form.h"
#include "win32/glyph_button.h"
#include "win32/layout.h"
#include "win32/window_font.h"
#include "win32/windows_api.h"

#include <array>
#include <string>

// The main window on the Win32 API: it makes the fourteen controls, scales them to the monitor's
// dpi, binds their notifications to the four handlers of handlers::Form and shows what comes
// back. Failures of the calculation and of the save reach the error box.
class TForm1 {
public:
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND window() const { return window_; }

    // Shows the window at its loaded place and gives the length box the focus.
    void show(int showCommand);

    // Enter without Shift, Ctrl or Alt anywhere in the window belongs to the default button,
    // unless a drop-down list is open: then it is the list's. Tells whether it took the message.
    bool takesEnter(const MSG &message);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int notification);
    LRESULT colour(UINT message, HDC dc, HWND control);

    HWND control(layout::Control which) const { return controls_[which]; }
    void createControls();
    // A control's place in the client area at the window's dpi.
    RECT placeOf(const layout::ControlLayout &placed) const;
    static SIZE outerSize(UINT dpi);
    void applyDpi(UINT dpi);
    void applyFontsAndLists();
    void setListHeights(layout::Control list, int fieldHeight, int rowHeight);
    void applySeparator();
    bool anyListOpen() const;
    void rememberFocus();
    POINT position() const;
    handlers::Remembered remembered() const; // what a save keeps

    // The loaded texts into their boxes (the window already stands at the loaded place).
    void FormCreate(const handlers::Remembered &loaded);
    void FormClose();
    void zmena();
    void Vypocist();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, layout::controlCount> controls_{};
    handlers::Form form_;
    WindowFont font_;
    GlyphButton button_;
    HBRUSH background_;
    UINT dpi_ = layout::designDpi;
    std::string separator_;
    bool programText_ = false; // the program is giving kritic a text: no change event
    HWND focused_ = nullptr;   // the control that last had the focus, given back on activation
};
