/*
 * Keeps the latest edit and passes it to the callback when a single-shot timer runs out.
 */
#include "base/typing_pause.h"

TypingPause::TypingPause(bool on, std::function<void(const QString &)> handOn) : m_on(on)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DELAY_MS);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, handOn = std::move(handOn)] { handOn(m_text); });
}

bool TypingPause::setOn(bool on)
{
    if (m_on == on)
        return false;
    m_on = on;
    if (!on)
        m_timer.stop();
    return true;
}

void TypingPause::edited(const QString &text)
{
    if (!m_on)
        return;
    m_text = text;
    // Starting a running timer restarts it: edits at 0, 100 and 250 ms give one call, at 450 ms.
    m_timer.start();
}
