#pragma once

#include "components/body_text_state.h"
#include "storage/mark.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The marks of the item the reader shows, over its body (a BodyTextState). Each time the body
// is ready, the marks are found again in it (MarkAnchor::relocated) and those that moved or
// were lost are stored so. A block draws the ranges that fall in it (marksIn), as it draws
// the selection (BodyTextState::selectionIn).
class ItemMarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 postId READ postId WRITE setPostId NOTIFY postIdChanged)
    // The title kept with a new mark, for the marks screen once the item is gone.
    Q_PROPERTY(QString postTitle READ postTitle WRITE setPostTitle NOTIFY postTitleChanged)
    Q_PROPERTY(BodyTextState *body READ body WRITE setBody NOTIFY bodyChanged)
    Q_PROPERTY(int count READ count NOTIFY marksChanged)
    // Marks of this item that are no longer in its text ("লেখায় আর নেই").
    Q_PROPERTY(int lostCount READ lostCount NOTIFY marksChanged)
    // The mark the reader flashes for a moment (opened at it from the marks screen); 0 for none.
    Q_PROPERTY(qint64 flashMark READ flashMark WRITE setFlashMark NOTIFY flashMarkChanged)
public:
    explicit ItemMarks(QObject *parent = nullptr);

    [[nodiscard]] qint64 postId() const { return m_postId; }
    void setPostId(qint64 postId);
    [[nodiscard]] const QString &postTitle() const { return m_postTitle; }
    void setPostTitle(const QString &title);
    [[nodiscard]] BodyTextState *body() const { return m_body; }
    void setBody(BodyTextState *body);
    [[nodiscard]] int count() const { return int(m_marks.size()); }
    [[nodiscard]] int lostCount() const;
    [[nodiscard]] qint64 flashMark() const { return m_flashMark; }
    void setFlashMark(qint64 id);
    // In text order, lost ones included.
    [[nodiscard]] const QList<Mark> &marks() const { return m_marks; }

    // The marks in a block as a list of {id, start, end, colour, hasNote}, offsets in the
    // block's text, in text order; lost marks draw nowhere.
    Q_INVOKABLE [[nodiscard]] QVariantList marksIn(int block) const;
    // The newest mark over an offset of a block (a click on a highlight), or 0.
    Q_INVOKABLE [[nodiscard]] qint64 markAt(int block, int offset) const;
    // Every mark as a list of Mark values, for the drawer of the item's marks.
    Q_INVOKABLE [[nodiscard]] QVariantList list() const;
    // Highlights the body's selection and clears it; the new mark's id, or 0 without a
    // selection (or before the body and the store are ready).
    Q_INVOKABLE qint64 highlightSelection(MarkColour::Colour colour, const QString &note = {});

Q_SIGNALS:
    void postIdChanged();
    void postTitleChanged();
    void bodyChanged();
    void marksChanged();
    void flashMarkChanged();

private:
    // Finds the marks again in a body that has just been made.
    void relocate();
    void reload();
    [[nodiscard]] bool ready() const;

    qint64 m_postId = 0;
    qint64 m_flashMark = 0;
    QString m_postTitle;
    QPointer<BodyTextState> m_body;
    QList<Mark> m_marks;
    QHash<int, QVariantList> m_byBlock;
};
