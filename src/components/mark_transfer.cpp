/*
 * Writes marks as JSON, reads them back with a check of each field, and renders them as Markdown
 * grouped by item. An import goes from importInto through fromJson and markOf to the store's
 * merge, and one bad entry refuses the whole text before the store is touched. For Markdown, the
 * coroutine first fetches the items and then passes them with the marks to toMarkdown, which loads
 * nothing itself.
 */
#include "components/mark_transfer.h"

#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "constants/const.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace {
// The mark's id is left out, so an imported mark does not bring one along. The keys must match
// those markOf reads, and the colour goes by name rather than by its enum number.
QJsonObject jsonOf(const Mark &mark)
{
    return {{QStringLiteral("post_id"), mark.postId}, {QStringLiteral("post_title"), mark.postTitle},
        {QStringLiteral("colour"), MarkColour::name(mark.colour)}, {QStringLiteral("note"), mark.note},
        {QStringLiteral("created"), mark.created}, {QStringLiteral("changed"), mark.changed},
        {QStringLiteral("block"), mark.block}, {QStringLiteral("start"), mark.start}, {QStringLiteral("end"), mark.end},
        {QStringLiteral("quote"), mark.quote}, {QStringLiteral("before"), mark.before},
        {QStringLiteral("after"), mark.after}, {QStringLiteral("lost"), mark.lost}};
}

// A whole number that JSON carries exactly (doubles hold integers up to 2^53).
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 least)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // A fraction such as 12.5 is refused while 12.0 passes. The upper bound also keeps the
    // conversion to qint64 in range.
    if (number != std::floor(number) || number < double(least) || number > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

// The mark of one entry, or why not (the name of the field that is wrong).
std::optional<Mark> markOf(const QJsonObject &entry, QString &wrong)
{
    Mark mark;
    const auto number = [&](const char *name, qint64 least) -> std::optional<qint64> {
        const auto value = wholeNumber(entry.value(QLatin1String(name)), least);
        if (!value)
            wrong = QLatin1String(name);
        return value;
    };
    const auto text = [&](const char *name, bool required) -> std::optional<QString> {
        const QJsonValue value = entry.value(QLatin1String(name));
        if (value.isString())
            return value.toString();
        // Only a missing key counts as left out and reads as empty text. A key that is there with
        // another type, null included, is an error.
        if (value.isUndefined() && !required)
            return QString();
        wrong = QLatin1String(name);
        return std::nullopt;
    };
    // Each field is read only if the one before it was good, so `wrong` keeps the name of the
    // first bad field and testing the last value covers the whole chain.
    const auto postId = number("post_id", 1);
    const auto created = postId ? number("created", 0) : std::nullopt;
    const auto changed = created ? number("changed", 0) : std::nullopt;
    const auto block = changed ? number("block", 0) : std::nullopt;
    const auto start = block ? number("start", 0) : std::nullopt;
    // The start is the least value allowed here, so the length end - start cannot be negative.
    const auto end = start ? number("end", *start) : std::nullopt;
    if (!end)
        return std::nullopt;
    const auto quote = text("quote", true);
    const auto colourName = quote ? text("colour", true) : std::nullopt;
    const auto colour = colourName ? MarkColour::fromName(*colourName) : std::nullopt;
    // An unknown colour name is still a valid string, so the text reader has not set `wrong` for
    // it.
    if (colourName && !colour)
        wrong = QStringLiteral("colour");
    const auto title = colour ? text("post_title", false) : std::nullopt;
    const auto note = title ? text("note", false) : std::nullopt;
    const auto before = note ? text("before", false) : std::nullopt;
    const auto after = before ? text("after", false) : std::nullopt;
    if (!after)
        return std::nullopt;
    // The quote must fill its range exactly, counted in UTF-16 units as QString does: start 10 and
    // end 15 need a quote of size 5. An empty range is refused with the empty quote.
    if (quote->isEmpty() || quote->size() != *end - *start) {
        wrong = QStringLiteral("quote");
        return std::nullopt;
    }
    // A missing flag is accepted and becomes false through toBool below.
    const QJsonValue lost = entry.value(QStringLiteral("lost"));
    if (!lost.isUndefined() && !lost.isBool()) {
        wrong = QStringLiteral("lost");
        return std::nullopt;
    }
    mark.postId = *postId;
    mark.postTitle = *title;
    mark.colour = *colour;
    mark.note = *note;
    mark.created = *created;
    // A change cannot come before the creation: created 500 with changed 300 is kept as 500.
    mark.changed = std::max(*changed, *created);
    // The number may be as large as 2^53, so it is capped before it is narrowed to int.
    mark.block = int(std::min<qint64>(*block, std::numeric_limits<int>::max()));
    mark.start = *start;
    mark.end = *end;
    mark.quote = *quote;
    mark.before = *before;
    mark.after = *after;
    mark.lost = lost.toBool();
    return mark;
}

QString failed(const QString &why) { return QStringLiteral("হাইলাইট ও নোট আমদানি করা গেল না: ") + why; }

// The quote's lines, each as a line of a block quote.
QString blockQuote(const QString &quote)
{
    QString text = quote;
    // The Unicode line separator also breaks a line; left in, the text after it would get no quote
    // sign of its own.
    text.replace(QChar(0x2028), u'\n');
    QStringList lines = text.split(u'\n');
    // An empty line gets a bare sign, because a blank line would end the block quote in Markdown.
    // "a", "" and "b" become "> a", ">" and "> b".
    for (QString &line : lines)
        line = line.isEmpty() ? QStringLiteral(">") : QStringLiteral("> ") + line;
    return lines.join(u'\n');
}
} // namespace

