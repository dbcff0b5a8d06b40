#include "sync/net.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/open_url.h"
#include "base/toast.h"
#include "catalogue/item_writes.h"
#include "catalogue/methods.h"
#include "catalogue/search_index.h"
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
    // The app update question and the content update are independent: a slow or failing
    // answer to the one never holds up the other, so the question runs beside the sync.
    detach(_appUpdate(), QStringLiteral("asking for a newer build"));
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
        Toast::showError(QCoreApplication::translate("Net", "No internet connection!"));
    co_return found;
}

QCoro::Task<void> Net::_appUpdate()
{
    const QUrl url(Const::urlAppUpdates());
    const Http::Answer answer = co_await Http::get(url, updateMaxBytes);
    if (answer.status != 200) {
        qCWarning(lcSync).noquote() << QStringLiteral("The app update answer has HTTP status %1.").arg(answer.status);
        co_return;
    }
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

void tell(bool showUpdatedMsg, const QString &text)
{
    if (showUpdatedMsg)
        Toast::showError(text);
}

// The body of an answer with status 200. A request that fails is told (when the user asked)
// and passed on; another status is logged and told, and gives nothing.
QCoro::Task<std::optional<QByteArray>> ask(QUrl url, qint64 maxBytes, QString what, bool showUpdatedMsg)
{
    Http::Answer answer;
    try {
        answer = co_await Http::get(url, maxBytes);
    } catch (const HttpFailure &failure) {
        tell(showUpdatedMsg, Net::failureMsg(failure.kind()));
        throw;
    }
    if (answer.status != 200) {
        qCWarning(lcSync).noquote()
            << QStringLiteral("%1 has HTTP status %2; nothing was changed.").arg(what).arg(answer.status);
        tell(showUpdatedMsg, Net::serverErrorMsg(answer.status));
        co_return std::nullopt;
    }
    co_return std::move(answer.body);
}

// Decodes an answer; a body that is not JSON of the expected shape is logged and told
// (when the user asked). A Failure of the decoding is passed on.
template <typename Decoded>
std::optional<Decoded> decode(const QString &what, bool showUpdatedMsg,
    std::optional<Decoded> (*reader)(const QByteArray &), const QByteArray &body)
{
    std::optional<Decoded> decoded;
    try {
        decoded = reader(body);
    } catch (const Failure &) {
        tell(showUpdatedMsg, Net::unreadableAnswerMsg());
        throw;
    }
    if (!decoded) {
        qCWarning(lcSync).noquote() << QStringLiteral("%1 is not a JSON array; nothing was changed.").arg(what);
        tell(showUpdatedMsg, Net::unreadableAnswerMsg());
    }
    return decoded;
}

// The items just written reach the search index in the background, so that the next search
// need not read them itself.
void takeIntoSearch() { detach(SearchIndex::takeInChanges(), QStringLiteral("taking changes into the search index")); }

// Why the download of the items stopped: in the log's words and, for the user, a toast's.
struct DownloadFailure {
    QString why;
    QString told;
};

// One page of items, decoded; a DownloadFailure when it cannot be had or read.
QCoro::Task<QList<ItemRows>> fetchItemsPage(QUrl url)
{
    const QString what = QStringLiteral("The items answer");
    Http::Answer answer;
    try {
        answer = co_await Http::get(url, Net::itemsMaxBytes);
    } catch (const HttpFailure &failure) {
        throw DownloadFailure{failure.message(), Net::failureMsg(failure.kind())};
    }
    if (answer.status != 200)
        throw DownloadFailure{
            QStringLiteral("%1 has HTTP status %2").arg(what).arg(answer.status), Net::serverErrorMsg(answer.status)};
    std::optional<QList<ItemRows>> items;
    try {
        items = SyncAnswers::readItems(answer.body);
    } catch (const Failure &failure) {
        throw DownloadFailure{failure.message(), Net::unreadableAnswerMsg()};
    }
    if (!items)
        throw DownloadFailure{QStringLiteral("%1 is not a JSON array").arg(what), Net::unreadableAnswerMsg()};
    co_return std::move(*items);
}

// Asks for the outdated items a page at a time and stores each page before asking for the
// next, so no more than one page is held. Items the store refuses are skipped and counted;
// a page that fails ends the run there, and its items stay outdated for the next one. The
// deletions are done by then: a run that ends early says what it removed and why the rest
// did not come, never that it synchronised.
QCoro::Task<void> downloadItems(QList<qint64> outdated, bool showUpdatedMsg, SyncCounts counts)
{
    ItemsWritten total;
    std::optional<DownloadFailure> failed;
    try {
        for (qsizetype from = 0; from < outdated.size(); from += Net::itemsPageSize) {
            QStringList ids;
            for (qint64 id : outdated.mid(from, Net::itemsPageSize))
                ids.append(QString::number(id));
            QList<ItemRows> items = co_await fetchItemsPage(QUrl(Const::urlGetPosts() + ids.join(u',')));
            const ItemsWritten written = co_await ItemWrites::insertOrUpdateItems(std::move(items));
            takeIntoSearch();
            total.stored += written.stored;
            total.skipped += written.skipped;
        }
    } catch (const DownloadFailure &failure) {
        failed = failure;
    } catch (...) {
        const QString why = currentExceptionText();
        failed = DownloadFailure{why, why};
    }
    if (failed) {
        const qsizetype missing = outdated.size() - total.stored - total.skipped;
        qCWarning(lcSync).noquote().nospace()
            << "Synchronisation incomplete: " << counts.removed << " removed, " << total.stored << " stored, "
            << total.skipped << " skipped, " << missing << " new or changed not downloaded: " << failed->why;
        tell(showUpdatedMsg, Net::downloadFailedMsg(counts.removed, missing, failed->told));
        co_return;
    }
    counts.report();
    if (total.skipped > 0)
        qCWarning(lcSync).noquote() << QStringLiteral("%1 of the items received were skipped; %2 were stored.")
                                           .arg(total.skipped)
                                           .arg(total.stored);
    // Told at every run that stored something; the skipped ones only when the user asked.
    if (total.skipped > 0 && showUpdatedMsg)
        Toast::show(Net::itemsWrittenMsg(total.stored, total.skipped));
    else if (total.stored > 0)
        Toast::show(Net::itemsWrittenMsg(total.stored, 0));
}
} // namespace

