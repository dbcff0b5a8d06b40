/*
 * A single-row lookup in users supplies the writer, and a missing row becomes a placeholder Author
 * instead of an error.
 */
#include "catalogue/methods.h"

#include "storage/repo.h"

QCoro::Task<Author> Methods::getAuthor(qint64 id)
{
    Database *db = co_await Repo::dbMain();
    const auto row = co_await Repo::querySingle(db, QStringLiteral("users"), QStringLiteral("ID"), id);
    co_return row ? Author::fromMap(*row) : Author::unknown(id);
}
