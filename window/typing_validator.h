#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// The form's typing rule (form::typing) on a Qt box of one line: what the user types or
// pastes is shaped as it goes in.
class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit *edit, int limit);

    // Gives the box a text of the program's own, untouched by the rule: a longer stored text
    // loads whole.
    static void setProgramText(QLineEdit *edit, const QString &text);

    State validate(QString &input, int &position) const override;

    // What of `typed` goes into the box over its selection under the rule.
    QString shaped(const QLineEdit &edit, const QString &typed) const;

private:
    int limit_;
    // The box's text before the edit being validated: the box already holds the new text then.
    QString previous_;
};
