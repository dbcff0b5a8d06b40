#pragma once

#include "await.h"
#include "catalogue/methods.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QCoroTask>

// The id of the shipped item with the longest body, the reader's hardest case.
inline QCoro::Task<qint64> longestItemId()
{
    Database *db = co_await Repo::dbMain();
    auto query = [](QSqlDatabase &sql) {
        const auto row
            = Sql::selectOne(sql, QStringLiteral("SELECT ID FROM posts ORDER BY length(post_content) DESC LIMIT 1"));
        return row ? row->value(QStringLiteral("ID")).toLongLong() : qint64(0);
    };
    const qint64 id = co_await db->run(std::move(query));
    co_return id;
}

// The shipped item with the longest body, whole; a bench has nothing to measure without it.
inline Post longestItem()
{
    const std::optional<Post> post = await(Methods::getSingleByID(await(longestItemId())));
    if (!post)
        qFatal("no item");
    return *post;
}
