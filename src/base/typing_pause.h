#pragma once

#include <QString>
#include <QTimer>
#include <functional>

// The edits of a search or filter field, handed on once typing has paused for DELAY_MS, so that
// a burst of keystrokes asks once. Off, it hands nothing on: the field's submit decides.
class TypingPause {
public:
    static constexpr int DELAY_MS = 200;

    TypingPause(bool on, std::function<void(const QString &)> handOn);

    [[nodiscard]] bool isOn() const { return m_on; }
    // Turning it off drops an edit still waiting. False when it was already so.
    bool setOn(bool on);
    // Every edit: (re)starts the wait for this text, when on.
    void edited(const QString &text);
    // Drops an edit still waiting (a submit asks at once instead).
    void cancel() { m_timer.stop(); }
    [[nodiscard]] bool isWaiting() const { return m_timer.isActive(); }

private:
    bool m_on;
    QString m_text;
    QTimer m_timer;
};
