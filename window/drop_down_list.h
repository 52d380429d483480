#pragma once

#include <QComboBox>

// A combo box whose drop-down list shows eight rows at a time, each drawn at a fixed height with
// its text 2 pixels from the row's left edge, in the box's own font. The row drawer is made the
// first time the list drops down, not while the window starts: a start pays nothing for a list
// that it does not open. When it cannot be edited, its field shows the base colour, as an edit
// field does, and its arrow button the button face.
class DropDownList : public QComboBox {
public:
    DropDownList(int rowHeight, QWidget *parent);

    void showPopup() override;

    // Whether its list is dropped down now. Asks nothing of a list that has never dropped down,
    // which is then not made for the question.
    bool listShown() const;

    // Has `watcher` see the keys typed into the dropped-down list too, from its first drop-down.
    void watchListKeysWith(QObject *watcher) { keyWatcher_ = watcher; }
    // Whether the object is this box or its dropped-down list.
    bool isBoxOrList(const QObject *object) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeight_;
    bool rowsDrawn_ = false; // the list has dropped down and has its row drawer
    QObject *keyWatcher_ = nullptr;
};
