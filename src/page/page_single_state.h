#pragma once

#include "catalogue/post.h"
#include "components/html_blocks.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// State of the reader: the item shown, its body as blocks, its serial line, and the previous
// and next items of its kind. Each neighbour appears when its own query answers; a query that
// finds nothing or fails leaves that neighbour absent.
class PageSingleState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A Post, or nothing (undefined, null, any other value) for an item that was not found.
    Q_PROPERTY(QVariant post READ post WRITE setPost NOTIFY postChanged)
    Q_PROPERTY(bool hasPost READ hasPost NOTIFY postChanged)
    // The item as a Post; an empty Post when hasPost is false.
    Q_PROPERTY(Post item READ item NOTIFY postChanged)
    // The body's blocks, split on a worker thread: empty until bodyReady.
    Q_PROPERTY(QList<HtmlBlock> blocks READ blocks NOTIFY blocksChanged)
    Q_PROPERTY(bool bodyReady READ bodyReady NOTIFY blocksChanged)
    Q_PROPERTY(QString serialLine READ serialLine NOTIFY postChanged)
    Q_PROPERTY(QString pdfUrl READ pdfUrl NOTIFY postChanged)
    Q_PROPERTY(bool hasPrev READ hasPrev NOTIFY prevChanged)
    Q_PROPERTY(Post prevPost READ prevPost NOTIFY prevChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY nextChanged)
    Q_PROPERTY(Post nextPost READ nextPost NOTIFY nextChanged)
    // The neighbour's query has answered for the item shown (with an item or with none).
    Q_PROPERTY(bool prevKnown READ prevKnown NOTIFY prevChanged)
    Q_PROPERTY(bool nextKnown READ nextKnown NOTIFY nextChanged)
    // Where the file dialog of "save as PDF" starts, and the name it offers.
    Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)
    Q_PROPERTY(QString pdfFileName READ pdfFileName NOTIFY postChanged)
public:
    explicit PageSingleState(QObject *parent = nullptr);

    [[nodiscard]] QVariant post() const;
    void setPost(const QVariant &post);
    void setPost(const std::optional<Post> &post);
    [[nodiscard]] bool hasPost() const { return m_post.has_value(); }
    [[nodiscard]] Post item() const { return m_post.value_or(Post()); }
    [[nodiscard]] const QList<HtmlBlock> &blocks() const { return m_blocks; }
    [[nodiscard]] bool bodyReady() const { return m_bodyReady; }
    // The type's display name and the serial in Bengali digits, for the types that show
    // serials; empty otherwise (and for an item without a serial).
    [[nodiscard]] QString serialLine() const;
    [[nodiscard]] QString pdfUrl() const;
    [[nodiscard]] bool hasPrev() const { return m_prev.has_value(); }
    [[nodiscard]] Post prevPost() const { return m_prev.value_or(Post()); }
    [[nodiscard]] bool hasNext() const { return m_next.has_value(); }
    [[nodiscard]] Post nextPost() const { return m_next.value_or(Post()); }
    [[nodiscard]] bool prevKnown() const { return m_prevKnown; }
    [[nodiscard]] bool nextKnown() const { return m_nextKnown; }

    // Asks afresh for both neighbours; each replaces its old answer when its own arrives.
    Q_INVOKABLE void loadNeighbours();
    // Desktop: copies the share message and toasts "URL copied in clipboard!".
    Q_INVOKABLE void share();
    // Copies the whole item as plain text and toasts "Full content copied!".
    Q_INVOKABLE void copy();
    Q_INVOKABLE void downloadPDF();
    [[nodiscard]] static QUrl documentsFolder();
    [[nodiscard]] QString pdfFileName() const;
    // Saves the item as a PDF in the content font and text size shown, and toasts whether it
    // was saved; false without an item or when the file cannot be written.
    Q_INVOKABLE [[nodiscard]] bool savePdf(const QUrl &file) const;

    // Splits the current item's body; awaited by tests. An answer for an item no longer shown
    // is dropped.
    QCoro::Task<void> loadBlocksAsync();
    // One neighbour query; awaited by tests.
    QCoro::Task<void> loadPrevAsync();
    QCoro::Task<void> loadNextAsync();

Q_SIGNALS:
    void postChanged();
    void blocksChanged();
    void prevChanged();
    void nextChanged();

private:
    QCoro::Task<void> loadNeighbourAsync(bool isNext);

    std::optional<Post> m_post;
    QList<HtmlBlock> m_blocks;
    bool m_bodyReady = false;
    quint64 m_generation = 0; // counts the items shown, so that a late split finds itself stale
    std::optional<Post> m_prev;
    std::optional<Post> m_next;
    bool m_prevKnown = false;
    bool m_nextKnown = false;
};
