/*
 * Answers the window's events by reading and writing controls through the View, calling the
 * scoring functions and saving through the store. FormCreate has to come before the other
 * handlers, since it sets the view_ they use; loadSettings may run ahead of it. Edits and choices
 * lead to zmena, which decides whether the button is enabled, while the button and Enter lead
 * through pressed and calculate to Vypocist. A close and a session end both save with FormClose
 * and share ended_ and unsavedReason_.
 */
#include "form/form.h"

#include "form/messages.h"
#include "form/placement.h"
#include "scoring/number_text.h"
#include "scoring/score.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace form {

using namespace layout;

const settings::Remembered &Form::loadSettings() {
    if (!loaded_)
        loaded_ = soubor.load();
    return *loaded_;
}

// marksItems_ is built from separator_, which works because the class declares separator_ first;
// swapping the two fields would read a string not yet constructed.
Form::Form(settings::Store &store)
    : soubor(store), kpointItems_(kpoints.begin(), kpoints.end()), marksItems_(marks(separator_)) {}

const std::vector<std::string> &Form::itemsOf(Control list) const {
    return controls[list].kind == Kind::kpointBox ? kpointItems_ : marksItems_;
}

void Form::FormCreate(View &view) {
    view_ = &view;
    separator_ = view.separator();
    marksItems_ = marks(separator_);
    const settings::Remembered &loaded = loadSettings();
    view.placeWindow(reachablePosition({loaded.left, loaded.top}, view.frame(), view.screens()));
    for (const Control list : marksLists)
        view.fillList(list, marksItems_);
    view.showText(kritic, loaded.kpoint);
    view.showText(delka, loaded.length);
    for (const Control list : marksLists)
        view.showText(list, marksItems_.front());
    zmena();
    view.selectWhole(delka);
}

void Form::FormClose() {
    const Position position = view_->windowPosition();
    soubor.save({position.left, position.top, view_->textOf(kritic), view_->textOf(delka)});
}

void Form::zmena() {
    const auto probe = scoring::check(view_->textOf(kritic), view_->textOf(delka), separator_);
    if (probe)
        vysledek = *probe;
    view_->enableControl(VypBut, probe.has_value());
}

void Form::Vypocist() {
    // The score goes to a local first, so a throw leaves before vysledek or body is touched.
    const double total =
        scoring::score(view_->textOf(delka), view_->textOf(kritic), view_->textOf(prvni),
                       view_->textOf(druha), view_->textOf(treti), separator_);
    vysledek = total;
    view_->showText(body, scoring::FloatToStrF(total, separator_));
}

void Form::edited(Control control) {
    const Kind kind = controls[control].kind;
    if (kind == Kind::lengthBox || kind == Kind::kpointBox)
        zmena();
}

void Form::chosen(Control control, int index) {
    const Kind kind = controls[control].kind;
    if (kind != Kind::kpointBox && kind != Kind::marksList)
        return;
    const std::vector<std::string> &items = itemsOf(control);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return;
    // The K-point's field shows the chosen item before the check runs on it.
    const std::string &item = items[static_cast<std::size_t>(index)];
    if (kind == Kind::kpointBox && view_->textOf(control) != item)
        view_->showText(control, item);
    zmena();
}

void Form::typedInList(Control list, std::string_view character, std::int64_t time) {
    const auto at = std::find(marksLists.begin(), marksLists.end(), list);
    if (at == marksLists.end())
        return;
    const std::vector<std::string> &items = itemsOf(list);
    // Each marks list has its own search, found by its position in marksLists, so characters typed
    // in prvni do not carry over to druha.
    const auto row =
        typeAhead_[static_cast<std::size_t>(at - marksLists.begin())].typed(character, time, items);
    if (!row)
        return;
    const std::string &item = items[static_cast<std::size_t>(*row)];
    if (view_->textOf(list) == item)
        return;
    view_->showText(list, item);
    zmena();
}

void Form::pressed(Control control) {
    if (controls[control].kind == Kind::button && view_->controlEnabled(control))
        calculate();
}

void Form::calculate() {
    try {
        Vypocist();
    } catch (const std::exception &failure) {
        view_->showFailure(withFullStop(failure.what()));
    }
}

bool Form::enter(bool withModifier) {
    // False leaves the key to the window; past this point it counts as taken even when the button
    // is disabled and pressed does nothing.
    if (withModifier || view_->listOpen())
        return false;
    pressed(VypBut);
    return true;
}

bool Form::closeAsked() {
    try {
        FormClose();
    } catch (const settings::WriteRefused &refusal) {
        // exchange sets the flag and hands back its old value: false on the first refusal, which
        // shows the box and keeps the window open, true on the next, which ends it. Failures of
        // other types leave the flag alone.
        if (std::exchange(refusedBefore_, true)) {
            unsaved(refusal.what());
            ended_ = true;
            return true;
        }
        view_->showFailure(withFullStop(refusal.what()));
        return false;
    } catch (const std::exception &failure) { // no memory left for the save
        view_->showFailure(withFullStop(failure.what()));
        return false;
    }
    // A refused save at an earlier session end may have left a reason; clearing it after this save
    // makes exitStatus give 0 again.
    unsavedReason_.reset();
    ended_ = true;
    return true;
}

void Form::sessionEnding() {
    if (ended_)
        return; // the close has settled it
    try {
        FormClose();
    } catch (const std::exception &failure) { // a refusal, or no memory left for the save
        unsaved(failure.what());
        return;
    }
    unsavedReason_.reset();
}

void Form::regionalSettingsChanged() {
    const std::vector<std::string> before = std::exchange(marksItems_, {});
    separator_ = view_->separator();
    marksItems_ = marks(separator_);
    const std::vector<std::string> &after = marksItems_;
    for (const Control list : marksLists) {
        // The choice is looked up before fillList drops it, and carried over by row: "18,5" at row
        // 3 of the old list becomes "18.5" at row 3 of the new.
        const auto chosen = std::find(before.begin(), before.end(), view_->textOf(list));
        view_->fillList(list, after);
        if (chosen != before.end())
            view_->showText(list, after[static_cast<std::size_t>(chosen - before.begin())]);
    }
    zmena();
}

void Form::unsaved(std::string reason) {
    view_->printLine(line(reason + "; the settings were not saved."));
    unsavedReason_ = std::move(reason);
}

} // namespace form
