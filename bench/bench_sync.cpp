// Synchronisation against tools/api-server on loopback, beside the raw work it stands for: the
// server's answer time plus one raw SQLite transaction writing the same rows. Never fails.
#include "api_server_process.h"
#include "await.h"
#include "bench_util.h"
#include "catalogue/methods.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"
#include "sync/net.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <unordered_map>

namespace {
// Serves as the LIMIT of the UPDATE and as the exact count sync waits for, so the shipped database
// must hold at least this many posts or the wait never ends.
constexpr int changedItems = 1000;
constexpr int runs = 5;

void exec(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void execFile(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, sql.toUtf8().constData());
    sqlite3_close(db);
}

// Blocks by spinning a nested event loop that the reply's finished signal ends. That signal also
// follows an error, so a failed request returns whatever body came, possibly none. deleteLater()
// acts only once an event loop runs again, which leaves the reply readable in the return
// statement.
QByteArray rawGet(QNetworkAccessManager &nam, const QString &url)
{
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->readAll();
}

// The rows of the items answer written in one transaction, as INSERT OR REPLACE by key.
void rawWrite(const QString &dbPath, const QJsonArray &elements)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(dbPath).constData(), &db);
    // Without an explicit transaction SQLite would commit, and wait for the disk, once per row.
    exec(db, "BEGIN");
    // Builds the statement from the row's own keys: {"ID": 7, "post_title": "x"} for posts becomes
    // INSERT OR REPLACE INTO posts ("ID","post_title") VALUES (?,?). Both loops walk the same
    // unchanged object, so the nth value is bound to the nth column.
    const auto writeRow = [db](const char *table, const QJsonObject &row) {
        QStringList columns, marks;
        for (auto it = row.begin(); it != row.end(); ++it) {
            columns.append(u'"' + it.key() + u'"');
            marks.append(u"?"_qs);
        }
        const QByteArray sql = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(table), columns.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        int i = 1;
        for (auto it = row.begin(); it != row.end(); ++it, ++i) {
            const QJsonValue v = it.value();
            // isDouble() holds for every JSON number; toInteger() keeps large ids exact where a
            // double would round above 2^53.
            if (v.isDouble())
                sqlite3_bind_int64(statement, i, v.toInteger());
            else if (v.isNull())
                sqlite3_bind_null(statement, i);
            else {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is destroyed before the
                // statement is stepped.
                sqlite3_bind_text(statement, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    };
    for (const QJsonValue &element : elements) {
        const QJsonObject o = element.toObject();
        writeRow("posts", o.value(u"post").toObject());
        writeRow("users", o.value(u"author").toObject());
        if (o.contains(u"post_meta"))
            writeRow("postmeta", o.value(u"post_meta").toObject());
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-bench-sync"));
    QTemporaryDir root;
    const QString asset = QStringLiteral(VELMORA_ASSET_DB);
    const QString site = root.filePath(u"site.db"_qs);
    QFile::copy(asset, site);
    // The server's copy is changed, not the shipped file. The ids come from a subquery because
    // SQLite takes LIMIT directly on an UPDATE only when built with that option. The shared stamp
    // is also the mark by which later queries find the changed rows.
    execFile(site,
        QStringLiteral("UPDATE posts SET post_modified = '2030-01-01 00:00:00' WHERE ID IN "
                       "(SELECT ID FROM posts ORDER BY ID LIMIT %1)")
            .arg(changedItems));
    ApiServerProcess server(site);
    if (!server.isRunning()) {
        QTextStream(stdout) << "could not start the API server" << Qt::endl;
        return 1;
    }
    qputenv("VELMORA_API_BASE_URL", server.baseUrl().toUtf8());
    FileUtil::setAssetDirForTesting(QFileInfo(asset).absolutePath());
    QTextStream(stdout) << "Synchronisation of " << changedItems << " changed items of "
                        << "the shipped database from " << server.baseUrl() << ", median of " << runs << " runs"
                        << Qt::endl;

    int n = 0;
    QString content;
    // Gives each timed call its own home directory, so no run finds rows an earlier one stored: 1
    // to 10 for five paired runs, then 11 for the comparison. The environment must change before
    // the databases are closed and the preferences reset, as the two awaits then set up the new
    // home. The raw side opens the path left in content.
    const auto freshInstall = [&] {
        const QString home = root.filePath(QString::number(++n));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/data"_qs));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + u"/config"_qs));
        Repo::closeAll();
        UserPref::resetForTesting();
        content = await(FileUtil::getCurrentDBPath());
        await(Repo::dbMain());
    };

    // The app: compare, delete, fetch and write; done when the last changed item is stored.
    const auto sync = [&] {
        await(Net::_postUpdates(false));
        Database *db = await(Repo::dbMain());
        // Polls the row count, handling events for up to 5 ms between queries so that work still
        // pending on this thread can go on.
        while (await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE post_modified = '2030-01-01 00:00:00'"_qs))
            != changedItems)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    QNetworkAccessManager nam;

    // The raw side asks for the same ids the app found outdated.
    QStringList outdatedIds;
    {
        // Read once, ahead of the timed runs, so that this lookup is not charged to the raw side.
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(site).constData(), &db);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID FROM posts WHERE post_modified = '2030-01-01 00:00:00'", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            outdatedIds.append(QString::number(sqlite3_column_int64(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // The first answer is dropped: it is requested only so that its answer time counts. The rows
    // go into the database of the latest freshInstall(), since content is captured by reference.
    const auto rawSync = [&] {
        rawGet(nam, server.baseUrl() + u"v1/app/post_update_dates?site=ruvo"_qs);
        const QByteArray items
            = rawGet(nam, server.baseUrl() + u"v1/app/get_posts?site=ruvo&ids="_qs + outdatedIds.join(u','));
        rawWrite(content, QJsonDocument::fromJson(items).array());
    };
    const auto [synced, rawSynced] = pairedMediansMs(runs, sync, rawSync, freshInstall);
    report(QStringLiteral("sync 1,000 changed items"), synced, rawSynced, 2.0);

    // The comparison alone: every local stamp against the 4,400 listed ones.
    const QJsonArray listed
        = QJsonDocument::fromJson(rawGet(nam, server.baseUrl() + u"v1/app/post_update_dates?site=ruvo"_qs)).array();
    // The last timed call was rawSync (i = 4, side = 1), which wrote the changed rows; a new
    // install starts the comparison without them.
    freshInstall();
    const auto compare = [&] {
        const QHash<qint64, QString> local = await(Methods::localStamps());
        int outdated = 0;
        for (const QJsonValue &v : listed) {
            const QJsonObject o = v.toObject();
            const auto it = local.constFind(o.value(u"i").toInteger());
            // Adds 1 when the item is missing locally or its stamp differs; the end test comes
            // first because the iterator may not be dereferenced there.
            outdated += it == local.constEnd() || *it != o.value(u"p").toString();
        }
        Q_UNUSED(outdated);
    };
    const auto rawCompare = [&] {
        std::unordered_map<qint64, QString> local;
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(content).constData(), &db);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID, post_modified FROM posts", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            local.emplace(sqlite3_column_int64(s, 0),
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))));
        sqlite3_finalize(s);
        sqlite3_close(db);
        int outdated = 0;
        for (const QJsonValue &v : listed) {
            const QJsonObject o = v.toObject();
            const auto it = local.find(o.value(u"i").toInteger());
            outdated += it == local.end() || it->second != o.value(u"p").toString();
        }
        Q_UNUSED(outdated);
    };
    // Neither side writes, so both can share one install and no prepare step is passed.
    const auto [compared, rawCompared] = pairedMediansMs(15, compare, rawCompare);
    report(QStringLiteral("compare %1 stamps").arg(listed.size()), compared, rawCompared, 2.0);
    return 0;
}
