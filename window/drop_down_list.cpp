#include "window/drop_down_list.h"

#include "window/row_delegate.h"

#include <QAbstractItemView>

DropDownList::DropDownList(int rowHeight, QWidget *parent)
    : QComboBox(parent), rowHeight_(rowHeight) {
    setMaxVisibleItems(8);
}

void DropDownList::showPopup() {
    if (!rowsDrawn_) {
        setItemDelegate(new RowDelegate(rowHeight_, this));
        rowsDrawn_ = true;
    }
    // The list drops down in a window of its own, which would otherwise take the application's
    // font rather than the box's.
    view()->window()->setFont(font());
    QComboBox::showPopup();
}
