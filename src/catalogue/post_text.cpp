// The item as plain text for the clipboard and the share message.
#include "catalogue/post.h"

#include <QRegularExpression>

QString Post::copyText() const
{
    QString text = postTitle + QStringLiteral("\n\n")
        + QString(postContent).replace(QStringLiteral("<sep></sep>"), QStringLiteral("***"));
    // A tag never spans lines here, so line breaks survive the stripping.
    static const QRegularExpression tag(QStringLiteral("<[^\n]*?>"));
    text.remove(tag);
    return text + QStringLiteral("\n\n") + postTitle + QStringLiteral("\nBy ") + author.displayName
        + QStringLiteral("\n") + shortUrl();
}

QString Post::shareText() const
{
    return postTitle + QStringLiteral(" by ") + author.displayName + QStringLiteral("\n\n") + shortUrl();
}
