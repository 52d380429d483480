#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Watches for the error box while it lives, notes what the box showed and closes it with its OK
// button as soon as it appears.
class ErrorBoxAnswer {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool shown = false;
    };

    ErrorBoxAnswer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || seen_.shown)
                return;
            seen_ = {box->windowTitle(), box->text(), box->icon(),
                     static_cast<int>(box->buttons().size()), true};
            box->button(QMessageBox::Ok)->click();
        });
        poll_.start(10);
    }

    const Seen *operator->() const { return &seen_; }

private:
    Seen seen_;
    QTimer poll_;
};
