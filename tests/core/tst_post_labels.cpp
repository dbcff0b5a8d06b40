/*
 * Checks the texts and flags that Post derives from its fields, reading them by property name
 * through the meta-object. The items are built in memory, so no database or event loop takes part.
 * Excerpt and reading time are checked from data tables; the remaining properties are checked on
 * one item, before and after its fields change.
 */
#include "catalogue/post.h"
#include "constants/const.h"

#include <QtTest>

namespace {
// A property of a Post as QML reads it.
QVariant qmlProperty(const Post &post, const char *name)
{
    // Post is a gadget and not a QObject, so there is no property() to call on it. An unknown name
    // gives an invalid QVariant, which converts to an empty string, 0 or false.
    const QMetaObject &meta = Post::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    return index < 0 ? QVariant() : meta.property(index).readOnGadget(&post);
}

// The defaults describe an item with no estimate, no content, no serial and an unknown writer; a
// test sets just what it is about.
Post item(const QString &type, std::optional<qint64> estimated = std::nullopt, const QString &content = {})
{
    Post p;
    p.ID = 42;
    p.postType = type;
    p.postEstimated = estimated;
    p.postContent = content;
    p.postDate = u"2021-03-05 09:15:00"_qs;
    p.author = Author::unknown(3);
    return p;
}
} // namespace

// What the cards and the reader show of an item, read as the QML properties of Post.
class TestPostLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void excerpt_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected");
        const QString a200(200, u'a');
        QTest::addRow("200 characters stay whole") << u"post"_qs << a200 << a200;
        // One character over the limit costs eleven: the text is cut to 190 and the dots make it
        // 193 long.
        QTest::addRow("201 become 190 and dots") << u"post"_qs << a200 + u'a' << QString(190, u'a') + u"..."_qs;
        // 185 + 10 + 6 is 201 characters, so the cut applies. The first 190 end in five spaces,
        // which must go before the dots are added.
        QTest::addRow("the cut is trimmed") << u"post"_qs << QString(185, u'a') + QString(10, u' ') + QString(6, u'b')
                                            << QString(185, u'a') + u"..."_qs;
        // The 190th character falls after the hasanta of "উজ্": the cut goes back before the conjunct.
        QTest::addRow("a cut inside a conjunct moves to its start")
            << u"post"_qs << QString(187, u'ক') + u"উজ্জ্বল"_qs + QString(20, u'ক') << QString(187, u'ক') + u"উ..."_qs;
        // 207 characters with the tags but 200 without them, so the text stays whole.
        QTest::addRow("tags do not count") << u"poem"_qs << u"<p>"_qs + a200 + u"</p>"_qs << a200;
        QTest::addRow("line breaks become spaces") << u"post"_qs << u"<p>one\ntwo</p>"_qs << u"one two"_qs;
        // The type alone decides here: the content is there but must not be shown.
        QTest::addRow("gallery shows none") << u"gallery"_qs << u"text"_qs << QString();
        QTest::addRow("poster shows none") << u"poster"_qs << u"text"_qs << QString();
    }
    void excerpt()
    {
        QFETCH(QString, type);
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QCOMPARE(qmlProperty(item(type, 1, content), "excerpt").toString(), expected);
    }

    void readingTime_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("estimated"); // -1: absent
        QTest::addColumn<QString>("expected");
        QTest::addRow("listed type") << u"episode"_qs << qint64(3) << u"3 MIN READ"_qs;
        QTest::addRow("0 shows as 1") << u"post"_qs << qint64(0) << u"1 MIN READ"_qs;
        QTest::addRow("absent shows as 1") << u"parenting"_qs << qint64(-1) << u"1 MIN READ"_qs;
        // An estimate of 7 is given, so the empty label comes from the type and not from a lack of
        // data.
        QTest::addRow("type not listed") << u"gallery"_qs << qint64(7) << QString();
        QTest::addRow("page, absent") << u"page"_qs << qint64(-1) << QString();
    }
    void readingTime()
    {
        QFETCH(QString, type);
        QFETCH(qint64, estimated);
        QFETCH(QString, expected);
        // A data column can't hold "absent" as a plain qint64, so -1 is turned into nullopt here.
        const Post p = item(type, estimated < 0 ? std::nullopt : std::optional(estimated));
        QCOMPARE(qmlProperty(p, "estimatedLabel").toString(), expected);
        // The raw property keeps what the label hides: 0 stays 0 although the label says 1, and an
        // absent value reads as -1, the same number the table uses for it.
        QCOMPARE(qmlProperty(p, "postEstimated").toInt(), int(estimated));
    }

    void idDateWriterAndSerial()
    {
        Post p = item(u"post"_qs);
        QCOMPARE(qmlProperty(p, "shortUrl").toString(), Const::siteBaseUrl() + u"/id/42"_qs);
        QCOMPARE(qmlProperty(p, "readablePostDate").toString(), u"March 5, 2021"_qs);
        QCOMPARE(qmlProperty(p, "postSerial").toInt(), -1);
        QCOMPARE(qmlProperty(p, "authorHidden").toBool(), true);
        // The same item is changed and read again, so the properties have to be worked out from
        // the current fields at each reading.
        p.postSerial = 17;
        // Text that is no date gives an empty label, not an error or the raw text.
        p.postDate = u"yesterday"_qs;
        // A writer's name is enough to lift authorHidden, which was true for the unknown author.
        p.author.userNicename = u"rahim"_qs;
        QCOMPARE(qmlProperty(p, "postSerial").toInt(), 17);
        QCOMPARE(qmlProperty(p, "readablePostDate").toString(), QString());
        QCOMPARE(qmlProperty(p, "authorHidden").toBool(), false);
    }
};

QTEST_GUILESS_MAIN(TestPostLabels)
#include "tst_post_labels.moc"
