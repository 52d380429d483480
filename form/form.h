#pragma once

#include "form/layout.h"
#include "form/type_ahead.h"
#include "form/view.h"
#include "settings/store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The window's four handlers and every rule around them, apart from any window toolkit: what they
// read, compute and store, what each of the user's events runs, what Enter, the button and a close
// do, and which failures reach the error box. A front end makes its controls from the description
// (layout.h), is the View, and reports only the portable events below; the form decides the rest.
namespace form {

class Form {
public:
    // The settings-file object is given (soubor): a file on the desktop, the browser's storage
    // in the page, memory in the tests.
    explicit Form(settings::Store &store);
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // The first half of FormCreate, for a window that is made at once at the loaded place: the
    // position, the K-point text and the length text, each with its default. Loads once.
    const settings::Remembered &loadSettings();

    // FormCreate, once the window's controls are made: loads the settings (unless loaded), puts
    // the window at the loaded place (on a screen, where too little of it would show there to
    // take it by its title bar), fills the marks lists, gives kritic and delka the loaded
    // texts and the marks lists their first mark, runs the check, and selects the length's whole
    // text, so that typing at start replaces it. The view serves the form from here on.
    void FormCreate(View &view);

    // FormClose: saves the position and the two texts in one save. Throws settings::WriteRefused
    // ("Unable to write to <where>") when the store refuses it.
    void FormClose();

    // zmena: an input changed. Enables the calculate button only for a usable length and
    // K-point; stores the probe value in vysledek when they pass.
    void zmena();

    // Vypocist: shows the points of the jump in body and stores the total in vysledek. Throws
    // scoring::Failure, and then body and vysledek keep their old values.
    void Vypocist();

    // The portable events, as each front end reports them; what runs is decided by the kind of
    // the control.

    // The user changed a box's text: typed, deleted, pasted, cut, undid.
    void edited(layout::Control control);
    // The user chose the list's item of that index, by mouse or keyboard.
    void chosen(layout::Control control, int index);
    // The user typed a character (UTF-8) into a marks list at `time` (milliseconds on a steady
    // clock): the list chooses the row meant (TypeAhead), and the check runs on the choice. A
    // front end hands every such key here rather than to its list's own search.
    void typedInList(layout::Control list, std::string_view character, std::int64_t time);
    // The user pressed a button (a click, or Space on it).
    void pressed(layout::Control control);
    // Enter was pressed in the window, with Shift, Ctrl or Alt held or not: without them it is
    // the default button's (a click when the button is enabled, nothing otherwise), unless a
    // drop-down list is open, which takes it. Tells whether the form took the key.
    bool enter(bool withModifier);
    // The user asks to close the window: FormClose. The first refused save shows the error box,
    // and the window stays with all its values (false). Once a save has been refused, a close
    // whose save is refused again ends the window without saving (one line says so), so that a
    // user whom the file refuses is never trapped. Tells whether the window may close.
    bool closeAsked();
    // The session ends (logout, shutdown, a termination signal, a page left): saves as a close
    // does, unless a close has already ended the window. Shows nothing, as nobody would see it:
    // a refusal is one line, and the exit status 1. A logout that is called off leaves the
    // window going on, so a later end saves again.
    void sessionEnding();
    // The user's regional settings changed: the decimal separator is read again, and the marks
    // lists are written with it, each keeping its choice.
    void regionalSettingsChanged();

    // Why the values could not be saved at the end, or nothing when they were saved.
    const std::optional<std::string> &unsavedReason() const { return unsavedReason_; }
    // Whether the values are saved, or could not be saved at the end (then false).
    bool settingsSaved() const { return !unsavedReason_; }
    // The program's exit status: 1 when the values could not be saved at the end, 0 otherwise.
    int exitStatus() const { return settingsSaved() ? 0 : 1; }

    // The decimal separator the form reads and writes numbers with.
    const std::string &separator() const { return separator_; }
    // The items of a drop-down list, in their order: the marks with the form's separator.
    const std::vector<std::string> &itemsOf(layout::Control list) const;

    double vysledek = 0;     // the last value the check or the calculation stored
    settings::Store &soubor; // the settings-file object, for the whole run

private:
    void calculate();                 // Vypocist, a failure shown in the error box
    void unsaved(std::string reason); // says why the values were not saved

    View *view_ = nullptr; // from FormCreate on
    std::array<TypeAhead, layout::marksLists.size()> typeAhead_;
    std::optional<settings::Remembered> loaded_;
    std::string separator_ = ".";
    const std::vector<std::string> kpointItems_;
    std::vector<std::string> marksItems_; // written with separator_
    bool refusedBefore_ = false;          // a save of a close was refused before
    bool ended_ = false;                  // a close has ended the window, saved or not
    std::optional<std::string> unsavedReason_;
};

} // namespace form
