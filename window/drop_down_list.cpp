#include "window/drop_down_list.h"

#include "window/row_delegate.h"

DropDownList::DropDownList(int rowHeight, QWidget *parent)
    : QComboBox(parent), rowHeight_(rowHeight) {
    setMaxVisibleItems(8);
}

void DropDownList::showPopup() {
    if (!rowsDrawn_) {
        setItemDelegate(new RowDelegate(rowHeight_, this));
        rowsDrawn_ = true;
    }
    QComboBox::showPopup();
}
