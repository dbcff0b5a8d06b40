/*
 * Loads one archive page at a time for the home screen and publishes it with its title, loading
 * flag and error through change signals. Taps, retries and the first automatic load all end in
 * _loadAsync, which remembers the request, awaits the query, tries a fallback page if one was
 * given, and only then touches the shown state. The void methods start that coroutine detached, so
 * their callers return before the answer arrives.
 */
#include "page/my_home_page_state.h"

#include "base/detach.h"
#include "base/log.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "constants/site.h"
#include "provider/theme_provider.h"

#include <QPointer>

MyHomePageState::MyHomePageState(QObject *parent) : QObject(parent), m_title(u"মুলপাতা"_qs), m_archive(Archive::dummy())
{
    // componentComplete() makes the same call, so it does not matter whether the provider or the
    // QML object is ready first.
    connect(ThemeProvider::instance(), &ThemeProvider::isLoadedChanged, this, &MyHomePageState::maybeLoadFirstPage);
}

namespace {
// One page, or the failure of its query.
QCoro::Task<std::optional<Archive>> fetch(int page, QString postType, std::exception_ptr *failure)
{
    // The exception goes out through the pointer because C++ allows no co_await inside a catch
    // block, and the caller has to await the fallback page after a failure.
    try {
        Archive archive = co_await Methods::getArchive(page, postType);
        co_return archive;
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return std::nullopt;
}
} // namespace

QCoro::Task<void> MyHomePageState::_loadAsync(
    int page, QString postType, bool withLoading, std::optional<int> fallbackPage)
{
    QPointer<MyHomePageState> self(this); // the screen may close while the page loads
    // Stored before the first await, so that retry() can repeat a request that fails, fallback
    // included.
    m_lastRequest = {page, postType, fallbackPage};
    if (withLoading) {
        setLoading(true);
        setError({});
    }
    int shown = page;
    std::exception_ptr failure;
    std::optional<Archive> archive = co_await fetch(shown, postType, &failure);
    if (!archive && fallbackPage) {
        logFailure(
            lcPage(), exceptionText(failure), u"loading page %1; page %2 instead"_qs.arg(page).arg(*fallbackPage));
        // The title below must name the page really shown, not the one asked for.
        shown = *fallbackPage;
        failure = nullptr;
        std::optional<Archive> fallback = co_await fetch(shown, postType, &failure);
        archive = std::move(fallback);
    }
    if (!self)
        co_return;
    if (!archive) {
        setError(exceptionText(failure));
        std::rethrow_exception(failure);
    }
    const QString name = Site::postTypeName(postType);
    m_archive = std::move(*archive);
    Q_EMIT archiveChanged();
    // Page 0 is titled with the name alone; page 3 gets the page word, the number 3, a comma and
    // the name.
    setTitle(shown == 0 ? name : u"পৃষ্ঠা "_qs + t_num(qint64(shown)) + QStringLiteral(", ") + name);
    setError({});
    setLoading(false);
}

void MyHomePageState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void MyHomePageState::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void MyHomePageState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

QCoro::Task<void> MyHomePageState::_loadFirstPageAsync(QString postType, bool withLoading)
{
    const bool shuffled = ThemeProvider::instance()->isShufflePageFirst();
    // Only the shuffled start has a second choice: page 0 falls back to 1, while a failing page 1
    // is reported at once.
    co_await _loadAsync(shuffled ? 0 : 1, postType, withLoading, shuffled ? std::optional(1) : std::nullopt);
}

void MyHomePageState::_load(int page, const QString &postType, bool withLoading)
{
    detach(_loadAsync(page, postType, withLoading), QStringLiteral("loading the home page"));
}

void MyHomePageState::_loadFirstPage(const QString &postType, bool withLoading)
{
    detach(_loadFirstPageAsync(postType, withLoading), QStringLiteral("loading the home page"));
}

void MyHomePageState::retry()
{
    const Request last = m_lastRequest;
    detach(_loadAsync(last.page, last.postType, true, last.fallbackPage), QStringLiteral("loading the home page"));
}

void MyHomePageState::onArchiveTap(const QString &postType)
{
    _loadFirstPage(postType, true);
    setTitle(Site::postTypeName(postType));
}

void MyHomePageState::maybeLoadFirstPage()
{
    if (m_firstPageRequested || !ThemeProvider::instance()->isLoaded())
        return;
    // Set before the signal and the load, so a repeated provider signal finds it true and starts
    // no second load.
    m_firstPageRequested = true;
    Q_EMIT firstPageRequestedChanged();
    // No loading request is needed here, as the flag starts out true and the first success clears
    // it.
    _loadFirstPage(QStringLiteral("post"), false);
}
