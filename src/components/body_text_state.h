#pragma once

#include "components/body_text.h"
#include "components/folded_text.h"
#include "components/html_blocks.h"
#include "components/text_hits.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The reader's body as one text (BodyText) with what is drawn over it: the selection and the
// hits of a find. Both are positions in the whole text, held here rather than in the block
// rows that a ListView makes and drops, so they outlast scrolling and any relayout; each row
// asks for the part that falls in its block (selectionIn, hitsIn) and draws it.
//
// Positions are whole-text positions unless a function takes a block: then `offset` is an
// offset in that block's visible text (what positionAt of its Text or TextEdit gives).
class BodyTextState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The body's blocks; the text is built from them on a worker thread, ready when done.
    Q_PROPERTY(QList<HtmlBlock> blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(int length READ length NOTIFY readyChanged)
    // The selection: where it began and where it was moved to (either may come first), and
    // the two in order. Empty when both are one position.
    Q_PROPERTY(int selectionAnchor READ selectionAnchor NOTIFY selectionChanged)
    Q_PROPERTY(int selectionActive READ selectionActive NOTIFY selectionChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    // Find in the item, matched as search matches. currentHit is -1 without hits.
    Q_PROPERTY(QString findTerm READ findTerm WRITE setFindTerm NOTIFY findTermChanged)
    Q_PROPERTY(int hitCount READ hitCount NOTIFY hitsChanged)
    Q_PROPERTY(int currentHit READ currentHit NOTIFY currentHitChanged)
    // The block of the current hit, for the list to scroll to; -1 without hits.
    Q_PROPERTY(int currentHitBlock READ currentHitBlock NOTIFY currentHitChanged)
    // "১২টির মধ্যে ৩" (3 of 12), in Bengali digits; "no match" without hits, empty without a term.
    Q_PROPERTY(QString hitLabel READ hitLabel NOTIFY currentHitChanged)
public:
    explicit BodyTextState(QObject *parent = nullptr);

    [[nodiscard]] const QList<HtmlBlock> &blocks() const { return m_blocks; }
    void setBlocks(const QList<HtmlBlock> &blocks);
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] int length() const { return int(m_text.length()); }
    [[nodiscard]] const BodyText &text() const { return m_text; }

    // --- Blocks and positions
    // A block's text as a screen reader should read it, line breaks as "\n".
    Q_INVOKABLE [[nodiscard]] QString blockText(int block) const;
    Q_INVOKABLE [[nodiscard]] int position(int block, int offset) const;
    Q_INVOKABLE [[nodiscard]] int blockAt(int position) const;
    // The level (1 to 4) of a block that is one heading alone, else 0: its role for a screen
    // reader.
    Q_INVOKABLE [[nodiscard]] int headingLevel(int block) const;
    // The links of a rich block in order, as {start, end, href}, offsets in its visible text.
    Q_INVOKABLE [[nodiscard]] QVariantList linksIn(int block) const;
    // The nearest block after (step 1) or before (step -1) `from` that holds a link; -1 none.
    // It reads the markup only, so it is cheap also for blocks that have no row yet.
    Q_INVOKABLE [[nodiscard]] int linkBlockFrom(int from, int step) const;
    // Puts a row of the body just after (or before) a sibling in the stacking order, which a
    // screen reader follows as the reading order (QQuickItem::stackAfter, not callable from
    // QML in Qt 6.4). Nothing when they are not siblings.
    Q_INVOKABLE static void stackNextTo(QQuickItem *item, QQuickItem *sibling, bool after);

    // --- Selection
    [[nodiscard]] int selectionAnchor() const { return int(m_anchor); }
    [[nodiscard]] int selectionActive() const { return int(m_active); }
    [[nodiscard]] TextRange selection() const;
    [[nodiscard]] int selectionStart() const { return int(selection().start); }
    [[nodiscard]] int selectionEnd() const { return int(selection().end); }
    [[nodiscard]] bool hasSelection() const { return !selection().isEmpty(); }
    [[nodiscard]] QString selectedText() const { return m_text.plainText(selection()); }

    // A press without Shift: nothing selected, the next extendTo starts here.
    Q_INVOKABLE void moveTo(int block, int offset);
    // Shift+click or a drag: the selection runs from its anchor to here.
    Q_INVOKABLE void extendTo(int block, int offset);
    // A double click, a triple click.
    Q_INVOKABLE void selectWordAt(int block, int offset);
    Q_INVOKABLE void selectParagraphAt(int block, int offset);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    // Whole-text positions, kept inside the text.
    Q_INVOKABLE void select(int anchor, int active);
    // The selected part of a block as {start, end} offsets in it; an empty map when none.
    Q_INVOKABLE [[nodiscard]] QVariantMap selectionIn(int block) const;
    // Ctrl+C: puts the selected text on the clipboard and toasts "Copied!"; false (and
    // nothing copied) without a selection.
    Q_INVOKABLE bool copySelection();

    // --- Find
    [[nodiscard]] const QString &findTerm() const { return m_findTerm; }
    void setFindTerm(const QString &term);
    [[nodiscard]] int hitCount() const { return int(m_hits.count()); }
    [[nodiscard]] int currentHit() const { return int(m_hits.current()); }
    [[nodiscard]] int currentHitBlock() const;
    [[nodiscard]] QString hitLabel() const;
    [[nodiscard]] const TextHits &hits() const { return m_hits; }
    // Enter and Shift+Enter in the find bar; both wrap.
    Q_INVOKABLE void nextHit();
    Q_INVOKABLE void previousHit();
    // The first hit from a position on (the top of the view, say), wrapping to the first.
    Q_INVOKABLE void goToHitFrom(int position);
    // The hits in a block as a list of {start, end} offsets in it, and the current one
    // ({start, end}, or an empty map when it is elsewhere).
    Q_INVOKABLE [[nodiscard]] QVariantList hitsIn(int block) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap currentHitIn(int block) const;

Q_SIGNALS:
    void blocksChanged();
    void readyChanged();
    void selectionChanged();
    void findTermChanged();
    void hitsChanged();
    void currentHitChanged();

private:
    QCoro::Task<void> buildAsync();
    void setText(BodyText text);
    void setSelection(qsizetype anchor, qsizetype active);
    void findAgain();
    [[nodiscard]] QVariantMap offsets(qsizetype block, TextRange range) const;

    QList<HtmlBlock> m_blocks;
    quint64 m_generation = 0;
    bool m_ready = true;
    BodyText m_text;
    qsizetype m_anchor = 0;
    qsizetype m_active = 0;
    QString m_findTerm;
    std::optional<FoldedText> m_folded; // made on the first find in this text
    TextHits m_hits;
};
