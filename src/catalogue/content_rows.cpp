/*
 * Runs statements on the content database and turns their rows into records. Queries, column names
 * and writers are kept between calls, keyed by statement text or writer id. Each reader goes
 * through run, copies what it needs and then finishes the query, so no result stays open when post
 * looks up a writer.
 */
#include "catalogue/content_rows.h"

#include "storage/row_reader.h"

QSqlQuery &ContentRows::run(const QString &statement, const QVariantList &values)
{
    QSqlQuery &query = m_statements.get(statement);
    // The query may have been used before, so its old result is released before new values are
    // bound by position, from 0.
    query.finish();
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    Sql::execute(query);
    return query;
}

const QStringList &ContentRows::namesOf(const QString &statement, const QSqlQuery &query)
{
    // Column names are read once per statement text and reused for its later rows.
    auto found = m_names.find(statement);
    if (found == m_names.end())
        found = m_names.insert(statement, Sql::fieldNames(query));
    return *found;
}

QList<Sql::Row> ContentRows::select(const QString &statement, const QVariantList &values)
{
    QSqlQuery &query = run(statement, values);
    const QStringList &names = namesOf(statement, query);
    QList<Sql::Row> rows;
    while (query.next())
        rows.append(Sql::rowOf(query, names));
    query.finish();
    return rows;
}

std::optional<Sql::Row> ContentRows::selectOne(const QString &statement, const QVariantList &values)
{
    QSqlQuery &query = run(statement, values);
    std::optional<Sql::Row> row;
    if (query.next())
        row = Sql::rowOf(query, namesOf(statement, query));
    query.finish();
    return row;
}

qint64 ContentRows::count(const QString &statement, const QVariantList &values)
{
    QSqlQuery &query = run(statement, values);
    // No row counts as 0, and so does a NULL in the first column.
    const qint64 n = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return n;
}

Author ContentRows::author(qint64 id)
{
    if (const auto known = m_authors.constFind(id); known != m_authors.constEnd())
        return *known;
    const auto row = selectOne(QStringLiteral(R"(SELECT * FROM "users" WHERE "ID" = ? LIMIT 1)"), {id});
    Author author = row ? Author::fromMap(*row) : Author::unknown(id);
    // Unknown writers are kept too, so a missing id is queried only once; later changes to a kept
    // writer's row don't show here.
    m_authors.insert(id, author);
    return author;
}

Post ContentRows::post(const Sql::Row &row)
{
    return Post::fromRow(row, author(RowReader::integer(row, QStringLiteral("post_author"))));
}

QList<Post> ContentRows::posts(const QList<Sql::Row> &rows)
{
    QList<Post> list;
    list.reserve(rows.size());
    for (const Sql::Row &row : rows)
        list.append(post(row));
    return list;
}
