/*
 * Turns the web API's update answer into an Update and decides whether the running build should be
 * replaced. Parsing throws when the JSON object or its should_update flag is unusable and is
 * lenient about the rest. The decision then compares the parsed members with this build's own
 * platform and number.
 */
#include "sync/update.h"

#include "base/failure.h"
#include "constants/app_version.h"
#include "constants/os.h"

#include <QJsonDocument>
#include <QJsonObject>

Update Update::fromStr(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!doc.isObject())
        throw Failure(QStringLiteral("The update answer is not a JSON object: ") + error.errorString());
    const QJsonObject o = doc.object();
    Update u;
    u.platform = o.value(u"platform").toString();
    bool isNumber = false;
    const qint64 latest = o.value(u"latest_version").toString().toLongLong(&isNumber);
    u.latestVersion = isNumber ? latest : 1;
    u.updateInfo = o.value(u"update_info").toString();
    // Whether to update at all is the one member the decision cannot do without.
    const QJsonValue shouldUpdate = o.value(u"should_update");
    if (!shouldUpdate.isBool())
        throw Failure(QStringLiteral("The update answer's \"should_update\" is missing or not a boolean"));
    u.shouldUpdate = shouldUpdate.toBool();
    return u;
}

QCoro::Task<bool> Update::requireUpdates() const
{
    if (!shouldUpdate)
        co_return false;
    // Build 41 updates to 42 but not to 41, and an answer for another platform does not count.
    co_return platform == OS::name() && AppVersion::build < latestVersion;
}
