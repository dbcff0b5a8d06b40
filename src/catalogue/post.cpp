/*
 * Turns database rows into posts and works out the texts shown for them. fromRow fills the fields
 * from a row and a writer already at hand, while fromMap leaves the conversion to ContentRows in a
 * job on the main database. The display methods compute from those fields on each call and store
 * nothing back.
 */
#include "catalogue/post.h"

#include "base/failure.h"
#include "base/replace_all.h"
#include "base/text_cut.h"
#include "catalogue/content_rows.h"
#include "catalogue/methods.h"
#include "constants/const.h"
#include "constants/post_types.h"
#include "constants/site.h"
#include "storage/repo.h"
#include "storage/row_reader.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

QCoro::Task<Post> Post::fromMap(Sql::Row row)
{
    // The same conversion as every query's, its writer read in the same job.
    Database *db = co_await Repo::dbMain();
    // The job holds its own copy of the row, so it does not lean on this coroutine's frame.
    auto convert = [row](QSqlDatabase &sql) { return ContentRows(sql).post(row); };
    const Post post = co_await db->run(std::move(convert));
    co_return post;
}

Post Post::fromRow(const Sql::Row &row, const Author &author)
{
    using namespace RowReader;
    Post p;
    p.ID = integer(row, QStringLiteral("ID"));
    p.postDate = text(row, QStringLiteral("post_date"));
    p.postTitle = text(row, QStringLiteral("post_title"));
    p.postModified = text(row, QStringLiteral("post_modified"));
    p.postType = text(row, QStringLiteral("post_type"));
    p.author = author;
    // Absence stays distinct from a stored 0 here; postSerialOrNone turns it into -1 for QML.
    p.postSerial = optionalInteger(row, QStringLiteral("post_serial"));
    p.postEstimated = optionalInteger(row, QStringLiteral("post_estimated"));
    p.thumbnailUrl = text(row, QStringLiteral("thumbnail_url"));
    p.originalContentLink = text(row, QStringLiteral("original_content_link"));
    p.postContent = text(row, QStringLiteral("post_content"));
    p.postName = text(row, QStringLiteral("post_name"));
    return p;
}

QString Post::getReadablePostDate() const
{
    // The stored dates use a space between date and time; ISO 8601 also allows "T".
    QString iso = postDate;
    // Index 10 follows "yyyy-MM-dd"; the size check lets a date without a time through unchanged.
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime when = QDateTime::fromString(iso, Qt::ISODate);
    if (!when.isValid())
        throw Failure(QStringLiteral("Invalid date format: ") + postDate);
    // A fixed locale keeps month names English whatever the system language.
    static const QLocale enUS(QLocale::English, QLocale::UnitedStates);
    return enUS.toString(when.date(), QStringLiteral("MMMM d, yyyy"));
}

QString Post::_filterExcerpt(const QString &text)
{
    // "." does not match a newline, so a tag broken across lines stays. "<b>Hi</b>\nyou" becomes
    // "Hi you".
    static const QRegularExpression regexExcerpt(QStringLiteral("<.*?>|\n"));
    return replaceAll(text, regexExcerpt,
        [](const QRegularExpressionMatch &m) { return m.captured() == u"\n" ? QStringLiteral(" ") : QString(); });
}

QString Post::excerpt() const
{
    if (const PostType *type = PostTypes::find(postType); type && type->byNumber)
        return {};
    QString text = _filterExcerpt(postContent);
    // Measured after tags are gone: 195 characters stay whole, 201 become at most 190 plus the
    // dots.
    if (text.size() > 200)
        return text.left(TextCut::before(text, 190)).trimmed() + QStringLiteral("...");
    return text;
}

QString Post::readablePostDateOrEmpty() const
{
    // QML reads this as a property, and an exception must not pass through its engine.
    try {
        return getReadablePostDate();
    } catch (const Failure &) {
        return {};
    }
}

QString Post::estimatedLabel() const
{
    const auto config = Site::configs();
    if (!config || !config->showPostEstimated.contains(postType))
        return {};
    // An absent estimate and a stored 0 both give "1 MIN READ".
    const qint64 minutes = postEstimated.value_or(0);
    return QString::number(minutes == 0 ? 1 : minutes) + QStringLiteral(" MIN READ");
}

QString Post::shortUrl() const { return Const::siteBaseUrl() + QStringLiteral("/id/") + QString::number(ID); }
