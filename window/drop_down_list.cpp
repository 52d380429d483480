#include "window/drop_down_list.h"

#include "form/layout.h"
#include "window/row_delegate.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

DropDownList::DropDownList(int rowHeight, QWidget *parent)
    : QComboBox(parent), rowHeight_(rowHeight) {
    setMaxVisibleItems(form::layout::rowsShown);
}

void DropDownList::showPopup() {
    if (!rowsDrawn_) {
        setItemDelegate(new RowDelegate(rowHeight_, this));
        if (keyWatcher_)
            view()->installEventFilter(keyWatcher_);
        rowsDrawn_ = true;
    }
    // The list drops down in a window of its own, which would otherwise take the application's
    // font rather than the box's.
    view()->window()->setFont(font());
    QComboBox::showPopup();
}

bool DropDownList::listShown() const {
    return rowsDrawn_ && view()->isVisible();
}

bool DropDownList::isBoxOrList(const QObject *object) const {
    return object == this || (rowsDrawn_ && object == view());
}

void DropDownList::paintEvent(QPaintEvent *event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The classic style fills such a box, arrow button and all, with the button colour.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStyleOptionComboBox field = option;
    field.subControls &= ~QStyle::SC_ComboBoxArrow;
    field.palette.setBrush(QPalette::Button, option.palette.base());
    painter.drawComplexControl(QStyle::CC_ComboBox, field);
    option.subControls = QStyle::SC_ComboBoxArrow;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
