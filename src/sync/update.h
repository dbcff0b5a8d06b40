#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The web API's answer about the latest published build for a platform.
struct Update {
    Q_GADGET
    QML_VALUE_TYPE(update)
    QML_UNCREATABLE("Updates come from the web API")
    Q_PROPERTY(QString platform MEMBER platform CONSTANT)
    Q_PROPERTY(qint64 latestVersion MEMBER latestVersion CONSTANT)
    Q_PROPERTY(QString updateInfo MEMBER updateInfo CONSTANT)
    Q_PROPERTY(bool shouldUpdate MEMBER shouldUpdate CONSTANT)
public:
    QString platform;
    qint64 latestVersion = 1;
    QString updateInfo;
    bool shouldUpdate = false;

    // Missing or mistyped members keep their defaults; "latest_version" that is not a decimal
    // integer reads as 1. A text that is not a JSON object, or whose "should_update" is
    // missing or not a boolean, is a Failure.
    [[nodiscard]] static Update fromStr(const QString &text);
    // True when this build is older than the latest one for this platform and the answer
    // asks users to update.
    [[nodiscard]] QCoro::Task<bool> requireUpdates() const;
};
