// The item's clipboard texts: the whole item without markup, and the share message.
#include "catalogue/post.h"
#include "constants/const.h"

#include <QtTest>

namespace {
Post item(const QString &title, const QString &content)
{
    Post post;
    post.ID = 42;
    post.postTitle = title;
    post.postContent = content;
    post.author.displayName = QStringLiteral("Writer");
    return post;
}

QString tail(const QString &title)
{
    return QStringLiteral("\n\n") + title + QStringLiteral("\nBy Writer\n") + Const::siteBaseUrl()
        + QStringLiteral("/id/42");
}
} // namespace

class TestPostText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("body");
        QTest::addRow("separator and nested tags")
            << u"T"_qs << u"<p>One <b><i>two</i></b></p>\n<sep></sep>\n<blockquote><p>three</p></blockquote>"_qs
            << u"One two\n***\nthree"_qs;
        QTest::addRow("line breaks kept, a lone < kept") << u"T"_qs << u"a < b\n\n<br>c"_qs << u"a < b\n\nc"_qs;
        // The shortest run on one line: a "<" whose ">" is on a later line is text.
        QTest::addRow("tag broken over two lines stays")
            << u"T"_qs << u"<a\nhref=\"x\">link</a>"_qs << u"<a\nhref=\"x\">link"_qs;
        QTest::addRow("separator with attributes is only a tag")
            << u"T"_qs << u"x<sep class=\"s\"></sep>y"_qs << u"xy"_qs;
        // Stripping covers the title at the head; the title at the end is appended as it is.
        QTest::addRow("markup in the title") << u"A <b>B</b>"_qs << u"<p>body</p>"_qs << u"body"_qs;
        QTest::addRow("Bengali body") << u"T"_qs << u"<p>সুখম\u09AF\u09BC অনন্ত জীবনের সন্ধানে</p>"_qs
                                      << u"সুখম\u09AF\u09BC অনন্ত জীবনের সন্ধানে"_qs;
    }

    void copyText()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, body);
        QString strippedTitle = title;
        strippedTitle.remove(QRegularExpression(QStringLiteral("<[^\n]*?>")));
        QCOMPARE(item(title, content).copyText(), strippedTitle + u"\n\n"_qs + body + tail(title));
    }

    void shareText()
    {
        QCOMPARE(item(u"Title"_qs, u"<p>ignored</p>"_qs).shareText(),
            u"Title by Writer\n\n"_qs + Const::siteBaseUrl() + u"/id/42"_qs);
    }
};

QTEST_GUILESS_MAIN(TestPostText)
#include "tst_post_text.moc"
