/*
 * Loads the episodes of one series and keeps them once they arrive. `setPost`, `componentComplete`
 * and `retry` lead to `loadIfAbsent`, which starts a load only while there is a post and no
 * archive; `m_latest` runs it and its callbacks fill `m_archive` or `m_error`.
 */
#include "page/page_single_series_state.h"

#include "base/detach.h"
#include "catalogue/methods.h"

PageSingleSeriesState::PageSingleSeriesState(QObject *parent)
    : QObject(parent), m_latest(this, {}, [this](const QString &error) { setError(error); })
{
}

QVariant PageSingleSeriesState::post() const { return m_post ? QVariant::fromValue(*m_post) : QVariant(); }

void PageSingleSeriesState::setPost(const QVariant &post)
{
    if (!post.canConvert<Post>())
        return;
    m_post = post.value<Post>();
    Q_EMIT postChanged();
    // While the component is still being built, the load is left to `componentComplete`, so the
    // first post is not asked for twice.
    if (m_complete)
        loadIfAbsent();
}

QString PageSingleSeriesState::heading() const { return u"সিরিজ: "_qs + (m_post ? m_post->postTitle : QString()); }

QCoro::Task<void> PageSingleSeriesState::_loadAsync(QString slug)
{
    auto load = [slug]() { return Methods::getEpisodes(slug); };
    // Named, not made inside the co_await: GCC 12 destroys such temporaries twice.
    auto apply = [this](Archive archive) {
        m_archive = std::move(archive);
        Q_EMIT archiveChanged();
    };
    co_await m_latest.run(std::move(load), std::move(apply));
}

void PageSingleSeriesState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void PageSingleSeriesState::retry() { loadIfAbsent(); }

void PageSingleSeriesState::_load(const QString &slug)
{
    detach(_loadAsync(slug), QStringLiteral("loading the episodes of ") + slug);
}

void PageSingleSeriesState::componentComplete()
{
    m_complete = true;
    loadIfAbsent();
}

void PageSingleSeriesState::loadIfAbsent()
{
    // A failure leaves `m_archive` empty, which is what lets `retry` through; after a success the
    // same call does nothing.
    if (!m_archive && m_post)
        _load(m_post->postName);
}
