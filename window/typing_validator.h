#pragma once

#include <QValidator>

class QLineEdit;

// Shapes what the user types or pastes into a box: characters that the settings file's code page
// cannot hold become "?", so that what is shown is what is stored, and, with a limit, the text
// cannot grow beyond that many characters. Texts the program puts into the box are not touched,
// so a longer stored text still loads whole.
class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit *edit, int limit);

    State validate(QString &input, int &position) const override;

    static constexpr int noLimit = -1;

private:
    int limit_;
    // The box's length before the edit being validated: the box already holds the new text then.
    qsizetype previousLength_ = 0;
};
