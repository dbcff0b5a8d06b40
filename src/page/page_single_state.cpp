/*
 * Holds the item on show and fills in the parts that take time: its body split into blocks, and
 * its two neighbours. setPost() drops what belonged to the earlier item and starts the split
 * itself, but the neighbour queries run only when loadNeighbours() or one of the loaders is
 * called. Answers may arrive after the item has changed or the reader has closed, so each
 * coroutine checks both before it stores anything. The remaining methods copy, download or save
 * the current item and depend on neither the blocks nor the neighbours.
 */
#include "page/page_single_state.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/toast.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "components/post_pdf.h"
#include "constants/site.h"
#include "page/page_bookmarks_state.h"
#include "provider/theme_provider.h"
#include "shell/util.h"
#include "sync/net.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

PageSingleState::PageSingleState(QObject *parent) : QObject(parent) { }

QVariant PageSingleState::post() const { return m_post ? QVariant::fromValue(*m_post) : QVariant(); }

void PageSingleState::setPost(const QVariant &post)
{
    // The type must be exactly Post; no conversion is tried, and any other value counts as no
    // item.
    setPost(post.metaType() == QMetaType::fromType<Post>() ? std::optional<Post>(post.value<Post>()) : std::nullopt);
}

void PageSingleState::setPost(const std::optional<Post> &post)
{
    // Setting an equal item again keeps the blocks and neighbours already there and starts no new
    // split.
    if (post == m_post)
        return;
    m_post = post;
    ++m_generation;
    m_blocks.clear();
    // Without an item there is no body to wait for, so it counts as ready at once.
    m_bodyReady = !m_post;
    Q_EMIT postChanged();
    Q_EMIT blocksChanged();
    if (m_post)
        detach(loadBlocksAsync(), QStringLiteral("splitting the body of item ") + QString::number(m_post->ID));
    // Neighbours of the item shown before are not this one's.
    if (m_prev || m_prevKnown) {
        m_prev.reset();
        m_prevKnown = false;
        Q_EMIT prevChanged();
    }
    if (m_next || m_nextKnown) {
        m_next.reset();
        m_nextKnown = false;
        Q_EMIT nextChanged();
    }
}

QCoro::Task<void> PageSingleState::loadBlocksAsync()
{
    if (!m_post)
        co_return;
    QPointer<PageSingleState> self(this);
    // Remembered before the wait. If item A is generation 1 and B replaces it as generation 2, A's
    // late blocks find 1 != 2 and are dropped. Going back to A makes generation 3, so A's first
    // split is dropped even then.
    const quint64 generation = m_generation;
    // Parsing a large or deeply nested body takes time: never on the interface thread.
    const QList<HtmlBlock> blocks = co_await QtConcurrent::run(&HtmlBlocks::split, m_post->postContent);
    if (!self || generation != m_generation)
        co_return;
    m_blocks = blocks;
    m_bodyReady = true;
    Q_EMIT blocksChanged();
}

QString PageSingleState::serialLine() const
{
    // An item without a serial gets no line; neither does one whose type the site configuration
    // does not list, or any item while there is no configuration.
    if (!m_post || !m_post->postSerial)
        return {};
    const auto config = Site::configs();
    if (!config || !config->showPostSerials.contains(m_post->postType))
        return {};
    return Site::postTypeName(m_post->postType) + QStringLiteral(" ") + t_num(*m_post->postSerial);
}

QString PageSingleState::pdfUrl() const { return m_post ? Net::pdfUrl(m_post->ID) : QString(); }

void PageSingleState::loadNeighbours()
{
    // Two separate tasks, so a slow or failed query on one side does not hold up the other.
    detach(loadPrevAsync(), QStringLiteral("loading the previous item"));
    detach(loadNextAsync(), QStringLiteral("loading the next item"));
}

QCoro::Task<void> PageSingleState::loadPrevAsync() { return loadNeighbourAsync(false); }

QCoro::Task<void> PageSingleState::loadNextAsync() { return loadNeighbourAsync(true); }

QCoro::Task<void> PageSingleState::loadNeighbourAsync(bool isNext)
{
    QPointer<PageSingleState> self(this); // the reader may close while the query runs
    if (!m_post)
        co_return;
    // A copy, because m_post may be replaced during the query; it also serves afterwards to tell
    // whether the answer still fits.
    const Post asked = *m_post;
    // A null name is passed as absent, while an empty but non-null one is passed on as a name.
    const std::optional<QString> name = asked.postName.isNull() ? std::nullopt : std::optional<QString>(asked.postName);
    std::optional<Post> found;
    try {
        auto query = isNext ? Methods::nextPost(asked.postSerial, asked.postType, name)
                            : Methods::prevPost(asked.postSerial, asked.postType, name);
        found = co_await std::move(query);
    } catch (...) {
        // A failed query shows no card, like one that finds nothing.
        logFailure(lcPage(), QStringLiteral("loading a neighbour of ") + QString::number(asked.ID));
    }
    // The items themselves are compared here, not the generation: after A, B and A again, a late
    // answer for A still fits and is kept. An m_post emptied meanwhile differs from any item.
    if (!self || m_post != asked)
        co_return;
    std::optional<Post> &slot = isNext ? m_next : m_prev;
    // After a failed query `found` is empty, so the slot is emptied and still marked as known: the
    // screen can tell "none" from "not yet answered".
    slot = std::move(found);
    (isNext ? m_nextKnown : m_prevKnown) = true;
    if (isNext)
        Q_EMIT nextChanged();
    else
        Q_EMIT prevChanged();
}

void PageSingleState::share()
{
    if (!m_post)
        return;
    // No share sheet exists on the desktop platforms; phone ports will open one here.
    Util::instance()->copyToCB(m_post->shareText(), {}, tr("URL copied in clipboard!"));
}

void PageSingleState::copy()
{
    if (!m_post)
        return;
    Util::instance()->copyToCB(m_post->copyText(), {}, tr("Full content copied!"));
}

void PageSingleState::downloadPDF()
{
    if (m_post)
        Net::downloadPDF(*m_post);
}

QUrl PageSingleState::documentsFolder() { return PageBookmarksState::documentsFolder(); }

QString PageSingleState::pdfFileName() const
{
    // Item 42 is offered as "item-42.pdf".
    return m_post ? QStringLiteral("item-%1.pdf").arg(m_post->ID) : QString();
}

bool PageSingleState::savePdf(const QUrl &file) const
{
    // A URL that is not a local file gives an empty path and is refused below, with the same
    // message as a missing item.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    if (!m_post || path.isEmpty()) {
        Toast::showError(tr("Could not save the file!"));
        return false;
    }
    const ThemeProvider *theme = ThemeProvider::instance();
    QString why;
    if (!PostPdf::write(*m_post, path, theme->userContentFont(), theme->fontSize(), &why)) {
        // The earlier file at that place, if any, is still whole.
        Toast::showError(why.isEmpty() ? tr("Could not save the file!") : tr("Could not save the file: %1").arg(why));
        return false;
    }
    // Names the file without its folder: a path ending in "/docs/item-42.pdf" is announced as
    // "Saved to item-42.pdf".
    Toast::show(tr("Saved to ") + QFileInfo(path).fileName());
    return true;
}
