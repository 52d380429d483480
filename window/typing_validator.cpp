#include "window/typing_validator.h"

#include "settings/cp1250.h"

#include <QLineEdit>
#include <algorithm>

TypingValidator::TypingValidator(QLineEdit *edit, int limit)
    : QValidator(edit), limit_(limit), previousLength_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { previousLength_ = text.size(); });
}

void TypingValidator::setProgramText(QLineEdit *edit, const QString &text) {
    const QValidator *typing = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(typing);
}

QValidator::State TypingValidator::validate(QString &input, int &position) const {
    // A box of one line keeps an inserted text up to its first line break, as when a copied
    // spreadsheet cell "105\n" is pasted. Only an insertion can bring a line break, and it ends
    // at the cursor: the rest of it goes, the text after the cursor stays.
    const auto isLineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    const auto firstBreak = std::find_if(input.cbegin(), input.cend(), isLineBreak);
    if (firstBreak != input.cend()) {
        const auto lastBreak = std::find_if(input.crbegin(), input.crend(), isLineBreak);
        const qsizetype from = firstBreak - input.cbegin();
        const qsizetype to = std::max<qsizetype>(position, input.crend() - lastBreak);
        input.remove(from, to - from);
        position = std::min(position, static_cast<int>(from));
    }

    // One "?" for each character the code page lacks, a surrogate pair included; built anew in
    // one pass, as a paste may bring a megabyte.
    QString shaped;
    shaped.reserve(input.size());
    qsizetype shapedPosition = position;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool pair =
            c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate();
        if (pair) {
            shaped += QLatin1Char('?');
            if (i + 1 < position)
                --shapedPosition;
            ++i;
        } else {
            shaped +=
                !c.isSurrogate() && settings::cp1250::canEncode(c.unicode()) ? c : QLatin1Char('?');
        }
    }
    input = shaped;
    position = static_cast<int>(shapedPosition);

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
