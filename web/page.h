#pragma once

#include "form/form.h"
#include "form/view.h"
#include "settings/store.h"

#include <optional>
#include <string>

// The page: the form over the document's controls, which the page's HTML has made from the
// form's description (page_maker.cpp), and the settings file's bytes in the browser's storage.
namespace web {

// The bytes of Felvora.ini, as the browser's storage keeps them: the same file as the desktop's,
// every other byte kept.
class BrowserStore : public settings::Store {
public:
    settings::Remembered load() override;
    // Throws WriteRefused when the bytes cannot be decoded or the storage refuses them.
    void save(const settings::Remembered &values) override;
    // The file's bytes as stored.
    std::string bytes() const;
    // Puts a file's bytes in the storage as they are. Tells whether the storage took them.
    bool replace(const std::string &fileBytes);
};

class Page : public form::View {
public:
    Page();
    Page(const Page &) = delete;
    Page &operator=(const Page &) = delete;

    form::Form &form() { return *form_; }
    BrowserStore &store() { return store_; }

    // The page is hidden or left: the form's session ends, and a refused save waits to be shown.
    void hidden();
    // The page is shown again: the refused save of its last hiding in the error box.
    void shownAgain();
    // A settings file brought in: stored as it is, and the form starts again from it.
    void import(const std::string &fileBytes);
    // The settings file to take out: the values saved first; nothing when the save is refused
    // (the error box then says so).
    std::optional<std::string> exported();

    // The form's view over the document.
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
    form::Position windowPosition() const override { return position_; }
    void placeWindow(form::Position position) override { position_ = position; }

private:
    void start(); // a new form, FormCreate over the page

    BrowserStore store_;
    std::optional<form::Form> form_;
    // The position loaded, written back as it was: a page has no window of its own to move.
    form::Position position_;
    std::optional<std::string> refusal_; // the refused save, until the page is shown again
};

} // namespace web
