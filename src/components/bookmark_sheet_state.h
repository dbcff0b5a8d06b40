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
    // Why this item's folders could not be had, in the mode failed; else empty.
    Q_PROPERTY(QString error READ error NOTIFY modeChanged)
public:
    // closed: the sheet is not open; loading: waiting for this item's folders; folders: every
    // folder with its tick; empty: there is no folder, so the demo-folder panel shows; failed:
    // the folders could not be had (`error` says why) until retry().
    enum class Mode { closed, loading, folders, empty, failed };
    Q_ENUM(Mode)

    // Follows the shared bookmark provider.
    explicit BookmarkSheetState(QObject *parent = nullptr);
    // Follows `provider` (tests).
    BookmarkSheetState(BookmarkProvider *provider, QObject *parent);

    [[nodiscard]] qint64 postId() const { return m_postId; }
    void setPostId(qint64 postId);
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] const QString &error() const { return m_error; }

    // The sheet is about to show: the first build of this opening.
    Q_INVOKABLE void opening();
    // The sheet has closed: it no longer follows the provider, and the next opening asks afresh.
    Q_INVOKABLE void closed();
    // Asks afresh after a failure, as an opening does.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void postIdChanged();
    void modeChanged();

private:
    void build();
    void setMode(Mode mode, const QString &error = {});

    QPointer<BookmarkProvider> m_provider;
    qint64 m_postId = -1;
    // Whether this opening has asked for the item's folders; false while closed.
    bool m_loadedOnce = false;
    Mode m_mode = Mode::closed;
    QString m_error;
};
