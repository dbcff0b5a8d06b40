#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class BookmarkProvider;

// What the reader's add-to-folder sheet shows. The first build of every opening asks the
// bookmark provider afresh for the item's folders and shows a progress indicator until this
// item's answer is there, so that the ticks of another item never show; later builds follow
// the provider (a tap's reload, the demo folders) until the sheet closes.
class BookmarkSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The item the sheet puts into folders.
    Q_PROPERTY(qint64 postId READ postId WRITE setPostId NOTIFY postIdChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
public:
    // closed: the sheet is not open; loading: waiting for this item's folders; folders: every
    // folder with its tick; empty: there is no folder, so the demo-folder panel shows.
    enum class Mode { closed, loading, folders, empty };
    Q_ENUM(Mode)

    // Follows the shared bookmark provider.
    explicit BookmarkSheetState(QObject *parent = nullptr);
    // Follows `provider` (tests).
    BookmarkSheetState(BookmarkProvider *provider, QObject *parent);

    [[nodiscard]] qint64 postId() const { return m_postId; }
    void setPostId(qint64 postId);
    [[nodiscard]] Mode mode() const { return m_mode; }

    // The sheet is about to show: the first build of this opening.
    Q_INVOKABLE void opening();
    // The sheet has closed: it no longer follows the provider, and the next opening asks afresh.
    Q_INVOKABLE void closed();

Q_SIGNALS:
    void postIdChanged();
    void modeChanged();

private:
    void build();
    void setMode(Mode mode);

    QPointer<BookmarkProvider> m_provider;
    qint64 m_postId = -1;
    // Whether this opening has asked for the item's folders; false while closed.
    bool m_loadedOnce = false;
    Mode m_mode = Mode::closed;
};
