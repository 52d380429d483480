#pragma once

#include "handlers/view.h"
#include "settings/ini_file.h"

#include <filesystem>
#include <memory>
#include <string>

// What the window's four handlers do and the rules around them, apart from any window toolkit:
// what they read, compute and store, what Enter, the button and a close do, and which failures
// reach the error box. Each window's TForm1 is a Form over itself as the View: it makes its
// controls from the layout and passes its toolkit's events on here.
namespace handlers {

// The window's position and its two remembered texts, as the settings file keeps them.
struct Remembered {
    int left = 0;
    int top = 0;
    std::string kpoint;
    std::string length;
};

class Form {
public:
    explicit Form(View &view) : view_(view) {}
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // The first half of FormCreate, for a window that is made at once at the loaded place: takes
    // the working directory, makes the settings-file object on it and loads the position, the
    // K-point text and the length text, each with its default. Loads once; never fails.
    const Remembered &loadSettings();

    // FormCreate: loads the settings (unless loaded), puts the window at the loaded place, gives
    // kritic and delka the loaded texts and the marks lists their first mark, runs the check, and
    // selects the length's whole text, so that typing at start replaces it.
    void FormCreate();

    // FormClose: saves the position and the two texts in one save of the settings file. Throws
    // settings::WriteRefused ("Unable to write to <path>") when the file refuses it.
    void FormClose();

    // zmena: an input changed. Enables the calculate button only for a usable length and
    // K-point; stores the probe value in vysledek when they pass.
    void zmena();

    // Vypocist: shows the points of the jump in body and stores the total in vysledek. Throws
    // scoring::Failure, and then body and vysledek keep their old values.
    void Vypocist();

    // The calculate button was clicked: Vypocist, a failure shown in the error box.
    void calculate();

    // Enter was pressed in the window, with Shift, Ctrl or Alt held or not: without them it is
    // the default button's (a click when the button is enabled, nothing otherwise), unless a
    // drop-down list is open, which takes it. Tells whether the form took the key.
    bool enterPressed(bool withModifier);

    // The user asks to close the window: FormClose. The first refused save shows the error box,
    // and the window stays with all its values (false). Once a save has been refused, a close
    // whose save is refused again ends the window without saving (one line says so), so that a
    // user whom the file refuses is never trapped.
    bool closeRequested();

    // The session ends (logout, shutdown, a termination signal): saves as a close does, unless a
    // close has already ended the window. Shows nothing, as nobody would see it: a refusal is one
    // line, and the exit status 1. A logout that is called off leaves the window going on, so a
    // later end saves again.
    void sessionEnding();

    // Whether the values are saved, or could not be saved at the end (then false).
    bool settingsSaved() const { return unsavedReason_.empty(); }
    // The program's exit status: 1 when the values could not be saved at the end, 0 otherwise.
    int exitStatus() const { return settingsSaved() ? 0 : 1; }

    double vysledek = 0; // the last value the check or the calculation stored
    std::unique_ptr<settings::TIniFile> soubor; // the settings file, for the whole run
    std::filesystem::path adresar;              // the working directory at start, as its bytes

private:
    Remembered remembered() const;    // what a save stores
    void unsaved(std::string reason); // says why the values were not saved

    View &view_;
    Remembered loaded_;
    bool refusedBefore_ = false; // a save of a close was refused before
    bool ended_ = false;         // a close has ended the window, saved or not
    std::string unsavedReason_;
};

} // namespace handlers
