#include "page/page_search_state.h"

#include "base/detach.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "catalogue/search_index.h"
#include "constants/os.h"

#include <QPointer>

namespace {
const QString searchTitle = QStringLiteral("Search");
} // namespace

PageSearchState::PageSearchState(QObject *parent)
    : QObject(parent), m_searchData(SearchData::dummy()), m_title(searchTitle),
      m_typing(OS::isDesktop(), [this](const QString &text) { _search(text, 1); }),
      m_latest(this, [this](bool on) { setLoading(on); })
{
}

QString PageSearchState::_resultTitle() const
{
    if (m_searchData.searchTxt.isEmpty())
        return {};
    return u'\'' + m_searchData.searchTxt + u"' - সর্বমোট "_qs + t_num(m_searchData.archive.totalPosts)
        + u"টি কনটেন্ট পাওয়া গিয়েছে"_qs;
}

QString PageSearchState::notice() const
{
    if (!m_searchData.titlesOnly)
        return {};
    return u"এখন শুধু শিরোনামে খোঁজা হলো; পুরো লেখায় খোঁজার ফল একটু পরে আসবে।"_qs;
}

void PageSearchState::setSearchWhileTyping(bool on)
{
    if (m_typing.setOn(on))
        Q_EMIT searchWhileTypingChanged();
}

QCoro::Task<void> PageSearchState::_searchAsync(QString text, int page)
{
    // White space around the term is not part of it; a term of white space alone is empty.
    const QString term = text.trimmed();
    if (term.isEmpty()) {
        ++m_requests;
        m_latest.supersede();
        m_searchData = SearchData::dummy();
        Q_EMIT searchDataChanged();
        setTitle(searchTitle);
        co_return;
    }
    QPointer<PageSearchState> self(this); // the screen may close while the search runs
    const quint64 request = ++m_requests;
    // The page is shown as soon as it comes, the loading flag still on; the count follows.
    auto search = [self, term, page, request]() -> QCoro::Task<SearchData> {
        if (self)
            Q_EMIT self->searchStarted(term, page);
        if (SearchIndex::isPreparing()) {
            // Until the index can answer, a full answer reads every item's text: titles first.
            const SearchData titles = co_await Methods::searchTitles(term, page);
            if (!self || self->m_requests != request)
                co_return titles; // dropped as stale
            self->show(titles, page);
            const SearchData full = co_await Methods::search(term, page);
            co_return full;
        }
        const SearchData found = co_await Methods::searchPage(term, page);
        if (!found.counting)
            co_return found;
        if (!self || self->m_requests != request)
            co_return found; // dropped as stale
        self->show(found, page);
        const qint64 total = co_await Methods::searchCount(term);
        co_return found.counted(total);
    };
    // Named, not made inside the co_await: GCC 12 destroys such temporaries twice.
    auto apply = [this, page](SearchData found) { show(std::move(found), page); };
    co_await m_latest.run(std::move(search), std::move(apply));
}

void PageSearchState::show(SearchData found, int page)
{
    m_searchData = std::move(found);
    Q_EMIT searchDataChanged();
    setTitle(page < 2 ? searchTitle : u"পৃষ্ঠা "_qs + t_num(qint64(page)) + u" - "_qs + searchTitle);
}

void PageSearchState::_search(const QString &text, int page)
{
    detach(_searchAsync(text, page), QStringLiteral("searching"));
}

void PageSearchState::textEdited(const QString &text) { m_typing.edited(text); }

void PageSearchState::submitted(const QString &text)
{
    // A typing search still waiting would otherwise run after the submit and repeat it.
    m_typing.cancel();
    _search(text, 1);
}

// After a clearing the term is empty, so this ends in the clearing branch again whatever the page.
void PageSearchState::choosePage(int page) { _search(m_searchData.searchTxt, page); }

void PageSearchState::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void PageSearchState::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}
