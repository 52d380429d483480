#pragma once

#include <QStyledItemDelegate>

// Draws the rows of a drop-down list at a fixed height: the item's text 2 pixels from the row's
// left edge, over the row's background.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(int rowHeight, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int rowHeight_;
};
