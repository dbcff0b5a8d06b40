#include "sync/net.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "base/open_url.h"
#include "base/toast.h"
#include "catalogue/methods_db.h"
#include "constants/const.h"
#include "storage/user_pref.h"
#include "sync/http.h"
#include "sync/update.h"

#include <QCoroFuture>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

namespace {
QJsonDocument parseJson(const QByteArray &body, const QString &what)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure(QStringLiteral("%1 is not valid JSON: %2").arg(what, error.errorString()));
    return doc;
}

struct Listed {
    qint64 id;
    QString stamp;
};

// The update dates, each entry checked: "i" an integer, "p" a string.
QList<Listed> readUpdateDates(const QJsonArray &entries)
{
    QList<Listed> listed;
    listed.reserve(entries.size());
    for (qsizetype n = 0; n < entries.size(); ++n) {
        const QJsonObject entry = entries.at(n).toObject();
        const QJsonValue i = entry.value(u"i");
        const QJsonValue p = entry.value(u"p");
        const double id = i.toDouble();
        if (!i.isDouble() || id != double(qint64(id)))
            throw Failure(QStringLiteral("Update date %1: \"i\" is not an integer").arg(n));
        if (!p.isString())
            throw Failure(QStringLiteral("Update date %1: \"p\" is not a string").arg(n));
        listed.append({qint64(id), p.toString()});
    }
    return listed;
}
} // namespace

QCoro::Task<void> Net::checkUpdates(bool showUpdatedMsg)
{
    const bool online = co_await hasInternet(showUpdatedMsg);
    if (!online)
        co_return;
    co_await _appUpdate();
    co_await _postUpdates(showUpdatedMsg);
}

QCoro::Task<bool> Net::hasInternet(bool showMsg)
{
    const QString host = QUrl(Const::apiBaseUrl()).host();
    auto lookup = [host] { return QHostInfo::fromName(host); };
    auto looking = QtConcurrent::run(std::move(lookup));
    const QHostInfo info = co_await looking;
    const bool found
        = info.error() == QHostInfo::NoError && !info.addresses().isEmpty() && !info.addresses().constFirst().isNull();
    if (!found && showMsg)
        Toast::show(QStringLiteral("No internet connection!"));
    co_return found;
}

QCoro::Task<void> Net::_appUpdate()
{
    const QUrl url(Const::urlAppUpdates());
    const Http::Answer answer = co_await Http::get(url);
    if (answer.status != 200)
        co_return;
    const QString body = QString::fromUtf8(answer.body);
    const Update update = Update::fromStr(body);
    const bool required = co_await update.requireUpdates();
    PrefStore *prefs = co_await UserPref::prefs();
    const std::optional<QString> stored = required ? std::optional(body) : std::nullopt;
    detach(prefs->setString(UserPref::UPDATE_STRING, stored), QStringLiteral("storing the update notice"));
}

namespace {
// Writes the items answer: each element's item, writer and extra data, in one transaction.
// A failing element ends the writing there; the elements before it stay.
QCoro::Task<void> writeItems(QByteArray body)
{
    const QJsonDocument doc = parseJson(body, QStringLiteral("The items answer"));
    QList<RowWrite> writes;
    const QJsonArray elements = doc.array();
    for (const QJsonValue &value : elements) {
        const QJsonObject element = value.toObject();
        writes.append(
            {QStringLiteral("posts"), QStringLiteral("ID"), element.value(u"post").toObject().toVariantMap()});
        writes.append(
            {QStringLiteral("users"), QStringLiteral("ID"), element.value(u"author").toObject().toVariantMap()});
        if (element.contains(u"post_meta"))
            writes.append({QStringLiteral("postmeta"), QStringLiteral("post_ID"),
                element.value(u"post_meta").toObject().toVariantMap()});
    }
    co_await Methods::insertOrUpdateAll(writes);
}

QCoro::Task<void> downloadItems(QString outdatedIds)
{
    const QUrl url(Const::urlGetPosts() + outdatedIds);
    const Http::Answer answer = co_await Http::get(url);
    if (answer.status != 200)
        co_return; // the items stay outdated and are asked for again next time
    co_await writeItems(answer.body);
}
} // namespace

QCoro::Task<void> Net::_postUpdates(bool showUpdatedMsg)
{
    const QUrl url(Const::urlPostUpdates());
    const Http::Answer answer = co_await Http::get(url);
    if (answer.status != 200)
        co_return;
    const QJsonDocument doc = parseJson(answer.body, QStringLiteral("The update dates"));
    const QList<Listed> listed = readUpdateDates(doc.array());
    if (listed.isEmpty())
        co_return;

    // One read of every local stamp instead of one look-up per listed item.
    const QHash<qint64, QString> local = co_await Methods::localStamps();
    QStringList allIds;
    QStringList outdated;
    for (const Listed &entry : listed) {
        allIds.append(QStringLiteral("'%1'").arg(entry.id));
        const auto stored = local.constFind(entry.id);
        if (stored == local.constEnd() || *stored != entry.stamp)
            outdated.append(QString::number(entry.id));
    }
    if (listed.size() < minimumListSize) {
        qCWarning(lcSync).noquote() << QStringLiteral("Something wrong with %1 probably? Skipping update or delete.")
                                           .arg(Const::urlPostUpdates());
        co_return;
    }
    co_await Methods::deleteNonExistingIds(allIds.join(QStringLiteral(", ")));
    if (outdated.isEmpty()) {
        if (showUpdatedMsg)
            Toast::show(QStringLiteral("Every content is updated already!"));
        co_return;
    }
    Toast::show(QStringLiteral("Updating %1 contents!").arg(std::min<qsizetype>(outdated.size(), shownUpdateCap)));
    detach(downloadItems(outdated.join(u',')), QStringLiteral("downloading changed items"));
}

QString Net::pdfUrl(qint64 id) { return Const::apiBaseUrl() + QStringLiteral("v1/pdf/") + QString::number(id); }

void Net::downloadPDF(const Post &post) { openUrlInSystem(pdfUrl(post.ID)); }
