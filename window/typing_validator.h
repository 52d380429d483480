#pragma once

#include <QValidator>

class QLineEdit;

// Shapes what the user types or pastes into a box of one line: an inserted text ends at its first
// line break, characters that the settings file's code page cannot hold become "?", so that what
// is shown is what is stored, and, with a limit, the text cannot grow beyond that many
// characters.
class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit *edit, int limit);

    // Gives the box a text of the program's own, untouched by these rules: a longer stored text
    // loads whole.
    static void setProgramText(QLineEdit *edit, const QString &text);

    State validate(QString &input, int &position) const override;

    static constexpr int noLimit = -1;

private:
    int limit_;
    // The box's length before the edit being validated: the box already holds the new text then.
    qsizetype previousLength_ = 0;
};
