/*
 * Runs the form over the browser's document: the store keeps the settings file's bytes in the
 * browser's storage, and the page passes the form's view calls on to the document's functions.
 * Controls are bound first, then the form is created, then the document is told that it may take
 * input. An import replaces the bytes and the form; an export closes the form and hands out the
 * stored bytes. A refused save is shown at once on export, but kept until the page returns when it
 * happens on hiding.
 */
#include "web/page.h"

#include "form/messages.h"
#include "settings/remembered_bytes.h"
#include "settings/store.h"
#include "web/dom.h"

#include <cstdlib>
#include <memory>

namespace web {

namespace {

using namespace form::layout;

// Where a refused save says it could not write: the file the browser keeps for the page.
constexpr const char *storedFile = "Felvora.ini";

// A text or bytes that the document handed over, freed here.
std::string taken(char *text) {
    // Takes ownership before the copy, so the text is freed even if making the string throws; a
    // null text gives an empty string.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text ? std::string(text) : std::string();
}

} // namespace

settings::Remembered BrowserStore::load() {
    return settings::rememberedIn(bytes());
}

void BrowserStore::save(const settings::Remembered &values) {
    // Merges the values into the bytes stored now, not into a copy from load(), so a file imported
    // since is the one updated.
    const auto saved = settings::withRemembered(bytes(), values);
    if (!saved || !replace(*saved))
        throw settings::WriteRefused(storedFile);
}

std::string BrowserStore::bytes() const {
    std::size_t size = 0;
    unsigned char *stored = felvora_dom_stored_bytes(&size);
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(stored, &std::free);
    // Copied by size, not up to a terminator, so zero bytes in the file survive.
    return stored ? std::string(reinterpret_cast<const char *>(stored), size) : std::string();
}

bool BrowserStore::replace(const std::string &fileBytes) {
    return felvora_dom_store_bytes(reinterpret_cast<const unsigned char *>(fileBytes.data()),
                                   fileBytes.size()) != 0;
}

Page::Page() {
    // Must come before start(), which hands this page to the form as its view, with controls known
    // by index.
    for (const ControlLayout &control : controls)
        felvora_dom_bind(control.control, control.name);
    start();
    felvora_dom_ready();
}

void Page::start() {
    // Destroys any earlier form first, so a reference got from form() does not outlive an import.
    form_.emplace(store_);
    form_->FormCreate(*this);
}

void Page::hidden() {
    form_->sessionEnding();
    // Read after the session has ended, so that it tells of this save; a hiding without a reason
    // clears an older refusal.
    const auto &reason = form_->unsavedReason();
    if (reason)
        refusal_ = form::withFullStop(*reason);
    else
        refusal_.reset();
}

void Page::shownAgain() {
    if (refusal_) {
        const std::string message = *refusal_;
        // Cleared before showing, so one refusal is shown once however often the page comes back.
        refusal_.reset();
        showFailure(message);
    }
}

void Page::import(const std::string &fileBytes) {
    // Storage comes first: if it refuses the file, the present form carries on untouched.
    if (!store_.replace(fileBytes)) {
        showFailure(form::withFullStop(settings::WriteRefused(storedFile).what()));
        return;
    }
    // As a new start on that file: its values, the first marks, no points yet.
    showText(body, "");
    // A refusal left by the old form says nothing about the imported file.
    refusal_.reset();
    start();
}

std::optional<std::string> Page::exported() {
    try {
        // Closing saves the values, so the bytes read below include them; the form object stays in
        // place for further use.
        form_->FormClose();
    } catch (const settings::WriteRefused &refusal) {
        showFailure(form::withFullStop(refusal.what()));
        return std::nullopt;
    }
    return store_.bytes();
}

std::string Page::textOf(Control control) const {
    return taken(felvora_dom_text(control));
}

void Page::showText(Control control, std::string_view text) {
    felvora_dom_show_text(control, text.data(), text.size());
    if (controls[control].kind == Kind::pointsBox && !text.empty()) {
        // Screen readers hear the new points with the label that names them.
        const ControlLayout *label = nullptr;
        // Without a break the last label naming the control wins; with none, the points are
        // announced alone.
        for (const ControlLayout &each : controls) {
            if (each.names == control)
                label = &each;
        }
        std::string said = label ? std::string(label->caption) + " " : std::string();
        said.append(text);
        felvora_dom_announce(said.data(), said.size());
    }
}

void Page::fillList(Control control, const std::vector<std::string> &items) {
    std::string lines;
    for (const std::string &item : items)
        lines.append(item).push_back('\n');
    felvora_dom_fill_list(control, lines.data(), lines.size());
}

void Page::selectWhole(Control control) {
    felvora_dom_select_whole(control);
}

void Page::enableControl(Control control, bool enabled) {
    felvora_dom_enable(control, enabled ? 1 : 0);
}

bool Page::controlEnabled(Control control) const {
    return felvora_dom_enabled(control) != 0;
}

bool Page::listOpen() const {
    return felvora_dom_list_open() != 0;
}

void Page::showFailure(std::string_view message) {
    felvora_dom_show_failure(message.data(), message.size());
}

void Page::printLine(std::string_view line) {
    felvora_dom_print_line(line.data(), line.size());
}

std::string Page::separator() const {
    return taken(felvora_dom_separator());
}

} // namespace web
