#include "window/typing_validator.h"

#include "form/typing.h"

#include <QLineEdit>
#include <algorithm>

TypingValidator::TypingValidator(QLineEdit *edit, int limit)
    : QValidator(edit), limit_(limit), previous_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { previous_ = text; });
}

void TypingValidator::setProgramText(QLineEdit *edit, const QString &text) {
    const QValidator *typing = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(typing);
}

namespace {

std::u16string_view utf16(const QString &text) {
    return {reinterpret_cast<const char16_t *>(text.utf16()),
            static_cast<std::size_t>(text.size())};
}

} // namespace

QString TypingValidator::shaped(const QLineEdit &edit, const QString &typed) const {
    const std::u16string accepted =
        form::typing::accepted(utf16(typed), static_cast<std::size_t>(edit.text().size()),
                               static_cast<std::size_t>(edit.selectedText().size()), limit_);
    return QString::fromUtf16(accepted.data(), static_cast<qsizetype>(accepted.size()));
}

QValidator::State TypingValidator::validate(QString &input, int &position) const {
    // Qt gives the text after the edit and the cursor, which stands at the end of what went in:
    // the text after the cursor is the old text's end, and what went in starts where the new
    // text first differs from the old one.
    const qsizetype kept = std::min(input.size() - position, previous_.size());
    const qsizetype limit = std::min<qsizetype>(position, previous_.size() - kept);
    qsizetype from = 0;
    while (from < limit && input.at(from) == previous_.at(from))
        ++from;
    const QString inserted = input.mid(from, position - from);
    const std::u16string accepted = form::typing::accepted(
        std::u16string_view(reinterpret_cast<const char16_t *>(inserted.utf16()),
                            static_cast<std::size_t>(inserted.size())),
        static_cast<std::size_t>(previous_.size()),
        static_cast<std::size_t>(previous_.size() - kept - from), limit_);
    input = input.left(from) +
            QString::fromUtf16(accepted.data(), static_cast<qsizetype>(accepted.size())) +
            input.mid(position);
    position = static_cast<int>(from + static_cast<qsizetype>(accepted.size()));
    return Acceptable;
}
