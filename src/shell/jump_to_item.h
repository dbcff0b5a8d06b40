#pragma once

#include "base/qml_singleton.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The jump to an item by its id (QML singleton `XUi`, the older name of the shared screen
// operations): what the id box keeps of a typed text, the look-up and the opening.
class XUi : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_QML_SINGLETON(XUi)
public:
    // The ASCII digits of `text`, in order ("12a" → "12").
    Q_INVOKABLE [[nodiscard]] static QString digitsOnly(const QString &text);
    // What the id box keeps of its text after an edit: a whole number with an optional sign
    // stays as typed ("-5", "+12"); any other text keeps only its ASCII digits ("1-2" → "12").
    Q_INVOKABLE [[nodiscard]] static QString filterJumpInput(const QString &text);

    // The page a typed text of the page-jump dialog names, in Latin or Bengali digits
    // ("১২" → 12), or -1 when it is no whole number of at most 9 digits.
    Q_INVOKABLE [[nodiscard]] static int pageOf(const QString &text);

    // Looks up the id in `text` and opens the reader on it, toasting each step; on success
    // jumpFound() comes first, so the jump dialog closes before the reader opens. A text with
    // no id or an id not stored gives jumpFailed() after its toast, so the dialog can take
    // the focus back for a correction.
    QCoro::Task<void> pushSingleFromJumpId(QString text);
    // The dialog's submit (Enter or "Go"). Ignored while an earlier one still looks up its id,
    // so that one jump opens one reader.
    Q_INVOKABLE void _pushSingleFromJumpId(const QString &text);
    [[nodiscard]] bool isJumping() const { return m_jumping; }

Q_SIGNALS:
    void jumpFound();
    void jumpFailed();

private:
    QCoro::Task<void> jumpOnce(QString text);

    bool m_jumping = false;
};
