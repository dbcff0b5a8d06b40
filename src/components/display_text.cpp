#include "components/display_text.h"

#include "base/ltr_text.h"
#include "base/text_cut.h"

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {
// Qt Quick lays text out with design metrics unless it renders natively; so does this.
QTextOption layoutOption(QTextOption::WrapMode wrap)
{
    QTextOption option;
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}

// Wider than any text shown here, narrower than the layout's fixed-point limit.
constexpr qreal unbounded = 1e6;

qreal advance(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.setTextOption(layoutOption(QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(unbounded); // a line is laid out only once it has a width
    const qreal width = line.isValid() ? line.naturalTextWidth() : 0;
    layout.endLayout();
    return width;
}

QString withEllipsis(QStringView text) { return text.trimmed().toString() + DisplayText::ellipsis; }
} // namespace

QString DisplayText::ltr(const QString &text) { return LtrText::ltr(text); }

QString DisplayText::plain(const QString &text, bool styled)
{
    if (!styled && !Qt::mightBeRichText(text))
        return text;
    if (!text.contains(u'<') && !text.contains(u'&'))
        return text;
    // The raw text keeps every letter as it is (no-break spaces included); only the breaks
    // between blocks and lines become new lines.
    QString raw = QTextDocumentFragment::fromHtml(text).toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    raw.replace(QChar::LineSeparator, u'\n');
    return raw;
}

QString DisplayText::elide(const QString &text, const QFont &font, qreal width, int maxLines)
{
    if (text.isEmpty() || width <= 0 || maxLines < 1)
        return text;
    // Where the last line that may be shown starts, and whether the text ends on it.
    QTextLayout layout(text, font);
    layout.setTextOption(layoutOption(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere));
    layout.beginLayout();
    qsizetype lastStart = 0;
    bool fits = true;
    for (int lines = 1;; ++lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines == maxLines) {
            lastStart = line.textStart();
            fits = line.textStart() + line.textLength() >= text.size() && line.naturalTextWidth() <= width;
            break;
        }
    }
    layout.endLayout();
    if (fits)
        return text;

    // The longest start of the last line that fits with the ellipsis, then back to a cut.
    const QStringView rest = QStringView(text).sliced(lastStart);
    qsizetype low = 0; // fits
    qsizetype high = rest.size(); // does not fit
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        if (advance(withEllipsis(rest.first(middle)), font) <= width)
            low = middle;
        else
            high = middle;
    }
    return text.first(lastStart) + withEllipsis(rest.first(TextCut::before(rest, low)));
}
