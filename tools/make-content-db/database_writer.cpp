/*
 * Writes the content to a SQLite file by building a temporary database and renaming it once
 * complete. write() removes old files and calls fill(), which creates the tables, inserts posts
 * and users, then adds the indexes. A failing SQL step throws a Failure that write() catches and
 * turns into its returned text. The database connection is registered under a name and must be
 * removed after fill() has returned.
 */
#include "database_writer.h"

#include "content_model.h"
#include "database_schema.h"
#include "timestamps.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A named connection leaves Qt's default one alone. fill() registers the name and write() removes
// it, so both must use the same constant.
const QString connectionName = QStringLiteral("make-content-db");

// A null QString binds as SQL NULL; the export has '' in its text columns.
QVariant text(const QString &value) { return value.isNull() ? QVariant(QString(u""_qs)) : QVariant(value); }

// A missing value becomes a null variant of type int and is stored as NULL, whereas a present 0 is
// stored as 0.
QVariant nullableInt(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

// Thrown by the steps of fill() so that each failure is reported once, with its cause.
struct Failure {
    QString message;
};

void exec(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw Failure{query.lastError().text()};
}

void execPrepared(QSqlQuery &query)
{
    if (!query.exec())
        throw Failure{query.lastError().text()};
}

void prepare(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw Failure{query.lastError().text()};
}

// The site has no trailing slash, so ID 182 gives the site followed by /?p=182.
QString guidOf(const Post &post, const QString &site) { return site + u"/?p="_qs + QString::number(post.id); }

void insertPosts(QSqlDatabase &db, const Content &content, const QString &site)
{
    QSqlQuery query(db);
    prepare(query, uR"(INSERT INTO posts (ID, post_author, post_date, post_date_gmt, post_content,
        post_title, post_excerpt, post_status, comment_status, post_name, post_modified,
        post_modified_gmt, post_parent, guid, menu_order, post_type, comment_count, post_serial,
        post_estimated, thumbnail_url, original_content_link)
        VALUES (?, ?, ?, ?, ?, ?, ?, 'publish', ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?))"_qs);
    for (const Post &p : content.posts) {
        // The order must match the question marks above, since binding is by position. Of the 21
        // columns, post_status and post_parent are literals in the statement, which leaves these
        // 19 values.
        const QVariantList values = {
            p.id,
            p.author,
            Timestamps::format(p.date),
            Timestamps::formatGmt(p.date),
            p.content,
            p.title,
            p.excerpt,
            p.commentStatus,
            p.name,
            Timestamps::format(p.modified),
            Timestamps::formatGmt(p.modified),
            guidOf(p, site),
            p.menuOrder,
            p.type,
            p.commentCount,
            nullableInt(p.serial),
            nullableInt(p.estimated),
            p.thumbnailUrl,
            p.originalContentLink,
        };
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i].typeId() == QMetaType::QString ? text(values[i].toString()) : values[i]);
        execPrepared(query);
    }

    prepare(query, u"INSERT INTO postmeta (meta_id, post_ID, meta_stringyfied) VALUES (?, ?, ?)"_qs);
    for (const Post &p : content.posts) {
        // An item without meta text gets no postmeta row; the text decides this, not metaId.
        if (p.meta.isEmpty())
            continue;
        query.bindValue(0, p.metaId);
        query.bindValue(1, p.id);
        query.bindValue(2, p.meta);
        execPrepared(query);
    }
}

void insertUsers(QSqlDatabase &db, const Content &content)
{
    QSqlQuery query(db);
    prepare(query, uR"(INSERT INTO users (ID, user_login, user_nicename, user_email, user_url,
        user_registered, display_name) VALUES (?, ?, ?, ?, ?, ?, ?))"_qs);
    for (const Writer &w : content.users) {
        const QVariantList values
            = {w.id, w.login, w.nicename, w.email, w.url, Timestamps::formatGmt(w.registered), w.displayName};
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i].typeId() == QMetaType::QString ? text(values[i].toString()) : values[i]);
        execPrepared(query);
    }
}

// The connection and query are locals, so they are destroyed on return and on a throw alike,
// before write() removes the connection.
void fill(const QString &file, const Content &content, const QString &site)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, connectionName);
    db.setDatabaseName(file);
    if (!db.open())
        throw Failure{db.lastError().text()};
    QSqlQuery query(db);
    // The file is thrown away on any failure, so durability during the build buys nothing.
    exec(query, u"PRAGMA synchronous = OFF"_qs);
    exec(query, u"PRAGMA journal_mode = MEMORY"_qs);
    if (!db.transaction())
        throw Failure{db.lastError().text()};
    for (const QString &sql : DatabaseSchema::tables())
        exec(query, sql);
    insertPosts(db, content, site);
    insertUsers(db, content);
    for (const QString &sql : DatabaseSchema::indexes())
        exec(query, sql);
    if (!db.commit())
        throw Failure{db.lastError().text()};
    // SQLite cannot run VACUUM inside a transaction, so it follows the commit.
    exec(query, u"VACUUM"_qs);
    // Ends the last statement so that nothing holds the database open when it closes.
    query.finish();
    db.close();
}

} // namespace

QString DatabaseWriter::write(const Content &content, const QString &siteBaseUrl, const QString &path)
{
    const QString temporary = path + u".tmp"_qs;
    // The target goes too, because QFile::rename does not overwrite; an earlier file there is
    // therefore gone even if the build fails. A leftover temporary file would already contain the
    // tables, and SQLite could apply a leftover journal to the new file.
    for (const QString &stale : {path, temporary, temporary + u"-journal"_qs}) {
        if (QFile::exists(stale) && !QFile::remove(stale))
            return u"cannot remove %1"_qs.arg(stale);
    }
    QString error;
    try {
        fill(temporary, content, siteBaseUrl);
    } catch (const Failure &failure) {
        error = failure.message;
    }
    // Runs after success and failure alike, once fill()'s objects are gone; Qt warns if a
    // connection is removed while in use.
    QSqlDatabase::removeDatabase(connectionName);
    if (error.isEmpty() && !QFile::rename(temporary, path))
        error = u"cannot rename %1 to %2"_qs.arg(temporary, path);
    if (!error.isEmpty()) {
        QFile::remove(temporary);
        QFile::remove(temporary + u"-journal"_qs);
        // simplified() folds line breaks in the database's message into spaces, keeping the error
        // on one line.
        return u"cannot write %1: %2"_qs.arg(path, error.simplified());
    }
    return {};
}
