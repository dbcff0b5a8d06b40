#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The home screen's one look at the stored update answer: when it still calls for an update,
// showRequested() asks the screen to show the notice. Only the first call does anything.
class UpdateNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool seen READ seen NOTIFY seenChanged)
public:
    explicit UpdateNotice(QObject *parent = nullptr) : QObject(parent) { }

    [[nodiscard]] bool seen() const { return m_seen; }

    // Called at every build of the home screen; failures are printed, the screen unaffected.
    Q_INVOKABLE void _showUpdateModalIF();
    // The same, awaitable (tests).
    QCoro::Task<void> showUpdateModalIfAsync();

Q_SIGNALS:
    void seenChanged();
    void showRequested(int latestVersion, const QString &updateInfo);

private:
    bool m_seen = false;
};
