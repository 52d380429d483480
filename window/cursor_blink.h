#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// Stops the text cursor's blinking after a while without input, as desktops do, so that a window
// at rest is woken by nothing: while the cursor stands still, no timer runs. The cursor stays
// shown while it stands still and blinks again from the next key press or mouse click, in every
// box of the window. Installed as the application's event filter.
class CursorBlink : public QObject {
    Q_OBJECT

public:
    // How long the cursor blinks after the last input: GNOME's cursor-blink-timeout.
    static constexpr std::chrono::milliseconds desktopIdleTime{10'000};

    explicit CursorBlink(QObject *parent = nullptr,
                         std::chrono::milliseconds idleTime = desktopIdleTime);

    // Whether the cursor blinks now, and so the countdown to its stop runs.
    bool isBlinking() const { return countdown_.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resume();
    void stop();

    // The desktop's time for one blink, in milliseconds; 0 where the desktop wants no blinking,
    // and then there is nothing to stop.
    const int flashTime_;
    QTimer countdown_; // single-shot, active only while the cursor blinks
};
