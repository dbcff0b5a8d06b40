#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One piece of an item's body as the reader draws it.
struct HtmlBlock {
    Q_GADGET
    QML_VALUE_TYPE(htmlBlock)
    QML_UNCREATABLE("Blocks come from HtmlBlocks")
    // The Kind as a number: Qt 6.4's compiled QML cannot read an enumeration of a value type.
    Q_PROPERTY(int kind READ kindValue CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool quoteAbove MEMBER quoteAbove CONSTANT)
    Q_PROPERTY(bool quoteBelow MEMBER quoteBelow CONSTANT)
public:
    enum class Kind {
        Rich, // text: rich-text markup for Qt's renderer
        Quote, // text: rich-text markup of a block quote's content
        Image, // text: the image address
        Sep, // a separator, drawn as "* * *"
        Ar, // text: the element's text (markup dropped, entities decoded), a centred block
        QuoteAr, // the same inside a block quote, drawn within the quote's bar
    };
    Q_ENUM(Kind)

    Kind kind = Kind::Rich;
    QString text;
    // For the blocks of a block quote (Quote, QuoteAr): its bar goes on into the block above,
    // below, since a quote holding an "ar" element or cut for length is several blocks.
    bool quoteAbove = false;
    bool quoteBelow = false;

    [[nodiscard]] int kindValue() const { return int(kind); }

    friend bool operator==(const HtmlBlock &, const HtmlBlock &) = default;
};

// Splits an item's HTML into blocks. The markup of rich blocks is rebuilt from the parse tree
// with known elements and attributes only: scripts, styles, frames, forms and event attributes
// never reach the renderer. Malformed HTML is parsed the way browsers do.
//
// Any input gives bounded blocks in time and memory linear in its size: a block's markup is cut
// into several near maxBlockSize (at the next element past half of it, or between sentences or
// words, the open elements closed and opened again), elements nested deeper than maxOpenElements (quotes:
// maxQuoteDepth) keep only their text, and no text is lost. The text of an "ar" element is cut
// the same way into several blocks.
class HtmlBlocks {
public:
    static constexpr qsizetype maxBlockSize = qsizetype{4} * 1024;
    static constexpr qsizetype maxOpenElements = 32;
    static constexpr qsizetype maxQuoteDepth = 8;

    [[nodiscard]] static QList<HtmlBlock> split(const QString &html);
};
