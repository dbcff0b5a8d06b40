// Content catalogue benchmarks: each query and write of Methods against the same statements run
// through the SQLite C API in the same run, on the shipped content database and on one ten
// times its size. Prints times and ratios; never fails.
#include "await.h"
#include "base/typing_pause.h"
#include "bench_util.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "catalogue/random.h"
#include "catalogue/search_index.h"
#include "page/page_search_state.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/user_pref.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
const QString shippedAsset = QStringLiteral(VELMORA_ASSET_DB);
const QString generator = QStringLiteral(VELMORA_CONTENT_TOOL);

volatile qint64 g_sink = 0; // keeps the raw reads from being optimised away

// Log lines and notices of the operations are part of their cost but not of the report.
class QuietStdout {
public:
    // Redirects at the descriptor level, so output is silenced whichever stream it goes through.
    // The flush comes first because text still buffered from before the scope would otherwise end
    // up in /dev/null.
    QuietStdout()
    {
        fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~QuietStdout()
    {
        // Flushes before the descriptor is restored: lines buffered inside the scope must go to
        // /dev/null, or they would turn up in the report afterwards.
        fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }

private:
    // Duplicate of the real stdout, owned by this object and closed once it has been put back.
    int m_saved = -1;
};

// ---- the raw side: the same statements through the SQLite C API ----

class RawDb {
public:
    // Opens an existing file only: without SQLITE_OPEN_CREATE, SQLite makes no new file, so the
    // app has to have created the database first. The connection is separate from the app's own.
    explicit RawDb(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // sqlite3_close refuses to close while statements are unfinalized, so each Stmt must be
    // declared after its RawDb and thereby be destroyed before it.
    ~RawDb() { sqlite3_close(m_db); }
    sqlite3 *handle() const { return m_db; }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
};

// Owns one prepared statement that can be run many times. drain() drops the bindings after each
// run, so all parameters must be bound again before the next. Copying is barred because two owners
// would finalize the same statement twice.
class Stmt {
public:
    Stmt(sqlite3 *db, const QByteArray &sql)
    {
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr);
    }
    Stmt(sqlite3 *db, const QString &sql) : Stmt(db, sql.toUtf8()) { }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which it must because
    // `utf8` is gone when this returns. Returning the statement lets binds be chained up to
    // drain() or scalar().
    Stmt &text(int i, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt &integer(int i, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, i, value);
        return *this;
    }
    // Steps through every row, reading every column; calls `onRow` for each. Resets afterwards.
    template <typename OnRow> int drain(OnRow onRow)
    {
        int rows = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            ++rows;
            const int columns = sqlite3_column_count(m_stmt);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER:
                    g_sink = g_sink + sqlite3_column_int64(m_stmt, c);
                    break;
                case SQLITE_TEXT:
                    // The text is fetched before its size, so that the byte count is that of the
                    // UTF-8 form just produced.
                    sqlite3_column_text(m_stmt, c);
                    g_sink = g_sink + sqlite3_column_bytes(m_stmt, c);
                    break;
                default:
                    break;
                }
            }
            // Runs while the statement still stands on the row. Pointers got from its columns last
            // only until the next step, so a callback must copy what it wants to keep.
            onRow(m_stmt);
        }
        // The reset has to come first, as SQLite rejects new bindings on a statement in mid-run.
        // Clearing them turns a parameter that a later caller forgets into NULL instead of leaving
        // the previous run's value.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return rows;
    }
    int drain()
    {
        return drain([](sqlite3_stmt *) {});
    }
    // Gives the first column as an integer: 0 when there is no row, and the last row's value when
    // there are several.
    qint64 scalar()
    {
        qint64 value = 0;
        drain([&](sqlite3_stmt *s) { value = sqlite3_column_int64(s, 0); });
        return value;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Reads the names from the prepared statement, so it also works before the first step. The
// comparison is case-sensitive, and -1 means that no column has the name.
int columnIndex(sqlite3_stmt *stmt, const char *name)
{
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        if (qstrcmp(sqlite3_column_name(stmt, c), name) == 0)
            return c;
    return -1;
}

// A page of posts and the writer of each, as the app reads them.
void rawPostsWithWriters(sqlite3 *db, Stmt &page)
{
    // The page is drained completely before the writers are looked up, one query per post with
    // repeats kept: nine posts by one writer cost nine lookups. `page` must arrive with its
    // parameters bound.
    QList<qint64> writers;
    int authorColumn = -1;
    page.drain([&](sqlite3_stmt *s) {
        // The position is looked up on the first row and kept for the rest. An empty page never
        // reaches this, so the -1 is never used as a column.
        if (authorColumn < 0)
            authorColumn = columnIndex(s, "post_author");
        writers.append(sqlite3_column_int64(s, authorColumn));
    });
    Stmt user(db, QByteArrayLiteral(R"(SELECT * FROM "users" WHERE "ID" = ? LIMIT 1)"));
    for (const qint64 id : writers)
        user.integer(1, id).drain();
}

// Counterpart of getArchive(1, type): the total for the type, then the newest nine posts, as
// offset 0 is the first page.
void rawArchivePage(sqlite3 *db, const QString &type)
{
    Stmt count(db, QByteArrayLiteral("SELECT COUNT(*) FROM posts WHERE post_type = ?"));
    g_sink = g_sink + count.text(1, type).scalar();
    Stmt page(
        db, QByteArrayLiteral("SELECT * FROM posts WHERE post_type = ? ORDER BY post_date DESC LIMIT 9 OFFSET ?"));
    page.text(1, type).integer(2, 0);
    rawPostsWithWriters(db, page);
}

// Counterpart of getArchive(0, type). Each call uses up one stored row of `randoms`, so a row for
// `type` must be there: the page query is built from its text and is not valid SQL without it.
// That is why benchOne stores rows before timing.
void rawShuffledPage(sqlite3 *db, sqlite3 *bookmarks, const QString &type)
{
    QByteArray random, orderBy;
    qint64 id = -1;
    {
        Stmt take(bookmarks, QByteArrayLiteral("SELECT * FROM randoms WHERE post_type = ? LIMIT 1"));
        take.text(1, type).drain([&](sqlite3_stmt *s) {
            id = sqlite3_column_int64(s, 0);
            // Assigning a char pointer to a QByteArray copies the text, so both pieces outlive the
            // row they were read from.
            random = reinterpret_cast<const char *>(sqlite3_column_text(s, 2));
            orderBy = reinterpret_cast<const char *>(sqlite3_column_text(s, 3));
        });
        Stmt remove(bookmarks, QByteArrayLiteral("DELETE FROM randoms WHERE id = ?"));
        remove.integer(1, id).drain();
    }
    Stmt count(db, QByteArrayLiteral("SELECT COUNT(*) FROM posts WHERE post_type = ?"));
    g_sink = g_sink + count.text(1, type).scalar();
    // The serial list and the ordering are joined in as SQL text because a placeholder can stand
    // only for a single value. The stored ordering lacks its closing END, which is added here, and
    // the type stays the one bound parameter.
    Stmt page(db,
        "SELECT * FROM posts WHERE post_type = ? AND post_serial IN (" + random + ") ORDER BY " + orderBy
            + " END LIMIT 9");
    page.text(1, type);
    rawPostsWithWriters(db, page);
}

// The ten markers of the IN list must match the number of entries in searchTypes, since bindSearch
// numbers its parameters by walking that list.
const QByteArray searchCondition = " WHERE post_type IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AND (post_title LIKE ? OR "
                                   "post_content LIKE ? OR post_name LIKE ?)";
const QStringList searchTypes = {u"post"_qs, u"poster"_qs, u"history"_qs, u"gallery"_qs, u"pearl"_qs, u"series"_qs,
    u"episode"_qs, u"parenting"_qs, u"poem"_qs, u"drive"_qs};

// Fills parameters 1 to 10 with the types and 11 to 13 with the same %term% pattern for title,
// content and slug. Whatever a statement adds after the condition starts at 14.
void bindSearch(Stmt &s, const QString &term)
{
    int i = 1;
    for (const QString &type : searchTypes)
        s.text(i++, type);
    for (int k = 0; k < 3; ++k)
        s.text(i++, u'%' + term + u'%');
}

void rawSearch(sqlite3 *db, const QString &term)
{
    Stmt count(db, "SELECT COUNT(*) FROM posts" + searchCondition);
    bindSearch(count, term);
    g_sink = g_sink + count.scalar();
    Stmt page(db, "SELECT * FROM posts" + searchCondition + " LIMIT 9 OFFSET ?");
    bindSearch(page, term);
    // The OFFSET marker comes after ten types and three patterns, hence 14. It has to move if
    // searchTypes grows.
    page.integer(14, 0);
    rawPostsWithWriters(db, page);
}

// There is no LIMIT, so the work grows with the table: each item of the type is a row read and
// then a writer lookup of its own.
void rawContentForLists(sqlite3 *db, const QString &type)
{
    Stmt lines(db,
        QByteArrayLiteral("SELECT ID, post_title, post_author FROM posts WHERE post_type = ? ORDER BY post_date DESC"));
    lines.text(1, type);
    rawPostsWithWriters(db, lines);
}

// One query for the users, then one COUNT per user through a single reused statement: 50 writers
// make 51 queries.
void rawAuthors(sqlite3 *db)
{
    Stmt users(db, QByteArrayLiteral("SELECT * FROM users ORDER BY display_name ASC"));
    QList<qint64> ids;
    users.drain([&](sqlite3_stmt *s) { ids.append(sqlite3_column_int64(s, columnIndex(s, "ID"))); });
    Stmt count(db, QByteArrayLiteral("SELECT COUNT(*) FROM posts WHERE post_author = ?"));
    for (const qint64 id : ids)
        g_sink = g_sink + count.integer(1, id).scalar();
}

void rawUpdatePostSerials(sqlite3 *db)
{
    // One transaction around all the types lets the updates share a single commit, where each
    // would otherwise be committed by itself.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Stmt ids(db, QByteArrayLiteral("SELECT ID FROM posts WHERE post_type = ? ORDER BY post_date ASC"));
        Stmt setSerial(db, QByteArrayLiteral("UPDATE posts SET post_serial = ? WHERE ID = ?"));
        Stmt setAll(
            db, QByteArrayLiteral("UPDATE posts SET post_serial = ?, post_title = ?, post_name = ? WHERE ID = ?"));
        for (const char *type : {"post", "history", "pearl", "parenting", "poem", "drive", "poster", "gallery"}) {
            QList<qint64> list;
            // The IDs are collected before anything is written, so the updates never run while a
            // read of the same table is still open.
            ids.text(1, QString::fromLatin1(type)).drain([&](sqlite3_stmt *s) {
                list.append(sqlite3_column_int64(s, 0));
            });
            // These two types also take their title and name from the number. The third poster by
            // date gets serial 3, the title t_num(3) and the name "3"; the other types change only
            // post_serial.
            const bool byNumber = qstrcmp(type, "poster") == 0 || qstrcmp(type, "gallery") == 0;
            qint64 serial = 0;
            for (const qint64 id : list) {
                ++serial;
                if (byNumber)
                    setAll.integer(1, serial)
                        .text(2, t_num(serial))
                        .text(3, QString::number(serial))
                        .integer(4, id)
                        .drain();
                else
                    setSerial.integer(1, serial).integer(2, id).drain();
            }
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Copies from the old file the rows whose key is not yet in the new one, in one transaction on the
// new file. Rows already there are left as they are, never updated.
void rawUpgrade(const QString &oldPath, const QString &newPath)
{
    RawDb old(oldPath);
    RawDb fresh(newPath);
    fresh.exec("BEGIN");
    const struct {
        const char *table;
        const char *key;
    } tables[] = {{"posts", "ID"}, {"users", "ID"}, {"postmeta", "post_ID"}};
    for (const auto &t : tables) {
        Stmt rows(old.handle(), QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(t.table)));
        // The column count and names are known once the statement is prepared, so the INSERT can
        // be put together before any row is read.
        const int columns = sqlite3_column_count(rows.get());
        QStringList names, marks;
        QList<int> carried;
        for (int c = 0; c < columns; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(rows.get(), c));
            // The old meta_id is not carried over, so it cannot clash with one already used in the
            // new file.
            if (name == u"meta_id")
                continue;
            // Maps each INSERT parameter to its source column. With meta_id as column 0 of three,
            // `carried` is {1, 2}, and parameter 1 takes column 1.
            carried.append(c);
            names.append(u'"' + name + u'"');
            marks.append(u"?"_qs);
        }
        const int key = columnIndex(rows.get(), t.key);
        Stmt count(fresh.handle(),
            QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?")
                .arg(QLatin1String(t.table), QLatin1String(t.key)));
        Stmt insert(fresh.handle(),
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                .arg(QLatin1String(t.table), names.join(u", "), marks.join(u", ")));
        rows.drain([&](sqlite3_stmt *s) {
            // Binding the column's value directly keeps its stored type, with no conversion on the
            // way. The return below leaves only this row's callback, and the drain goes on with
            // the next row.
            sqlite3_bind_value(count.get(), 1, sqlite3_column_value(s, key));
            if (count.scalar() != 0)
                return;
            for (int i = 0; i < carried.size(); ++i)
                sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(s, carried[i]));
            insert.drain();
        });
    }
    fresh.exec("COMMIT");
}

