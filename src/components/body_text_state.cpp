/*
 * Holds what the reader does with one body: its blocks, their joined text, the selection and the
 * find hits. setBlocks() empties the text at once and has the new one built on a worker thread;
 * until that arrives, selection and hits are empty. Both the empty and the built text go in
 * through setText(), which resets what depended on the one before. Selection and hits are kept as
 * ranges of the whole text, and offsets() turns them into a block's own offsets when a block asks.
 */
#include "components/body_text_state.h"

#include "base/detach.h"
#include "catalogue/bengali_digits.h"
#include "shell/util.h"

#include <QCoroFuture>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QtConcurrent>
#include <algorithm>

BodyTextState::BodyTextState(QObject *parent) : QObject(parent) { }

void BodyTextState::setBlocks(const QList<HtmlBlock> &blocks)
{
    if (blocks == m_blocks)
        return;
    m_blocks = blocks;
    // Marks a build still running for earlier blocks as out of date; buildAsync() compares this
    // number when it resumes.
    ++m_generation;
    Q_EMIT blocksChanged();
    m_ready = m_blocks.isEmpty();
    // Clears the text before the build starts, so no position of the old body is used with the new
    // blocks. readyChanged is emitted here and once more when the built text is set.
    setText(BodyText());
    if (!m_ready)
        detach(buildAsync(), QStringLiteral("building the body's text"));
}

QCoro::Task<void> BodyTextState::buildAsync()
{
    // The object may be destroyed while the coroutine waits. The pointer and the number are
    // therefore locals taken before the wait, and the worker gets its own copy of the blocks.
    QPointer<BodyTextState> self(this);
    const quint64 generation = m_generation;
    // A rich block's text comes from Qt's rich-text document of it: worth a worker thread.
    // The future is named: GCC 12 destroys a temporary lambda of a co_await expression twice.
    auto build = [blocks = m_blocks] { return BodyText(blocks); };
    QFuture<BodyText> building = QtConcurrent::run(std::move(build));
    BodyText text = co_await building;
    // `self` is tested first, because m_generation may be read only while the object lives. A
    // result for older blocks is dropped; the later call has its own build.
    if (!self || generation != m_generation)
        co_return;
    m_ready = true;
    setText(std::move(text));
}

// A new text: nothing selected, the find term looked for again.
void BodyTextState::setText(BodyText text)
{
    m_text = std::move(text);
    // The folded text was made from the text just replaced; findAgain() makes a new one when a
    // term needs it.
    m_folded.reset();
    // Must follow the new text, since the ends are clamped to its length.
    setSelection(0, 0);
    findAgain();
    Q_EMIT readyChanged();
}

QString BodyTextState::blockText(int block) const { return m_text.plainText(m_text.blockRange(block)); }

int BodyTextState::position(int block, int offset) const { return int(m_text.position(block, offset)); }

int BodyTextState::blockAt(int position) const { return int(m_text.blockAt(position)); }

int BodyTextState::headingLevel(int block) const
{
    if (block < 0 || block >= m_blocks.size() || m_blocks.at(block).kind != HtmlBlock::Kind::Rich)
        return 0;
    // Headings are split into paragraphs of their own class (HtmlBlocks::split).
    static const QRegularExpression heading(QStringLiteral(R"re(^<p class="h([1-6])">)re"));
    const QString &markup = m_blocks.at(block).text;
    const QRegularExpressionMatch match = heading.match(markup);
    // A block of several paragraphs is no heading even if its first one has the class. A lone `<p
    // class="h2">` gives 2.
    if (!match.hasMatch() || markup.count(QStringLiteral("<p")) != 1)
        return 0;
    return match.captured(1).toInt();
}

namespace {
// A cheap look at the markup before a document is built. An anchor without an address passes it
// too, so linksIn() may still find nothing in such a block.
bool mayHoldLink(const HtmlBlock &block)
{
    return (block.kind == HtmlBlock::Kind::Rich || block.kind == HtmlBlock::Kind::Quote)
        && block.text.contains(QStringLiteral("<a "));
}
} // namespace

QVariantList BodyTextState::linksIn(int block) const
{
    if (block < 0 || block >= m_blocks.size() || !mayHoldLink(m_blocks.at(block)))
        return {};
    // The same document a rich Text or TextEdit makes of the markup, so offsets match.
    QTextDocument document;
    document.setHtml(m_blocks.at(block).text);
    QVariantList links;
    int start = -1;
    int end = -1;
    QString href;
    const auto flush = [&] {
        if (start >= 0)
            links.append(QVariantMap{
                {QStringLiteral("start"), start}, {QStringLiteral("end"), end}, {QStringLiteral("href"), href}});
        start = -1;
    };
    for (QTextBlock paragraph = document.begin(); paragraph.isValid(); paragraph = paragraph.next()) {
        for (auto it = paragraph.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString target = fragment.charFormat().anchorHref();
            // A link with mixed formatting comes as several fragments, joined while the address is
            // the same and each starts where the last ended. For "see " and a link of "a" and a
            // bold "b", fragments 4 to 5 and 5 to 6 become one link, 4 to 6. A paragraph break
            // leaves a gap, so a link across it gives two entries.
            if (target.isEmpty() || target != href || fragment.position() != end)
                flush();
            if (target.isEmpty())
                continue;
            if (start < 0) {
                start = fragment.position();
                href = target;
            }
            end = fragment.position() + fragment.length();
        }
    }
    // Writes out a link that runs to the end of the block.
    flush();
    return links;
}

