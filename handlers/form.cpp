/*
 * Drives the window's start, recalculation and end through a View, which holds the texts, while
 * the settings object and the loaded values live here. FormCreate loads the settings, fills the
 * controls and runs the first check; after that zmena decides whether the button is enabled, and a
 * click or Enter reaches Vypocist through calculate. A close and a session end both save through
 * FormClose but treat a failure differently. Loading must come before any save, since FormClose
 * writes through soubor.
 */
#include "handlers/form.h"

#include "handlers/error_box.h"
#include "scoring/number_text.h"
#include "scoring/score.h"
#include "settings/felvora_settings.h"
#include "settings/file_system.h"

#include <exception>
#include <string>
#include <utility>

namespace handlers {

namespace felvora = settings::felvora;
using namespace layout;

const Remembered &Form::loadSettings() {
    // A non-null soubor marks the settings as loaded, so a window that loaded early gets the same
    // values again in FormCreate, without a second read.
    if (soubor)
        return loaded_;
    adresar = settings::file_system::workingDirectory();
    soubor = std::make_unique<settings::TIniFile>(felvora::filePath(adresar));
    loaded_.left = soubor->ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault);
    loaded_.top = soubor->ReadInteger(felvora::section, felvora::topKey, felvora::topDefault);
    loaded_.kpoint =
        soubor->ReadString(felvora::section, felvora::kpointKey, felvora::kpointDefault);
    loaded_.length =
        soubor->ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault);
    return loaded_;
}

void Form::FormCreate() {
    const Remembered &loaded = loadSettings();
    view_.placeWindow({loaded.left, loaded.top});
    view_.showText(kritic, loaded.kpoint);
    view_.showText(delka, loaded.length);
    const std::string firstMark = marks(view_.separator()).front();
    for (const Control list : marksLists)
        view_.showText(list, firstMark);
    // Comes after the texts are shown, because the check reads them back from the view.
    zmena();
    view_.selectWhole(delka);
}

Remembered Form::remembered() const {
    const Position position = view_.windowPosition();
    return {position.left, position.top, view_.textOf(kritic), view_.textOf(delka)};
}

void Form::FormClose() {
    const Remembered values = remembered();
    const std::string left = std::to_string(values.left);
    const std::string top = std::to_string(values.top);
    soubor->WriteStrings(felvora::section, {{felvora::leftKey, left},
                                            {felvora::topKey, top},
                                            {felvora::kpointKey, values.kpoint},
                                            {felvora::lengthKey, values.length}});
}

void Form::zmena() {
    // The K-point goes first here, the length first in score; both are plain strings, so a swap
    // would still compile.
    const auto probe = scoring::check(view_.textOf(kritic), view_.textOf(delka), view_.separator());
    if (probe)
        vysledek = *probe;
    view_.enableControl(VypBut, probe.has_value());
}

void Form::Vypocist() {
    const std::string separator = view_.separator();
    // Held in a local, so that a throw from score leaves before vysledek or body is touched.
    const double total =
        scoring::score(view_.textOf(delka), view_.textOf(kritic), view_.textOf(prvni),
                       view_.textOf(druha), view_.textOf(treti), separator);
    vysledek = total;
    view_.showText(body, scoring::FloatToStrF(total, separator));
}

void Form::calculate() {
    try {
        Vypocist();
    } catch (const std::exception &failure) {
        view_.showFailure(withFullStop(failure.what()));
    }
}

bool Form::enterPressed(bool withModifier) {
    if (withModifier || view_.listOpen())
        return false;
    if (view_.controlEnabled(VypBut))
        calculate();
    // A disabled button still uses up the key.
    return true;
}

bool Form::closeRequested() {
    try {
        FormClose();
    } catch (const settings::WriteRefused &refusal) {
        // exchange returns the old flag while setting it: the first refusal sees false and keeps
        // the window open, the next sees true and ends it. The handler below leaves the flag
        // alone, so other failures do not count.
        if (std::exchange(refusedBefore_, true)) {
            unsaved(refusal.what());
            ended_ = true;
            return true;
        }
        view_.showFailure(withFullStop(refusal.what()));
        return false;
    } catch (const std::exception &failure) { // no memory left for the save
        view_.showFailure(withFullStop(failure.what()));
        return false;
    }
    // Drops the reason left by an earlier session end that failed but was called off, so that
    // exitStatus gives 0.
    unsavedReason_.clear();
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
    unsavedReason_.clear();
}

void Form::unsaved(std::string reason) {
    view_.printLine(reason + "; the settings were not saved.");
    unsavedReason_ = std::move(reason);
}

} // namespace handlers