QCoro::Task<void> Net::_postUpdates(bool showUpdatedMsg)
{
    const QString what = QStringLiteral("The update dates");
    std::optional<QList<SyncAnswers::UpdateDate>> dates;
    {
        const std::optional<QByteArray> body
            = co_await ask(QUrl(Const::urlPostUpdates()), datesMaxBytes, what, showUpdatedMsg);
        if (!body)
            co_return;
        dates = decode<QList<SyncAnswers::UpdateDate>>(what, showUpdatedMsg, &SyncAnswers::readUpdateDates, *body);
    }
    if (!dates || dates->isEmpty())
        co_return;
    const QList<SyncAnswers::UpdateDate> &listed = *dates;

    // One read of every local stamp instead of one look-up per listed item.
    const QHash<qint64, QString> local = co_await Methods::localStamps();
    QStringList allIds;
    QList<qint64> outdated;
    SyncCounts counts;
    QSet<qint64> listedIds;
    for (const SyncAnswers::UpdateDate &entry : listed) {
        allIds.append(QStringLiteral("'%1'").arg(entry.id));
        listedIds.insert(entry.id);
        const auto stored = local.constFind(entry.id);
        if (stored == local.constEnd() || *stored != entry.stamp) {
            outdated.append(entry.id);
            ++(stored == local.constEnd() ? counts.added : counts.changed);
        }
    }
    for (auto it = local.keyBegin(); it != local.keyEnd(); ++it)
        counts.removed += listedIds.contains(*it) ? 0 : 1;
    if (listed.size() < minimumListSize) {
        qCWarning(lcSync).noquote() << QStringLiteral("Something wrong with %1 probably? Skipping update or delete.")
                                           .arg(Const::urlPostUpdates());
        tell(showUpdatedMsg, Net::incompleteListMsg());
        co_return;
    }
    dates.reset();
    co_await Methods::deleteNonExistingIds(allIds.join(QStringLiteral(", ")));
    takeIntoSearch();
    if (outdated.isEmpty()) {
        counts.report();
        if (showUpdatedMsg)
            Toast::show(QCoreApplication::translate("Net", "Every content is updated already!"));
        co_return;
    }
    detach(downloadItems(outdated, showUpdatedMsg, counts), QStringLiteral("downloading changed items"));
}

QString Net::unreadableAnswerMsg()
{
    return QCoreApplication::translate("Net", "The server's answer could not be read!");
}

QString Net::incompleteListMsg()
{
    return QCoreApplication::translate("Net", "The server's list of contents looks incomplete; nothing was changed!");
}

QString Net::serverErrorMsg(int status)
{
    return QCoreApplication::translate("Net", "The server answered with error %1!").arg(status);
}

QString Net::failureMsg(HttpFailure::Kind kind)
{
    switch (kind) {
    case HttpFailure::Kind::TimedOut:
        return QCoreApplication::translate("Net", "The server took too long to answer!");
    case HttpFailure::Kind::TooLarge:
        return QCoreApplication::translate("Net", "The server's answer was too large!");
    case HttpFailure::Kind::Unreachable:
        break;
    }
    return QCoreApplication::translate("Net", "Could not reach the server!");
}

QString Net::downloadFailedMsg(qsizetype removed, qsizetype missing, const QString &why)
{
    if (removed == 0)
        return QCoreApplication::translate("Net", "%1 new or changed contents could not be downloaded: %2")
            .arg(missing)
            .arg(why);
    return QCoreApplication::translate("Net",
        "Removed %1 contents, but %2 new or changed contents could not be "
        "downloaded: %3")
        .arg(removed)
        .arg(missing)
        .arg(why);
}

QString Net::itemsWrittenMsg(qsizetype stored, qsizetype skipped)
{
    if (skipped == 0)
        return QCoreApplication::translate("Net", "Updating %1 contents!")
            .arg(std::min<qsizetype>(stored, shownUpdateCap));
    return QCoreApplication::translate("Net", "Updated %1 contents, skipped %2 that could not be stored!")
        .arg(stored)
        .arg(skipped);
}

QString Net::pdfUrl(qint64 id) { return Const::apiBaseUrl() + QStringLiteral("v1/pdf/") + QString::number(id); }

void Net::downloadPDF(const Post &post) { openUrlInSystem(pdfUrl(post.ID)); }
