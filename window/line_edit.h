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

protected:
    // What the user types or pastes goes in already shaped by the typing rule, as an edit of its
    // own that Ctrl+Z takes back: a text that the rule changes after it went in would leave
    // nothing to undo.
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Inserts the typed text as the rule shapes it; tells whether the rule changed it (and so
    // whether it was handled here).
    bool insertShaped(const QString &typed);
    void pasteShaped();
};
