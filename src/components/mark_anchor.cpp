#include "components/mark_anchor.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {
constexpr qsizetype npos = -1;

// How many characters the context before and after `range` shares with the stored context.
qsizetype contextAgreement(const Mark &mark, const QString &text, TextRange range)
{
    qsizetype agreed = 0;
    for (qsizetype i = 1; i <= mark.before.size() && range.start - i >= 0; ++i, ++agreed)
        if (text.at(range.start - i) != mark.before.at(mark.before.size() - i))
            break;
    for (qsizetype i = 0; i < mark.after.size() && range.end + i < text.size(); ++i, ++agreed)
        if (text.at(range.end + i) != mark.after.at(i))
            break;
    return agreed;
}

qsizetype distance(qsizetype a, qsizetype b) { return a > b ? a - b : b - a; }

// Every occurrence of the quote; the best by context, then by nearness to the stored start.
std::optional<TextRange> exactly(const Mark &mark, const QString &text)
{
    std::optional<TextRange> best;
    qsizetype bestAgreement = -1;
    for (qsizetype at = text.indexOf(mark.quote); at >= 0; at = text.indexOf(mark.quote, at + 1)) {
        const TextRange range{at, at + mark.quote.size()};
        const qsizetype agreement = contextAgreement(mark, text, range);
        if (agreement > bestAgreement
            || (agreement == bestAgreement && distance(at, mark.start) < distance(best->start, mark.start))) {
            best = range;
            bestAgreement = agreement;
        }
    }
    return best;
}

// Sellers' approximate search with Ukkonen's cut-off: the end of the text in [from, to) that
// matches `pattern` with the fewest edits (at most `k`), the nearest to `expectedEnd` between
// equals, and the number of edits. Time grows with k times the window, not with the pattern.
struct End {
    qsizetype end = npos;
    int edits = 0;
};
End bestEnd(QStringView pattern, QStringView text, qsizetype from, qsizetype to, int k, qsizetype expectedEnd)
{
    const qsizetype m = pattern.size();
    std::vector<int> column(size_t(m) + 1);
    for (qsizetype i = 0; i <= m; ++i)
        column[size_t(i)] = int(i);
    qsizetype active = std::min<qsizetype>(k, m); // the last row that may hold at most k
    End best;
    for (qsizetype j = from; j < to; ++j) {
        const QChar c = text.at(j);
        int diagonal = 0; // the row above, one column back
        int above = 0; // the row above, this column
        for (qsizetype i = 1; i <= active; ++i) {
            const int left = column[size_t(i)];
            const int value = pattern.at(i - 1) == c ? diagonal : std::min({diagonal, above, left}) + 1;
            diagonal = left;
            column[size_t(i)] = value;
            above = value;
        }
        while (active > 0 && column[size_t(active)] > k)
            --active;
        if (active == m) {
            const int edits = column[size_t(m)];
            const qsizetype end = j + 1;
            if (best.end == npos || edits < best.edits
                || (edits == best.edits && distance(end, expectedEnd) < distance(best.end, expectedEnd)))
                best = {end, edits};
        } else {
            ++active;
            column[size_t(active)] = k + 1; // not known: more than k is all that matters
        }
    }
    return best;
}

