/*
 * Shows a failure over the active window and blocks until the user closes the box.
 */
#include "window/error_box.h"

#include <QApplication>
#include <QMessageBox>

void showFailure(const QString &message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
