#include "sync/net.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/open_url.h"
#include "base/toast.h"
#include "catalogue/methods.h"
#include "constants/const.h"
#include "storage/user_pref.h"
#include "sync/answers.h"
#include "sync/http.h"
#include "sync/update.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QHostInfo>
#include <QSet>
#include <QtConcurrent>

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
        Toast::show(QCoreApplication::translate("Net", "No internet connection!"));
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
// What one synchronisation changed, said in one line once its writes are done (the rows
// themselves are debug lines of the catalogue).
struct SyncCounts {
    qsizetype added = 0;
    qsizetype changed = 0;
    qsizetype removed = 0;

    void report() const
    {
        qCInfo(lcSync).noquote().nospace()
            << "Synchronised: " << added << " new, " << changed << " changed, " << removed << " removed";
    }
};

// Tells, when the user asked for the fetch, that an answer was JSON of another shape; the log
// says which answer in any case.
void refuseAnswerShape(const QString &what, bool showUpdatedMsg)
{
    qCWarning(lcSync).noquote() << QStringLiteral("%1 is not a JSON array; nothing was changed.").arg(what);
    if (showUpdatedMsg)
        Toast::show(Net::unreadableAnswerMsg());
}

// Writes the items answer: each element's item, writer and extra data, in one transaction.
// A failing element ends the writing there; the elements before it stay.
QCoro::Task<void> downloadItems(QString outdatedIds, bool showUpdatedMsg, SyncCounts counts)
{
    const QUrl url(Const::urlGetPosts() + outdatedIds);
    const Http::Answer answer = co_await Http::get(url);
    if (answer.status != 200)
        co_return; // the items stay outdated and are asked for again next time
    const std::optional<QList<RowWrite>> writes = SyncAnswers::readItems(answer.body);
    if (!writes) {
        refuseAnswerShape(QStringLiteral("The items answer"), showUpdatedMsg);
        co_return;
    }
    co_await Methods::insertOrUpdateAll(*writes);
    counts.report();
}
} // namespace

QCoro::Task<void> Net::_postUpdates(bool showUpdatedMsg)
{
    const QUrl url(Const::urlPostUpdates());
    const Http::Answer answer = co_await Http::get(url);
    if (answer.status != 200)
        co_return;
    const std::optional<QList<SyncAnswers::UpdateDate>> dates = SyncAnswers::readUpdateDates(answer.body);
    if (!dates) {
        refuseAnswerShape(QStringLiteral("The update dates"), showUpdatedMsg);
        co_return;
    }
    const QList<SyncAnswers::UpdateDate> &listed = *dates;
    if (listed.isEmpty())
        co_return;

    // One read of every local stamp instead of one look-up per listed item.
    const QHash<qint64, QString> local = co_await Methods::localStamps();
    QStringList allIds;
    QStringList outdated;
    SyncCounts counts;
    QSet<qint64> listedIds;
    for (const SyncAnswers::UpdateDate &entry : listed) {
        allIds.append(QStringLiteral("'%1'").arg(entry.id));
        listedIds.insert(entry.id);
        const auto stored = local.constFind(entry.id);
        if (stored == local.constEnd() || *stored != entry.stamp) {
            outdated.append(QString::number(entry.id));
            ++(stored == local.constEnd() ? counts.added : counts.changed);
        }
    }
    for (auto it = local.keyBegin(); it != local.keyEnd(); ++it)
        counts.removed += listedIds.contains(*it) ? 0 : 1;
    if (listed.size() < minimumListSize) {
        qCWarning(lcSync).noquote() << QStringLiteral("Something wrong with %1 probably? Skipping update or delete.")
                                           .arg(Const::urlPostUpdates());
        co_return;
    }
    co_await Methods::deleteNonExistingIds(allIds.join(QStringLiteral(", ")));
    if (outdated.isEmpty()) {
        counts.report();
        if (showUpdatedMsg)
            Toast::show(QCoreApplication::translate("Net", "Every content is updated already!"));
        co_return;
    }
    Toast::show(QCoreApplication::translate("Net", "Updating %1 contents!")
                    .arg(std::min<qsizetype>(outdated.size(), shownUpdateCap)));
    detach(downloadItems(outdated.join(u','), showUpdatedMsg, counts), QStringLiteral("downloading changed items"));
}

QString Net::unreadableAnswerMsg()
{
    return QCoreApplication::translate("Net", "The server's answer could not be read!");
}

QString Net::pdfUrl(qint64 id) { return Const::apiBaseUrl() + QStringLiteral("v1/pdf/") + QString::number(id); }

void Net::downloadPDF(const Post &post) { openUrlInSystem(pdfUrl(post.ID)); }
