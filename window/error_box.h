#pragma once

#include <QString>

// The application's error box: modal, titled with the application's display name "Felvora", with
// the error icon and one OK button; the message as the form gives it.
void showFailure(const QString &message);
