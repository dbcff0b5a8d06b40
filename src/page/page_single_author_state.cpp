/*
 * Shows one writer's archive a page at a time. The writer waits in `m_pending` until the component
 * is complete; `start` then copies it to `m_author` and loads page 1, and later writers are
 * ignored. Page loads run through `m_latest`, which either stores the archive and builds the title
 * or reports to `setError`.
 */
#include "page/page_single_author_state.h"

#include "base/detach.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"

PageSingleAuthorState::PageSingleAuthorState(QObject *parent)
    : QObject(parent), m_archive(Archive::dummy()),
      m_latest(this, {}, [this](const QString &error) { setError(error); })
{
}

QVariant PageSingleAuthorState::author() const
{
    const std::optional<Author> &a = m_author ? m_author : m_pending;
    return a ? QVariant::fromValue(*a) : QVariant();
}

void PageSingleAuthorState::setAuthor(const QVariant &author)
{
    if (m_author || !author.canConvert<Author>())
        return; // the argument is read once
    m_pending = author.value<Author>();
    Q_EMIT authorChanged();
    // Before completion, `componentComplete` does the starting; a writer that arrives after it has
    // to be started from here.
    if (m_complete)
        start();
}

QCoro::Task<void> PageSingleAuthorState::_loadAsync(int page)
{
    if (!m_author)
        co_return;
    // Noted before the request goes out, so that `retry` asks for the page that failed and not the
    // one on show.
    m_page = page;
    const Author author = *m_author;
    auto load = [page, author]() { return Methods::getArchive(page, std::nullopt, author); };
    // Named, not made inside the co_await: GCC 12 destroys such temporaries twice.
    auto apply = [this, page, author](Archive archive) {
        m_archive = std::move(archive);
        // The name in the answer wins over the one from the route. Page 2 gives "পৃষ্ঠা ২, লেখক -
        // " and the name; page 1 has no page prefix.
        const QString name = m_archive.author ? m_archive.author->displayName : author.displayName;
        const QString prefix = page <= 1 ? QString() : u"পৃষ্ঠা "_qs + t_num(qint64(page)) + u", "_qs;
        m_title = prefix + u"লেখক - "_qs + name;
        Q_EMIT archiveChanged();
        Q_EMIT titleChanged();
    };
    co_await m_latest.run(std::move(load), std::move(apply));
}

void PageSingleAuthorState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void PageSingleAuthorState::retry() { _load(m_page); }

void PageSingleAuthorState::_load(int page)
{
    detach(_loadAsync(page), QStringLiteral("loading page ") + QString::number(page) + QStringLiteral(" of a writer"));
}

void PageSingleAuthorState::start()
{
    if (m_author || !m_pending)
        return;
    m_author = m_pending;
    // The bare name stands in until the first page arrives and sets the full title.
    m_title = m_author->displayName;
    Q_EMIT titleChanged();
    _load(1);
}