QByteArray MarkTransfer::toJson(const QList<Mark> &marks)
{
    QJsonArray entries;
    for (const Mark &mark : marks)
        entries.append(jsonOf(mark));
    const QJsonObject root{{QStringLiteral("format"), formatName}, {QStringLiteral("version"), formatVersion},
        {QStringLiteral("marks"), entries}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

MarkTransfer::Parsed MarkTransfer::fromJson(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {{}, failed(QStringLiteral("এটি হাইলাইট ও নোটের রপ্তানি করা ফাইল নয়।"))};
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != formatName || !root.value(QStringLiteral("marks")).isArray())
        return {{}, failed(QStringLiteral("এটি হাইলাইট ও নোটের রপ্তানি করা ফাইল নয়।"))};
    // Versions from 1 up to formatVersion are read; a missing or fractional one is refused like a
    // newer one.
    const auto version = wholeNumber(root.value(QStringLiteral("version")), 1);
    if (!version || *version > formatVersion)
        return {{}, failed(QStringLiteral("ফাইলটি অ্যাপের নতুন কোনো সংস্করণের; অ্যাপটি হালনাগাদ করে আবার চেষ্টা করুন।"))};
    Parsed parsed;
    const QJsonArray entries = root.value(QStringLiteral("marks")).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QString wrong;
        const std::optional<Mark> mark
            = entries.at(i).isObject() ? markOf(entries.at(i).toObject(), wrong) : std::nullopt;
        // The first bad entry drops those already parsed. Entries are numbered from 1 for the
        // reader, so index 2 is reported as 3; an entry that is not an object has no field to
        // name.
        if (!mark) {
            const QString where = wrong.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(wrong);
            return {{}, failed(QStringLiteral("%1 নম্বর চিহ্নটি পড়া যায় না%2।").arg(t_num(qint64(i + 1)), where))};
        }
        parsed.marks.append(*mark);
    }
    return parsed;
}

QString MarkTransfer::importInto(MarkStore *store, const QByteArray &text)
{
    const Parsed parsed = fromJson(text);
    if (!parsed.error.isEmpty())
        return parsed.error;
    // The store gets marks only once the whole text has been parsed. The message reports the
    // number merge returns, not the number of entries in the file.
    const int added = store->merge(parsed.marks);
    if (added == 0)
        return QStringLiteral("নতুন কোনো হাইলাইট বা নোট নেই: সবগুলো আগে থেকেই আছে।");
    return QStringLiteral("%1টি হাইলাইট ও নোট যোগ হলো।").arg(t_num(qint64(added)));
}

QString MarkTransfer::toMarkdown(const QList<Mark> &marks, const QHash<qint64, Post> &items)
{
    // A QHash has no order of its own, so this list keeps the items as they first appear: marks of
    // items 7, 3, 7 give 7, then 3.
    QList<qint64> order;
    QHash<qint64, QList<Mark>> byItem;
    for (const Mark &mark : marks) {
        if (!byItem.contains(mark.postId))
            order.append(mark.postId);
        byItem[mark.postId].append(mark);
    }
    QStringList parts;
    for (qint64 postId : std::as_const(order)) {
        QList<Mark> ofItem = byItem.value(postId);
        // Marks follow their place in the text; those with the same start may come in either
        // order.
        std::sort(ofItem.begin(), ofItem.end(), [](const Mark &a, const Mark &b) { return a.start < b.start; });
        const auto item = items.constFind(postId);
        const bool known = item != items.constEnd();
        // The fetched title wins unless it is empty; otherwise the title stored with the item's
        // earliest mark is used. An id enters `order` together with a mark, so first() has one to
        // return.
        const QString title = known && !item->postTitle.isEmpty() ? item->postTitle : ofItem.first().postTitle;
        QStringList head{
            QStringLiteral("## ") + title, Const::siteBaseUrl() + QStringLiteral("/id/") + QString::number(postId)};
        if (known && !item->readablePostDateOrEmpty().isEmpty())
            head.append(item->readablePostDateOrEmpty());
        parts.append(head.join(QStringLiteral("\n\n")));
        for (const Mark &mark : std::as_const(ofItem)) {
            QString entry = blockQuote(mark.quote);
            if (mark.lost)
                entry += QStringLiteral("\n\n(লেখায় আর নেই)");
            if (!mark.note.isEmpty())
                entry += QStringLiteral("\n\n") + mark.note;
            parts.append(entry);
        }
    }
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("\n\n")) + u'\n';
}

// The list is taken by value so that the coroutine owns it while it is suspended; a reference
// could outlive the caller's list.
QCoro::Task<QString> MarkTransfer::markdown(QList<Mark> marks)
{
    QHash<qint64, Post> items;
    QSet<qint64> asked;
    for (const Mark &mark : std::as_const(marks)) {
        if (asked.contains(mark.postId))
            continue;
        // Noted before the request, so an item that fails or is not found is not asked for again
        // by its next mark.
        asked.insert(mark.postId);
        try {
            // Requests run one after another, so the time taken grows with the number of different
            // items.
            const std::optional<Post> post = co_await Methods::getSingleByID(mark.postId);
            if (post)
                items.insert(mark.postId, *post);
        } catch (...) {
            // Without the content, the stored title stands.
        }
    }
    co_return toMarkdown(marks, items);
}