int BodyTextState::linkBlockFrom(int from, int step) const
{
    // A step of 0 would never leave the loop.
    if (step == 0)
        return -1;
    // The block at `from` is not looked at itself: -1 with step 1 starts at the first block, and
    // the block count with step -1 at the last.
    for (qsizetype block = qsizetype(from) + step; block >= 0 && block < m_blocks.size(); block += step)
        if (mayHoldLink(m_blocks.at(block)))
            return int(block);
    return -1;
}

void BodyTextState::stackNextTo(QQuickItem *item, QQuickItem *sibling, bool after)
{
    // Qt can only restack items that share a parent, so anything else is left alone.
    if (item == nullptr || sibling == nullptr || item == sibling || item->parentItem() != sibling->parentItem())
        return;
    if (after)
        item->stackAfter(sibling);
    else
        item->stackBefore(sibling);
}

// --- Selection

TextRange BodyTextState::selection() const
{
    // A bare caret stays where it is; widening it would select a letter nobody chose.
    if (m_anchor == m_active)
        return {m_anchor, m_anchor};
    // Ends that would split a letter from its signs or a conjunct take in all of it.
    return {m_text.cutBefore(std::min(m_anchor, m_active)), m_text.cutAfter(std::max(m_anchor, m_active))};
}

void BodyTextState::setSelection(qsizetype anchor, qsizetype active)
{
    anchor = std::clamp<qsizetype>(anchor, 0, m_text.length());
    active = std::clamp<qsizetype>(active, 0, m_text.length());
    // Compared after clamping, so a request beyond the text that changes nothing emits no signal.
    if (anchor == m_anchor && active == m_active)
        return;
    m_anchor = anchor;
    m_active = active;
    Q_EMIT selectionChanged();
}

void BodyTextState::moveTo(int block, int offset)
{
    const qsizetype at = m_text.position(block, offset);
    setSelection(at, at);
}

void BodyTextState::extendTo(int block, int offset) { setSelection(m_anchor, m_text.position(block, offset)); }

void BodyTextState::selectWordAt(int block, int offset)
{
    const TextRange word = m_text.wordAt(m_text.position(block, offset));
    setSelection(word.start, word.end);
}

void BodyTextState::selectParagraphAt(int block, int offset)
{
    const TextRange paragraph = m_text.paragraphAt(m_text.position(block, offset));
    setSelection(paragraph.start, paragraph.end);
}

void BodyTextState::selectAll() { setSelection(0, m_text.length()); }

// Collapses to the active end, so a following extendTo() selects from there.
void BodyTextState::clearSelection() { setSelection(m_active, m_active); }

void BodyTextState::select(int anchor, int active) { setSelection(anchor, active); }

QVariantMap BodyTextState::offsets(qsizetype block, TextRange range) const
{
    const TextRange in = m_text.rangeIn(block, range);
    // An empty map tells the caller that nothing of the range is in this block.
    if (in.isEmpty())
        return {};
    return {{QStringLiteral("start"), int(in.start)}, {QStringLiteral("end"), int(in.end)}};
}

QVariantMap BodyTextState::selectionIn(int block) const { return offsets(block, selection()); }

bool BodyTextState::copySelection()
{
    if (!hasSelection())
        return false;
    Util::instance()->copyToCB(selectedText(), {}, tr("Copied!"));
    return true;
}

// --- Find

void BodyTextState::setFindTerm(const QString &term)
{
    if (term == m_findTerm)
        return;
    m_findTerm = term;
    Q_EMIT findTermChanged();
    findAgain();
}

void BodyTextState::findAgain()
{
    // Taken before the hits are replaced: going from some hits to none must be announced too,
    // while none to none is not.
    const bool had = m_hits.count() > 0;
    if (m_findTerm.isEmpty() || m_text.length() == 0) {
        m_hits = TextHits();
    } else {
        // Folded once for each text and kept between terms, so a term typed letter by letter does
        // not fold the whole body again.
        if (!m_folded)
            m_folded.emplace(m_text.text());
        m_hits = TextHits(m_folded->find(m_findTerm));
    }
    if (had || m_hits.count() > 0)
        Q_EMIT hitsChanged();
    Q_EMIT currentHitChanged();
}

int BodyTextState::currentHitBlock() const
{
    // A hit that runs over a block's end counts for the block it starts in.
    return m_hits.current() < 0 ? -1 : int(m_text.blockAt(m_hits.currentRange().start));
}

QString BodyTextState::hitLabel() const
{
    if (m_findTerm.isEmpty())
        return {};
    if (m_hits.count() == 0)
        return tr("কোনো মিল নেই");
    //: The hit shown of how many, in the find bar: "3 of 12".
    return tr("%2টির মধ্যে %1").arg(t_num(m_hits.current() + 1), t_num(m_hits.count()));
}

void BodyTextState::nextHit()
{
    m_hits.next();
    Q_EMIT currentHitChanged();
}

void BodyTextState::previousHit()
{
    m_hits.previous();
    Q_EMIT currentHitChanged();
}

void BodyTextState::goToHitFrom(int position)
{
    m_hits.goToFirstFrom(position);
    Q_EMIT currentHitChanged();
}

QVariantList BodyTextState::hitsIn(int block) const
{
    QVariantList out;
    for (const TextRange &hit : m_hits.within(m_text.blockRange(block)))
        if (const QVariantMap part = offsets(block, hit); !part.isEmpty())
            out.append(part);
    return out;
}

QVariantMap BodyTextState::currentHitIn(int block) const
{
    return m_hits.current() < 0 ? QVariantMap() : offsets(block, m_hits.currentRange());
}