// The statements of insertOrUpdate for each row, all in one transaction.
void rawInsertOrUpdate(sqlite3 *db, const QList<Sql::Row> &rows)
{
    // The column list comes from the first row alone while values are bound in each row's own
    // order, so all rows need the same keys in the same order, and `rows` must not be empty.
    const QStringList columns = rows.first().keys();
    QStringList quotedColumns;
    for (const QString &c : columns)
        quotedColumns.append(u'"' + c + u'"');
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Stmt count(db, QByteArrayLiteral(R"(SELECT COUNT(*) FROM "posts" WHERE "ID" = ?)"));
        // The join supplies all but the last "= ?", which the template holds. For ID and
        // post_title it gives SET "ID" = ?, "post_title" = ? WHERE "ID" = ?.
        Stmt update(
            db, QStringLiteral(R"(UPDATE "posts" SET %1 = ? WHERE "ID" = ?)").arg(quotedColumns.join(u" = ?, ")));
        Stmt insert(db,
            QStringLiteral(R"(INSERT INTO "posts" (%1) VALUES (%2))")
                .arg(quotedColumns.join(u", "), QStringList(columns.size(), u"?"_qs).join(u", ")));
        // Null is tested first because a null QVariant can still carry a type. Whatever is neither
        // null nor a string is bound as a 64-bit integer.
        const auto bind = [](Stmt &s, int i, const QVariant &v) {
            if (v.isNull())
                sqlite3_bind_null(s.get(), i);
            else if (v.typeId() == QMetaType::QString)
                s.text(i, v.toString());
            else
                s.integer(i, v.toLongLong());
        };
        for (const Sql::Row &row : rows) {
            const qint64 id = row.value(u"ID"_qs).toLongLong();
            const bool present = count.integer(1, id).scalar() != 0;
            Stmt &write = present ? update : insert;
            int i = 1;
            for (const QVariant &v : row)
                bind(write, i++, v);
            // After the loop `i` is one past the last column: with 20 columns the key of the WHERE
            // clause is parameter 21. The INSERT has no such parameter.
            if (present)
                write.integer(i, id);
            write.drain();
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// ---- the run over one content database ----

QString scalarOf(const QString &path, const char *sql)
{
    // Opens a connection of its own for this one query. A number comes back as its decimal text,
    // and no row gives an empty string.
    RawDb db(path);
    Stmt s(db.handle(), QByteArray(sql));
    QString value;
    s.drain([&](sqlite3_stmt *st) {
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    });
    return value;
}

// The variables are set before the databases are closed and the preferences reset, so that what is
// opened next is looked for under `dir`.
void freshHome(const QString &dir)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    Repo::closeAll();
    UserPref::resetForTesting();
}

// Medians in milliseconds that main compares between the two database sizes.
struct Figures {
    double archivePage1 = 0;
    double archivePage0 = 0;
};

// The order of the blocks matters. The scan and title measurements must run before
// SearchIndex::prepare, the indexed searches after it, and the blocks that change posts come last,
// so the searches see unmodified content. `runs` is for short operations and `heavyRuns` for those
// that read or write much of the database.
Figures benchOne(const QString &label, const QString &assetDir, const QString &home, int runs, int heavyRuns)
{
    QTextStream(stdout) << "\n== " << label << Qt::endl;
    FileUtil::setAssetDirForTesting(assetDir);
    freshHome(home);
    const QString contentPath = await(FileUtil::getCurrentDBPath());
    Database *main = await(Repo::dbMain());
    const QString bookmarkPath = await(FileUtil::getBookmarkDBPath());
    // The app opens both databases before the raw connections below, because RawDb cannot create a
    // missing file.
    await(Repo::dbBookmark());
    RawDb raw(contentPath);
    RawDb rawBookmarks(bookmarkPath);
    Figures figures;

    // Enough stored shuffled pages for every visit of both sides.
    const qint64 posts = await(Repo::queryRowCount(main, u"posts"_qs, u"WHERE post_type = 'post'"_qs)).value_or(0);
    await(xRandom::_insertNewRandomPostSerials(u"post"_qs, posts));

    {
        // What every operation pays to reach the database's thread and come back.
        const auto noop = [](QSqlDatabase &) {};
        const double handOff = medianMs(runs * 3, [&] { await(main->run(noop)); });
        QTextStream(stdout) << QString::asprintf("%-44s%9.3f ms", "hand-off to the database thread and back", handOff)
                            << Qt::endl;
    }
    {
        const auto [app, rawMs] = pairedMediansMs(
            runs, [] { await(Methods::getArchive(1, u"post"_qs)); }, [&] { rawArchivePage(raw.handle(), u"post"_qs); });
        report(u"getArchive(1, post)"_qs, app, rawMs, 1.5);
        figures.archivePage1 = app;
    }
    {
        const auto [app, rawMs] = pairedMediansMs(
            runs, [] { await(Methods::getArchive(0, u"post"_qs)); },
            [&] { rawShuffledPage(raw.handle(), rawBookmarks.handle(), u"post"_qs); });
        report(u"getArchive(0, post) (stored shuffled page)"_qs, app, rawMs, 1.5);
        figures.archivePage0 = app;
    }

    // Search by scan, as before the index: a common two-letter term (a frequent Bengali
    // syllable, below the index's token width), a common word and a rare one (one item's slug).
    const QString common = u"\u0995\u09B0"_qs;
    const QString word = u"\u0986\u09AE\u09BE\u09B0"_qs;
    // OFFSET 100 skips a hundred posts, so this is the slug of the 101st by ID.
    const QString rare
        = scalarOf(contentPath, "SELECT post_name FROM posts WHERE post_type = 'post' ORDER BY ID LIMIT 1 OFFSET 100");
    const QList<std::pair<QString, QString>> terms{{u"one letter"_qs, u"\u0995"_qs}, {u"common 2-letter"_qs, common},
        {u"common word"_qs, word}, {u"phrase"_qs, u"\u0986\u09AE\u09BE\u09B0 \u09AC"_qs}, {u"rare"_qs, rare}};
    // The LIKE medians by kind of term. The search reports that follow are measured against these,
    // so this has to be filled before any of them.
    QHash<QString, double> scanMs;
    for (const auto &[kind, searched] : terms) {
        // A copy under a plain name, since a structured binding cannot be captured by a lambda
        // before C++20.
        const QString term = searched;
        scanMs[kind] = medianMs(heavyRuns, [&] { rawSearch(raw.handle(), term); });
    }
    // The app's own scan, what search reads while the index is made or when it does not fit on
    // the disk: every item's visible text, against the plain LIKE over the stored HTML.
    for (const auto &[kind, searched] : terms) {
        // The scan is given the folded term, while the Methods calls further down get the term as
        // typed.
        const QString term = SearchIndex::fold(searched);
        const auto scan = [term](QSqlDatabase &sql) { return SearchIndex::scan(sql, term, searchTypes, 0, 9); };
        const double scanned = medianMs(heavyRuns, [&] { await(main->run(scan)); });
        report(u"search(%1) by scan, no index, vs LIKE"_qs.arg(kind), scanned, scanMs[kind], 3.0);
    }

    // Before the index exists: the titles and slugs alone, shown while the scan reads the rest.
    for (const auto &[kind, searched] : terms) {
        const QString term = searched;
        const double titles = medianMs(heavyRuns, [&] { await(Methods::searchTitles(term, 1)); });
        report(u"search(%1) titles first, no index, vs LIKE"_qs.arg(kind), titles, scanMs[kind], 1.0);
    }

    // Making the index, with the main thread's longest pause meanwhile (a 10 ms timer's gaps).
    {
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // The timer can fire only when the main thread gets back to its event loop, so a blocked
        // thread shows up as a longer gap. A tick 45 ms after the previous one records 45, while
        // an idle loop stays near 10. restart() returns the gap and begins the next in one step.
        QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        QElapsedTimer building;
        building.start();
        sinceTick.start();
        ticker.start();
        await(SearchIndex::prepare());
        ticker.stop();
        const double buildMs = double(building.nsecsElapsed()) / 1e6;
        const QString indexPath = SearchIndex::pathFor(contentPath);
        qint64 indexBytes = 0;
        // Pages not yet moved into the main file sit in the write-ahead log, so both are added up.
        // A file that does not exist counts as 0 bytes.
        for (const QString &suffix : {QString(), u"-wal"_qs})
            indexBytes += QFileInfo(indexPath + suffix).size();
        // The casts make LENGTH count bytes; on text it counts characters, and a Bengali letter
        // takes three bytes in UTF-8.
        const double textBytes = scalarOf(
            contentPath, "SELECT SUM(LENGTH(CAST(post_title AS BLOB)) + LENGTH(CAST(post_content AS BLOB))) FROM posts")
                                     .toDouble();
        const double contentBytes = double(QFileInfo(contentPath).size());
        QTextStream(stdout) << QString::asprintf(
            "%-44s%9.1f ms (%.2f ms per MB of text)", "making the search index", buildMs, buildMs / (textBytes / 1e6))
                            << Qt::endl
                            << QString::asprintf("%-44s%9.1f MB (%.2fx the text, %.2fx the content database)",
                                   "search index on disk", double(indexBytes) / 1e6, double(indexBytes) / textBytes,
                                   double(indexBytes) / contentBytes)
                            << Qt::endl
                            << QString::asprintf(
                                   "%-44s%9lld ms", "longest main-thread pause while it is made", longestGap)
                            << Qt::endl;
    }
    for (const auto &[kind, searched] : terms) {
        const QString term = searched;
        qint64 found = 0;
        // `found` keeps the hit count of the last run, and the median is taken in a statement of
        // its own so that the count is set before the label is built.
        const double indexed = medianMs(heavyRuns, [&] { found = await(Methods::search(term, 1)).archive.totalPosts; });
        report(u"search(%1, %2 hits) index vs scan"_qs.arg(kind).arg(found), indexed, scanMs[kind],
            term.size() >= SearchIndex::tokenWidth ? 0.1 : 1.5);
        // The two steps the screen shows one after the other: the first page, then the count.
        const double firstPage = medianMs(heavyRuns, [&] { await(Methods::searchPage(term, 1)); });
        report(u"  first page alone vs scan"_qs, firstPage, scanMs[kind], 0.1);
        const double counted = medianMs(heavyRuns, [&] { await(Methods::searchCount(term)); });
        report(u"  count alone vs scan"_qs, counted, scanMs[kind], 0.3);
    }
    // Typing five letters 250 ms apart, searching while typing: from the last key to its
    // results (less the typing pause) against one search of the final term.
    {
        const QString typed = u"\u0986\u09AE\u09BE\u09A6\u09C7"_qs;
        // Waits inside an event loop, so the typing timer and the search answers are handled
        // between keys as on a live screen. A plain sleep would hold them back until the next key.
        const auto settle = [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        };
        QList<double> latencies;
        // Integer division gives 7 / 2 = 3 and 3 / 2 = 1, which the minimum lifts to 3, so both
        // databases get three rounds.
        for (int run = 0; run < std::max(3, heavyRuns / 2); ++run) {
            PageSearchState state;
            state.setSearchWhileTyping(true);
            // Types the prefixes of one to four letters. The full word is left out here because
            // its key press starts the clock below.
            for (int letters = 1; letters < typed.size(); ++letters) {
                state.textEdited(typed.left(letters));
                settle(250);
            }
            QElapsedTimer sinceLastKey;
            QEventLoop answered;
            // Connected before the last key so that its answer cannot be missed. Answers to the
            // shorter prefixes also raise this signal, and the comparison with `typed` ignores
            // them.
            QObject::connect(&state, &PageSearchState::searchDataChanged, &answered, [&] {
                if (state.searchData().searchTxt == typed)
                    answered.quit();
            });
            sinceLastKey.start();
            state.textEdited(typed);
            answered.exec();
            // Takes off the fixed pause before a search starts: with a 200 ms pause, 230 ms
            // measured leaves 30 ms of searching.
            latencies.append(double(sinceLastKey.nsecsElapsed()) / 1e6 - TypingPause::DELAY_MS);
        }
        std::sort(latencies.begin(), latencies.end());
        const double one = medianMs(heavyRuns, [&] { await(Methods::search(typed, 1)); });
        report(u"typing 5 letters 250 ms apart vs one search"_qs, latencies[latencies.size() / 2], one, 1.2);
    }
    {
        const auto [app, rawMs] = pairedMediansMs(
            heavyRuns, [] { await(Methods::getContentForLists(u"post"_qs, QString())); },
            [&] { rawContentForLists(raw.handle(), u"post"_qs); });
        report(u"getContentForLists(post, %1 items)"_qs.arg(posts), app, rawMs, 1.5);
    }
    {
        const auto [app, rawMs] = pairedMediansMs(
            runs, [] { await(Methods::getAuthors(QString())); }, [&] { rawAuthors(raw.handle()); });
        report(u"getAuthors()"_qs, app, rawMs, 1.5);
    }
    {
        const auto [app, rawMs] = pairedMediansMs(
            heavyRuns, [] { await(Methods::updatePostSerials()); }, [&] { rawUpdatePostSerials(raw.handle()); });
        report(u"updatePostSerials() (raw: 1 txn)"_qs, app, rawMs, 2.0);
    }

    // 1,000 rows as the synchronisation writes them: 500 stored items changed, 500 new ones.
    const auto selectRows
        = [](QSqlDatabase &sql) { return Sql::select(sql, u"SELECT * FROM posts ORDER BY ID LIMIT 500"_qs); };
    QList<Sql::Row> rows = await(main->run(selectRows));
    // Turns 500 stored rows into 1,000 with identical columns, as rawInsertOrUpdate requires. The
    // content database must hold at least 500 posts.
    for (int i = 0; i < 500; ++i) {
        rows[i].insert(u"post_title"_qs, u"changed"_qs);
        Sql::Row added = rows[i];
        // IDs 900000 to 900499 mark the added rows, and removeAdded deletes them by that lower
        // bound.
        added.insert(u"ID"_qs, 900000 + i);
        rows.append(added);
    }
    // Makes the added rows new again. If they stayed, the next write of the batch would find all
    // 1,000 IDs present and do updates only.
    const auto removeAdded = [&] { raw.exec("DELETE FROM posts WHERE ID >= 900000"); };
    {
        // Declared outside the quiet scope so that the report is printed once stdout is back.
        std::pair<double, double> times;
        {
            QuietStdout quiet;
            times = pairedMediansMs(
                heavyRuns,
                [&] {
                    // Waits for each row before sending the next, so this includes a thousand
                    // separate calls. The block after it hands over the same rows in a single one.
                    for (const Sql::Row &row : rows)
                        await(Methods::insertOrUpdate(u"posts"_qs, u"ID"_qs, row));
                },
                [&] { rawInsertOrUpdate(raw.handle(), rows); }, removeAdded);
        }
        report(u"1,000 insertOrUpdate calls (raw: 1 txn)"_qs, times.first, times.second, 2.0);
    }
    {
        std::pair<double, double> times;
        {
            QuietStdout quiet;
            times = pairedMediansMs(
                heavyRuns, [&] { await(Methods::insertOrUpdateRows(u"posts"_qs, u"ID"_qs, rows)); },
                [&] { rawInsertOrUpdate(raw.handle(), rows); }, removeAdded);
        }
        report(u"insertOrUpdateRows(1,000) (raw: 1 txn)"_qs, times.first, times.second, 2.0);
    }
    // Clears the rows left by the last run, so that the copies made for the upgrade do not contain
    // them.
    removeAdded();

    // The upgrade carries into a fresh copy the tenth of the items that it lacks.
    const QString pristine = home + u"/new-template.db"_qs;
    const QString newPath = home + u"/new.db"_qs;
    QFile::copy(contentPath, pristine);
    {
        // The scope closes this connection before the file is copied for the first run.
        RawDb t(pristine);
        t.exec("DELETE FROM posts WHERE ID % 10 = 0");
    }
    const auto freshCopy = [&] {
        // QFile::copy does not overwrite an existing file. Without the removal, later runs would
        // start from an already upgraded database and have nothing to carry over.
        QFile::remove(newPath);
        QFile::copy(pristine, newPath);
    };
    {
        std::pair<double, double> times;
        {
            QuietStdout quiet;
            times = pairedMediansMs(
                std::max(3, heavyRuns / 2), [&] { await(Methods::upgradeDatabase(contentPath, newPath)); },
                [&] { rawUpgrade(contentPath, newPath); }, freshCopy);
        }
        report(u"upgradeDatabase() (raw: 1 txn)"_qs, times.first, times.second, 2.0);
    }
    // Closes the app's databases while main's temporary directory, which holds them, still exists.
    Repo::closeAll();
    return figures;
}
} // namespace

