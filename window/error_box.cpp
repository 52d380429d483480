#include "window/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

QString withFullStop(const QString &message) {
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

void showFailure(const QString &message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    withFullStop(message), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool runHandler(const std::function<void()> &handler) {
    try {
        handler();
        return true;
    } catch (const std::exception &failure) {
        showFailure(QString::fromStdString(failure.what()));
    }
    return false;
}
