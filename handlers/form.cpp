#include "handlers/form.h"

#include "scoring/number_text.h"
#include "scoring/score.h"
#include "settings/felvora_settings.h"
#include "settings/file_system.h"

#include <exception>
#include <string>
#include <utility>

namespace handlers {

namespace felvora = settings::felvora;

Remembered Form::FormCreate() {
    adresar = settings::file_system::workingDirectory();
    soubor = std::make_unique<settings::TIniFile>(felvora::filePath(adresar));
    Remembered loaded;
    loaded.left = soubor->ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault);
    loaded.top = soubor->ReadInteger(felvora::section, felvora::topKey, felvora::topDefault);
    loaded.kpoint =
        soubor->ReadString(felvora::section, felvora::kpointKey, felvora::kpointDefault);
    loaded.length =
        soubor->ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault);
    return loaded;
}

void Form::FormClose(const Remembered &values) {
    const std::string left = std::to_string(values.left);
    const std::string top = std::to_string(values.top);
    soubor->WriteStrings(felvora::section, {{felvora::leftKey, left},
                                            {felvora::topKey, top},
                                            {felvora::kpointKey, values.kpoint},
                                            {felvora::lengthKey, values.length}});
}

bool Form::zmena(std::string_view kpoint, std::string_view length, std::string_view separator) {
    const auto probe = scoring::check(kpoint, length, separator);
    if (probe)
        vysledek = *probe;
    return probe.has_value();
}

std::string Form::Vypocist(std::string_view length, std::string_view kpoint, std::string_view prvni,
                           std::string_view druha, std::string_view treti,
                           std::string_view separator) {
    vysledek = scoring::score(length, kpoint, prvni, druha, treti, separator);
    return scoring::FloatToStrF(vysledek, separator);
}

Form::Closing Form::closeRequested(const Remembered &values) {
    try {
        FormClose(values);
    } catch (const settings::WriteRefused &refusal) {
        if (!std::exchange(refusedBefore_, true))
            throw;
        unsavedReason_ = refusal.what();
        ended_ = true;
        return Closing::unsaved;
    }
    unsavedReason_.clear();
    ended_ = true;
    return Closing::saved;
}

bool Form::saveAtSessionEnd(const Remembered &values) {
    if (ended_)
        return true; // the close has settled it
    try {
        FormClose(values);
    } catch (const std::exception &failure) { // a refusal, or no memory left for the save
        unsavedReason_ = failure.what();
        return false;
    }
    unsavedReason_.clear();
    return true;
}

} // namespace handlers
