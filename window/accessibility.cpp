#include "window/accessibility.h"

#include "window/Unit1.h"
#include "window/line_edit.h"
#include "window/line_edit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

QAccessibleInterface *programsOwnInterface(const QString &, QObject *object) {
    if (auto *edit = qobject_cast<LineEdit *>(object))
        return new LineEditAccessible(edit);
    // A plain widget, which screen readers would otherwise present as a mere filler.
    if (auto *form = qobject_cast<TForm1 *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    QAccessible::installFactory(programsOwnInterface);
}

void labelForScreenReaders(QWidget *control, const QString &caption) {
    auto *label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    label->resize(label->sizeHint()); // a caption that fits, like every label of the window
    label->hide();
}
