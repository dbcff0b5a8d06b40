#pragma once

#include "base/qml_singleton.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the storage layer has to tell the user about the database files: a damaged file moved
// aside, a folder where nothing can be written, a shipped file that cannot be read. Each text
// is told once per run; the interface shows the pending ones one at a time and dismisses each
// when the user has closed it.
class StorageNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(QStringList pending READ pending NOTIFY pendingChanged)
    VELMORA_QML_SINGLETON(StorageNotice)
public:
    // Every text raised in this run, oldest first.
    [[nodiscard]] const QStringList &messages() const { return m_messages; }
    // The texts the user has not closed yet, oldest first.
    [[nodiscard]] const QStringList &pending() const { return m_pending; }

    // Prints the text and adds it, unless this run has raised the same text before (a request
    // that is tried again fails the same way). Safe to call from any thread.
    static void raise(const QString &message);
    // The user has closed the oldest pending text.
    Q_INVOKABLE void dismiss();

    // Forgets every text (tests).
    void resetForTesting();

Q_SIGNALS:
    void raised(const QString &message);
    void messagesChanged();
    void pendingChanged();

private:
    void add(const QString &message);

    QStringList m_messages;
    QStringList m_pending;
};