// Where a match of `mark`'s quote that ends at `end` may start: the quote read backwards from
// there. Of the starts with the fewest edits, the one whose text before agrees best with the
// stored context, then the one nearest the quote's own length.
qsizetype startOf(const Mark &mark, const QString &text, qsizetype end, int edits)
{
    const QStringView pattern = mark.quote;
    const qsizetype m = pattern.size();
    const qsizetype reach = std::min<qsizetype>(end, m + edits);
    std::vector<int> row(size_t(m) + 1); // over the pattern read backwards
    for (qsizetype i = 0; i <= m; ++i)
        row[size_t(i)] = int(i);
    std::vector<int> taken(size_t(reach) + 1); // edits of the match with j characters
    taken[0] = int(m);
    for (qsizetype j = 1; j <= reach; ++j) {
        const QChar c = text.at(end - j);
        int diagonal = row[0];
        row[0] = int(j);
        for (qsizetype i = 1; i <= m; ++i) {
            const int up = row[size_t(i)];
            const int value = pattern.at(m - i) == c ? diagonal : std::min({diagonal, up, row[size_t(i - 1)]}) + 1;
            diagonal = up;
            row[size_t(i)] = value;
        }
        taken[size_t(j)] = row[size_t(m)];
    }
    const int fewest = *std::min_element(taken.begin(), taken.end());
    qsizetype best = npos;
    qsizetype bestAgreement = -1;
    for (qsizetype j = 0; j <= reach; ++j) {
        if (taken[size_t(j)] != fewest)
            continue;
        const qsizetype agreement = contextAgreement(mark, text, {end - j, end});
        if (agreement > bestAgreement || (agreement == bestAgreement && distance(j, m) < distance(best, m))) {
            best = j;
            bestAgreement = agreement;
        }
    }
    return end - best;
}

std::optional<TextRange> approximately(const Mark &mark, const QString &text)
{
    const int k = MarkAnchor::allowedEdits(mark.quote.size());
    if (k == 0)
        return std::nullopt;
    const qsizetype m = mark.quote.size();
    const qsizetype slack = 2 * (m + k) + 256;
    const qsizetype nearFrom = std::max<qsizetype>(0, mark.start - slack);
    const qsizetype nearTo = std::min(text.size(), mark.end + slack);
    End end = bestEnd(mark.quote, text, nearFrom, nearTo, k, mark.end);
    if (end.end == npos && (nearFrom > 0 || nearTo < text.size()))
        end = bestEnd(mark.quote, text, 0, text.size(), k, mark.end);
    if (end.end == npos)
        return std::nullopt;
    return TextRange{startOf(mark, text, end.end, end.edits), end.end};
}
} // namespace

int MarkAnchor::allowedEdits(qsizetype length)
{
    // About one edit in twelve characters (8 %): a changed letter or sign in a few words, a
    // letter with a nukta written the other way; a quote shorter than 12 characters would
    // match too much of any text.
    if (length < 12)
        return 0;
    return int((length + 6) / 12);
}

Mark MarkAnchor::anchored(Mark mark, const BodyText &body, TextRange range)
{
    const QString &text = body.text();
    range.start = std::clamp<qsizetype>(range.start, 0, text.size());
    range.end = std::clamp<qsizetype>(range.end, range.start, text.size());
    mark.block = int(std::max<qsizetype>(0, body.blockAt(range.start)));
    mark.start = range.start;
    mark.end = range.end;
    mark.quote = text.mid(range.start, range.length());
    const qsizetype beforeFrom = std::max<qsizetype>(0, range.start - Mark::contextLength);
    mark.before = text.mid(beforeFrom, range.start - beforeFrom);
    mark.after = text.mid(range.end, Mark::contextLength);
    mark.lost = false;
    return mark;
}

MarkAnchor::Placement MarkAnchor::find(const Mark &mark, const QString &text)
{
    if (mark.quote.isEmpty())
        return {};
    if (mark.start >= 0 && mark.end <= text.size()
        && QStringView(text).sliced(mark.start, mark.end - mark.start) == mark.quote)
        return {Found::InPlace, {mark.start, mark.end}};
    if (const auto range = exactly(mark, text))
        return {Found::Moved, *range};
    if (const auto range = approximately(mark, text))
        return {Found::Edited, *range};
    return {};
}

Mark MarkAnchor::relocated(const Mark &mark, const BodyText &body)
{
    const Placement placement = find(mark, body.text());
    if (placement.found == Found::Lost) {
        Mark lost = mark;
        lost.lost = true;
        return lost;
    }
    TextRange range = placement.range;
    if (placement.found == Found::Edited)
        range = {body.cutBefore(range.start), body.cutAfter(range.end)};
    return anchored(mark, body, range);
}
