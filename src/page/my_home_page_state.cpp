#include "page/my_home_page_state.h"

#include "base/detach.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "constants/site.h"
#include "provider/theme_provider.h"

#include <QPointer>

MyHomePageState::MyHomePageState(QObject *parent) : QObject(parent), m_title(u"মুলপাতা"_qs), m_archive(Archive::dummy())
{
    connect(ThemeProvider::instance(), &ThemeProvider::isLoadedChanged, this, &MyHomePageState::maybeLoadFirstPage);
}

QCoro::Task<void> MyHomePageState::_loadAsync(int page, QString postType, bool withLoading)
{
    QPointer<MyHomePageState> self(this); // the screen may close while the page loads
    if (withLoading) {
        m_loading = true;
        Q_EMIT changed();
    }
    Archive archive = co_await Methods::getArchive(page, postType);
    if (!self)
        co_return;
    const QString name = Site::postTypeName(postType);
    m_loading = false;
    m_archive = std::move(archive);
    m_title = page == 0 ? name : u"পৃষ্ঠা "_qs + t_num(qint64(page)) + QStringLiteral(", ") + name;
    Q_EMIT changed();
}

QCoro::Task<void> MyHomePageState::_loadFirstPageAsync(QString postType, bool withLoading)
{
    const int page = ThemeProvider::instance()->isShufflePageFirst() ? 0 : 1;
    co_await _loadAsync(page, postType, withLoading);
}

void MyHomePageState::_load(int page, const QString &postType, bool withLoading)
{
    detach(_loadAsync(page, postType, withLoading), QStringLiteral("loading the home page"));
}

void MyHomePageState::_loadFirstPage(const QString &postType, bool withLoading)
{
    detach(_loadFirstPageAsync(postType, withLoading), QStringLiteral("loading the home page"));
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
