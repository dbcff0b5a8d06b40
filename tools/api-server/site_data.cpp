/*
 * Reads the site's posts, authors and metadata out of SQLite and hands them over as JSON. The
 * constructor opens and probes the file, and isOpen() should be checked before the query methods
 * are used. They share one connection, and single rows go through firstRow(), which gives an
 * object keyed by column name.
 */
#include "site_data.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
QJsonObject rowObject(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QJsonObject row;
    for (int i = 0; i < record.count(); ++i) {
        const QVariant v = query.value(i);
        row.insert(record.fieldName(i), v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(v));
    }
    return row;
}

// The statement needs exactly one placeholder. A failed statement and a missing row both give
// nullopt, so callers cannot tell them apart.
std::optional<QJsonObject> firstRow(const QSqlDatabase &db, const QString &statement, const QVariant &value)
{
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return rowObject(query);
}
} // namespace

SiteData::SiteData(const QString &path)
{
    // The connection name is fixed, so only one SiteData may exist at a time; a second would
    // replace the first one's connection.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("site"));
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_open = m_db.open();
    QSqlQuery probe(m_db);
    // SQLite can open a file without reading it, so this query is what finds a file that is no
    // database or has no posts table.
    if (m_open && !probe.exec(QStringLiteral("SELECT count(*) FROM posts"))) {
        m_open = false;
        m_error = probe.lastError().text();
    } else if (!m_open) {
        m_error = m_db.lastError().text();
    }
}

SiteData::~SiteData()
{
    m_db.close();
    // removeDatabase() needs every handle to the connection gone, so the member is emptied first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("site"));
}

QJsonArray SiteData::updateDates() const
{
    QJsonArray dates;
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("SELECT ID, post_modified FROM posts ORDER BY ID"));
    while (query.next())
        dates.append(QJsonObject{
            {QStringLiteral("i"), query.value(0).toLongLong()}, {QStringLiteral("p"), query.value(1).toString()}});
    return dates;
}

QJsonArray SiteData::posts(const QList<qint64> &ids) const
{
    QJsonArray answer;
    for (const qint64 id : ids) {
        // Unknown ids are skipped and repeated ones answered again: {5, 9, 5} without a row 9
        // gives two elements.
        const auto post = firstRow(m_db, QStringLiteral("SELECT * FROM posts WHERE ID = ?"), id);
        if (!post)
            continue;
        const qint64 authorId = post->value(QStringLiteral("post_author")).toInteger();
        QJsonObject element{{QStringLiteral("post"), *post}};
        // A real site answers with its placeholder writer when the writer's row is gone.
        const auto author = firstRow(m_db, QStringLiteral("SELECT * FROM users WHERE ID = ?"), authorId);
        element.insert(QStringLiteral("author"),
            author.value_or(QJsonObject{{QStringLiteral("ID"), authorId},
                {QStringLiteral("display_name"), QStringLiteral("not-found")},
                {QStringLiteral("user_nicename"), QStringLiteral("not-found")}}));
        if (const auto meta = firstRow(m_db, QStringLiteral("SELECT * FROM postmeta WHERE post_ID = ?"), id))
            element.insert(QStringLiteral("post_meta"), *meta);
        answer.append(element);
    }
    return answer;
}

QString SiteData::title(qint64 id) const
{
    const auto post = firstRow(m_db, QStringLiteral("SELECT post_title FROM posts WHERE ID = ?"), id);
    // A NULL title is JSON null in the row and also comes out as an empty string.
    return post ? post->value(QStringLiteral("post_title")).toString() : QString();
}
