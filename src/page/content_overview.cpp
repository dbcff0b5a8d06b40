/*
 * Counts the items of each post type for the start screen, one query after another. The
 * constructor and reload() both start the same detached coroutine, which gathers its results in
 * local variables. The members change together at its end, followed by a single signal, so the
 * earlier rows stay readable while a count runs.
 */
#include "page/content_overview.h"

#include "constants/site.h"
#include "helper/detach.h"
#include "helper/global.h"
#include "repo/repo.h"

#include <QPointer>

ContentOverview::ContentOverview(QObject *parent) : QObject(parent) { reload(); }

QString ContentOverview::total() const { return t_num(m_total); }

void ContentOverview::reload()
{
    m_loading = true;
    Q_EMIT changed();
    detach(_load(), QStringLiteral("counting the items"));
}

QCoro::Task<void> ContentOverview::_load()
{
    QPointer<ContentOverview> self(this); // the screen may close while the counts run
    QVariantList rows;
    qint64 total = 0;
    QString error;
    try {
        Database *db = co_await Repo::dbMain();
        const Site::PostTypeNames types = Site::postTypeNames();
        for (const auto &type : types) {
            const QString &postType = type.first;
            const QString &name = type.second;
            const QVariantList values{postType};
            const auto counted = co_await Repo::queryRowCount(db, QStringLiteral("posts"),
                                                              QStringLiteral("WHERE post_type = ?"), values);
            // A query that yields no number counts as 0, and the type keeps its row.
            const qint64 count = counted.value_or(0);
            QVariantMap row;
            row.insert(QStringLiteral("postType"), postType);
            row.insert(QStringLiteral("name"), name.isEmpty() ? postType : name);
            row.insert(QStringLiteral("count"), t_num(count));
            rows.append(row);
            total += count;
        }
    } catch (...) {
        // Rows counted before a failure are kept, so the total is then their sum.
        error = currentExceptionText();
    }
    if (!self)
        co_return;
    m_rows = std::move(rows);
    m_total = total;
    m_error = std::move(error);
    m_loading = false;
    Q_EMIT changed();
}
