/*
 * Registers with QAccessible from construction to destruction and turns its activation callbacks
 * into activeChanged(), dropping repeats of the same state.
 */
#include "components/screen_reader.h"

ScreenReader::ScreenReader(QObject *parent) : QObject(parent) { QAccessible::installActivationObserver(this); }

ScreenReader::~ScreenReader() { QAccessible::removeActivationObserver(this); }

void ScreenReader::accessibilityActiveChanged(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}
