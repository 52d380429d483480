#pragma once

#include <QLineEdit>

// The program's single-line edit box. A class of its own so that screen readers reach it through
// the program's own accessible interface (LineEditAccessible).
class LineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit LineEdit(QWidget *parent);

    // Where the character at the offset stands on the screen; empty for an offset outside the text.
    QRect characterRect(int offset) const;
};