// Returns 1 only when the large database cannot be made; slow figures do not change the exit code.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-bench"));
    QTemporaryDir root;

    // A database ten times the shipped one, made by the same generator.
    const QString bigDir = root.filePath(u"big"_qs);
    QDir().mkpath(bigDir);
    QProcess make;
    make.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The database gets a directory of its own because benchOne is given an asset directory, not a
    // file.
    make.start(generator, {u"--out"_qs, bigDir + u"/ruvo_v3.db"_qs, u"--items"_qs, u"44000"_qs});
    // -1 waits without a time limit. The call also returns false when the generator could not be
    // started, which leads to the same message.
    if (!make.waitForFinished(-1) || make.exitCode() != 0) {
        QTextStream(stdout) << "could not make the large content database" << Qt::endl;
        return 1;
    }

    QTextStream(stdout) << "Times are medians of paired runs (app and raw in alternation)." << Qt::endl;
    const Figures small = benchOne(u"shipped content database, 4,400 items"_qs, QFileInfo(shippedAsset).absolutePath(),
        root.filePath(u"small"_qs), 21, 7);
    // The short operations keep their 21 runs, while the heavy ones drop from 7 to 3, since each
    // has about ten times the items to go through.
    const Figures large
        = benchOne(u"generated content database, 44,000 items"_qs, bigDir, root.filePath(u"large"_qs), 21, 3);

    QTextStream out(stdout);
    out << Qt::endl << "== page reads as the database grows tenfold (target: flat)" << Qt::endl;
    // A ratio near 1 means that the cost does not follow the table's size: 0.50 ms growing to 0.60
    // ms prints 1.20x, whereas a full read of the table would tend towards 10x.
    out << QString::asprintf("getArchive(1, post): %.3f ms -> %.3f ms (%.2fx)", small.archivePage1, large.archivePage1,
        large.archivePage1 / small.archivePage1)
        << Qt::endl;
    out << QString::asprintf("getArchive(0, post): %.3f ms -> %.3f ms (%.2fx)", small.archivePage0, large.archivePage0,
        large.archivePage0 / small.archivePage0)
        << Qt::endl;
    return 0;
}
