#include "components/bookmark_sheet_state.h"

#include "provider/bookmark_provider.h"

BookmarkSheetState::BookmarkSheetState(QObject *parent) : BookmarkSheetState(BookmarkProvider::instance(), parent) { }

BookmarkSheetState::BookmarkSheetState(BookmarkProvider *provider, QObject *parent)
    : QObject(parent), m_provider(provider)
{
    // From the first build of an opening until the sheet closes.
    connect(provider, &BookmarkProvider::changed, this, [this] {
        if (m_loadedOnce)
            build();
    });
    // This item's answer failed: the indicator gives way to why.
    connect(provider, &BookmarkProvider::addBookmarkDataFailed, this, [this](qint64 postId, const QString &why) {
        if (m_loadedOnce && m_mode == Mode::loading && postId == m_postId)
            setMode(Mode::failed, why);
    });
}

void BookmarkSheetState::setPostId(qint64 postId)
{
    if (postId == m_postId)
        return;
    m_postId = postId;
    Q_EMIT postIdChanged();
}

void BookmarkSheetState::opening() { build(); }

void BookmarkSheetState::closed()
{
    m_loadedOnce = false;
    setMode(Mode::closed);
}

void BookmarkSheetState::retry()
{
    if (m_mode != Mode::failed)
        return;
    m_loadedOnce = false;
    build();
}

void BookmarkSheetState::build()
{
    // A failure stands until retry() or the next opening: a notice about other data does not
    // bring this item's answer.
    if (!m_provider || (m_mode == Mode::failed && m_loadedOnce))
        return;
    const std::optional<AddBookmarkData> &data = m_provider->addBookmarkData();
    if (!data || !m_loadedOnce) {
        m_loadedOnce = true;
        setMode(Mode::loading);
        // The answer may come before this returns; the build it causes then stands.
        m_provider->requestAddBookmarkData(m_postId);
    } else if (data->postId != m_postId) {
        // A notice before this item's answer (a listing reload, say) keeps the indicator.
        setMode(Mode::loading);
    } else {
        setMode(data->folders.isEmpty() ? Mode::empty : Mode::folders);
    }
}

void BookmarkSheetState::setMode(Mode mode, const QString &error)
{
    if (mode == m_mode && error == m_error)
        return;
    m_mode = mode;
    m_error = error;
    Q_EMIT modeChanged();
}
