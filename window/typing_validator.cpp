#include "window/typing_validator.h"

#include "settings/cp1250.h"

#include <QLineEdit>
#include <algorithm>

TypingValidator::TypingValidator(QLineEdit *edit, int limit)
    : QValidator(edit), limit_(limit), previousLength_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { previousLength_ = text.size(); });
}

QValidator::State TypingValidator::validate(QString &input, int &position) const {
    // One "?" for each character the code page lacks, a surrogate pair included.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const bool pair = input.at(i).isHighSurrogate() && i + 1 < input.size() &&
                          input.at(i + 1).isLowSurrogate();
        const char32_t codePoint =
            pair ? QChar::surrogateToUcs4(input.at(i), input.at(i + 1)) : input.at(i).unicode();
        if (settings::cp1250::canEncode(codePoint) && !input.at(i).isSurrogate())
            continue;
        input.replace(i, pair ? 2 : 1, QLatin1Char('?'));
        if (pair && position > i)
            --position;
    }

    // The limit stops the text from growing past it: what was just inserted before the cursor
    // is cut back. A longer text the program loaded may still be edited and shortened.
    if (limit_ >= 0) {
        const qsizetype allowed = std::max<qsizetype>(limit_, previousLength_);
        if (input.size() > allowed) {
            const qsizetype excess = input.size() - allowed;
            const qsizetype from = std::max<qsizetype>(0, position - excess);
            input.remove(from, excess);
            position = static_cast<int>(from);
        }
    }
    return Acceptable;
}
