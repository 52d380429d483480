// Announcements before Qt 6.8, which has no announcement event. Of what a program can send, Orca 43
// speaks a notification that appears, whatever has the focus; it ignores Qt 6.4's name changes of
// a combo box, and Qt 6.4 sends a description change without the text. So each message is such a
// notice: a widget of no size, which screen readers see as a notification and nobody sees at all.
#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

namespace {

const char *const noticeName = "screen reader notice";

QAccessibleInterface *noticeInterface(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->objectName() == QLatin1String(noticeName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

QWidget *noticeOf(QWidget *window) {
    if (auto *notice =
            window->findChild<QWidget *>(QLatin1String(noticeName), Qt::FindDirectChildrenOnly))
        return notice;
    static const bool installed = (QAccessible::installFactory(noticeInterface), true);
    Q_UNUSED(installed);
    auto *notice = new QWidget(window);
    notice->setObjectName(QLatin1String(noticeName));
    notice->setGeometry(0, 0, 0, 0);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->hide();
    return notice;
}

// Announces a list's value once the screen reader has presented the list taking the focus.
class ValueOnFocus : public QObject {
public:
    explicit ValueOnFocus(QComboBox *list) : QObject(list), list_(list) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == list_ && event->type() == QEvent::FocusIn)
            // Qt tells screen readers of the focus after the list has received it.
            QTimer::singleShot(0, list_, [list = list_] {
                if (list->hasFocus())
                    announce(list, list->currentText());
            });
        return false;
    }

private:
    QComboBox *list_;
};

} // namespace

void announce(QObject *source, const QString &message) {
    auto *widget = qobject_cast<QWidget *>(source);
    if (!widget || !QAccessible::isActive())
        return;
    QWidget *notice = noticeOf(widget->window());
    notice->hide(); // the last one goes
    notice->setAccessibleName(message);
    notice->show(); // and the new one appears: screen readers say its name
}

void speakValueOf(QComboBox *list) {
    list->installEventFilter(new ValueOnFocus(list));
    QObject::connect(list, &QComboBox::activated, list,
                     [list] { announce(list, list->currentText()); });
}

void sayChosenValue(QComboBox *list) {
    announce(list, list->currentText());
}
