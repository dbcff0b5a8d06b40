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
    connect(ThemeProvider::instance(), &ThemeProvider::isLoadedChanged, this, &MyHomePageState::maybeLoadFirstPage);
}

namespace {
// One page, or the failure of its query.
QCoro::Task<std::optional<Archive>> fetch(int page, QString postType, std::exception_ptr *failure)
{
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
    m_lastRequest = {page, postType, fallbackPage};
    if (withLoading) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    int shown = page;
    std::exception_ptr failure;
    std::optional<Archive> archive = co_await fetch(shown, postType, &failure);
    if (!archive && fallbackPage) {
        logFailure(
            lcPage(), exceptionText(failure), u"loading page %1; page %2 instead"_qs.arg(page).arg(*fallbackPage));
        shown = *fallbackPage;
        failure = nullptr;
        std::optional<Archive> fallback = co_await fetch(shown, postType, &failure);
        archive = std::move(fallback);
    }
    if (!self)
        co_return;
    if (!archive) {
        m_error = exceptionText(failure);
        Q_EMIT changed();
        std::rethrow_exception(failure);
    }
    const QString name = Site::postTypeName(postType);
    m_loading = false;
    m_error.clear();
    m_archive = std::move(*archive);
    m_title = shown == 0 ? name : u"পৃষ্ঠা "_qs + t_num(qint64(shown)) + QStringLiteral(", ") + name;
    Q_EMIT changed();
}

QCoro::Task<void> MyHomePageState::_loadFirstPageAsync(QString postType, bool withLoading)
{
    const bool shuffled = ThemeProvider::instance()->isShufflePageFirst();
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
    m_title = Site::postTypeName(postType);
    Q_EMIT changed();
}

void MyHomePageState::maybeLoadFirstPage()
{
    if (m_firstPageRequested || !ThemeProvider::instance()->isLoaded())
        return;
    m_firstPageRequested = true;
    _loadFirstPage(QStringLiteral("post"), false);
    Q_EMIT changed();
}
