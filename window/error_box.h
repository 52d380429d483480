#pragma once

#include <QString>
#include <functional>

// The message as the error box shows it: with a full stop appended, unless it ends in one or in
// a character that sorts below it (a blank, "-", ",", ")" and the like).
QString withFullStop(const QString &message);

// The application's error box: modal, titled with the application's display name "Felvora", with
// the error icon and one OK button.
void showFailure(const QString &message);

// Runs a handler; a failure that leaves it is shown in the error box instead of travelling on
// into the toolkit. The one way a failure reaches the error box. Tells whether the handler ran to
// its end.
bool runHandler(const std::function<void()> &handler);
