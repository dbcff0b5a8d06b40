/*
 * Supplies the shuffled order of a page of posts, as a list of serials and a matching CASE
 * expression. postSerials takes a stored page out of `randoms`; when there is none it starts
 * storing a whole new run in the background and answers at once with independently drawn serials.
 * fromSerials writes both texts of a page, and isWellFormed checks a page by writing it again and
 * comparing. The generators come from newGenerator, so the test seed governs quick pages and runs
 * alike.
 */
#include "catalogue/random.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "catalogue/archive.h"
#include "catalogue/methods.h"
#include "storage/repo.h"
#include "storage/row_reader.h"
#include "storage/sql.h"

#include <QDateTime>
#include <QRandomGenerator64>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <random>

namespace {
std::atomic<bool> s_fixedSeed = false;
std::atomic<quint64> s_seed = 0;

// A new generator for each run and each quick page, seeded with the time in milliseconds.
QRandomGenerator64 newGenerator()
{
    // With a fixed seed each call starts the same sequence over, so repeated quick pages of one
    // total are identical.
    const quint64 seed = s_fixedSeed ? s_seed.load() : quint64(QDateTime::currentMSecsSinceEpoch());
    return QRandomGenerator64(seed);
}
} // namespace

xRandom xRandom::fromMap(const Sql::Row &row)
{
    xRandom r;
    r.ID = RowReader::integer(row, QStringLiteral("id"));
    r.random = RowReader::text(row, QStringLiteral("random"));
    r.orderBy = RowReader::text(row, QStringLiteral("order_by"));
    return r;
}

xRandom xRandom::fromSerials(const QList<qint64> &serials, qint64 id)
{
    xRandom r;
    r.ID = id;
    QStringList numbers;
    r.orderBy = QStringLiteral("CASE post_serial");
    for (qsizetype i = 0; i < serials.size(); ++i) {
        numbers.append(QString::number(serials[i]));
        // A repeated serial gets two branches, and SQL takes the first that fits: for 7, 7, 3 the
        // post 7 sorts at 0 and 3 at 2.
        r.orderBy += QStringLiteral(" WHEN %1 THEN %2").arg(serials[i]).arg(i);
    }
    r.random = numbers.join(QStringLiteral(", "));
    return r;
}

std::optional<QList<qint64>> xRandom::serials() const
{
    QList<qint64> list;
    if (random.isEmpty())
        return list;
    for (const QString &part : random.split(QStringLiteral(", "))) {
        // Eighteen digits always fit a qint64, so toLongLong below cannot overflow. A sign, an
        // empty part or a non-ASCII digit makes the whole list absent.
        bool ok = part.size() <= 18 && !part.isEmpty();
        for (const QChar c : part)
            ok = ok && c >= u'0' && c <= u'9';
        if (!ok)
            return std::nullopt;
        list.append(part.toLongLong());
    }
    return list;
}

bool xRandom::isWellFormed() const
{
    // An empty list is refused because a CASE without a WHEN is not valid SQL. Leading zeros pass
    // serials() but fail the comparison: "007" is rewritten as "7".
    const auto list = serials();
    if (!list || list->isEmpty())
        return false;
    const xRandom rewritten = fromSerials(*list, ID);
    return rewritten.random == random && rewritten.orderBy == orderBy;
}

QCoro::Task<xRandom> xRandom::postSerials(QString postType, qint64 totalPosts)
{
    Database *db = co_await Repo::dbBookmark();
    // The oldest stored page of this type is used once: it is taken and deleted in one job.
    // A failed deletion is only printed; the page is shown all the same.
    auto take = [postType](QSqlDatabase &sql) -> std::optional<Sql::Row> {
        auto row = Sql::selectOne(sql, QStringLiteral("SELECT * FROM randoms WHERE post_type = ? LIMIT 1"), {postType});
        if (row) {
            // Caught inside the job so that the row already read is still returned; the page then
            // stays in the table and can be taken again.
            try {
                Sql::exec(sql, QStringLiteral("DELETE FROM randoms WHERE id = ?"), {row->value(QStringLiteral("id"))});
            } catch (...) {
                logFailure(lcCatalogue(), u"deleting a used shuffled page");
            }
        }
        return row;
    };
    const std::optional<Sql::Row> stored = co_await db->run(std::move(take));
    if (stored)
        co_return fromMap(*stored);

    // Detached, so the caller gets its quick page without waiting for the run to be stored.
    detach(_insertNewRandomPostSerials(postType, totalPosts), QStringLiteral("storing a shuffled run"));
    co_return fromSerials(_quickPostSerials(totalPosts));
}

QList<qint64> xRandom::_quickPostSerials(qint64 totalPosts)
{
    QRandomGenerator64 generator = newGenerator();
    QList<qint64> serials;
    // The distribution needs its upper bound to be no less than 1; a total of 0 would break that
    // without the max.
    std::uniform_int_distribution<qint64> draw(1, std::max<qint64>(totalPosts, 1));
    for (int i = 0; i < Archive::PAGE_SIZE; ++i)
        serials.append(draw(generator));
    return serials;
}

QCoro::Task<void> xRandom::_insertNewRandomPostSerials(QString postType, qint64 totalPosts)
{
    Database *db = co_await Repo::dbBookmark();
    QList<qint64> run;
    for (qint64 serial = 1; serial <= totalPosts; ++serial)
        run.append(serial);
    std::shuffle(run.begin(), run.end(), newGenerator());

    QList<xRandom> pages;
    // Only full pages are cut: with nine to a page, 20 items give pages starting at 0 and 9, and
    // the last two shuffled serials are dropped. Serials within a run are distinct, so its pages
    // share no item.
    for (qsizetype start = 0; start + Archive::PAGE_SIZE <= run.size(); start += Archive::PAGE_SIZE)
        pages.append(fromSerials(run.mid(start, Archive::PAGE_SIZE)));
    if (pages.isEmpty())
        co_return; // fewer than nine items: the leftovers are dropped, nothing is stored

    // One transaction for the whole run; pages stored before a failure stay usable.
    auto store = [postType, pages](QSqlDatabase &sql) {
        // Prepared once and bound anew for each page. The page's ID is not written, as these pages
        // still carry QUICK_PAGE_ID.
        QSqlQuery insert
            = Sql::prepare(sql, QStringLiteral("INSERT INTO randoms (post_type, random, order_by) VALUES (?, ?, ?)"));
        Sql::inTransactionKeepingWritten(sql, [&] {
            for (const xRandom &page : pages) {
                insert.bindValue(0, postType);
                insert.bindValue(1, page.random);
                insert.bindValue(2, page.orderBy);
                Sql::execute(insert);
            }
        });
    };
    co_await db->run(std::move(store));
}

void xRandom::setSeedForTesting(std::optional<quint64> seed)
{
    // The seed is stored before the flag, since newGenerator reads the flag first and then the
    // seed.
    s_seed = seed.value_or(0);
    s_fixedSeed = seed.has_value();
}
