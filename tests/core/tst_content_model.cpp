/*
 * Checks how database rows become posts with their writer, and how the text helpers around them
 * turn numbers, excerpts and dates into what is shown. The helper tests run on literal values from
 * their tables. The two tests that build posts work in a TestHome, and the first reads real
 * writers from the content database, because a row holds only the writer's id. Both start from the
 * same complete row, so a case with a bad value differs from an accepted one in a single column.
 */
#include "base/failure.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "catalogue/post.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QtTest>

namespace {
// Builds a row that Post::fromMap accepts, with the column types it insists on: numbers for the
// ids, text for titles and dates. post_serial and post_estimated are NULL, which is allowed for
// these two.
Sql::Row postRow(qint64 id, qint64 author)
{
    return {{u"ID"_qs, id}, {u"post_date"_qs, u"2021-03-05 09:15:00"_qs}, {u"post_title"_qs, u"শিরোনাম"_qs},
        {u"post_modified"_qs, u"2021-03-06 10:00:00"_qs}, {u"post_type"_qs, u"post"_qs}, {u"post_author"_qs, author},
        {u"post_serial"_qs, QVariant()}, {u"post_estimated"_qs, QVariant()}, {u"thumbnail_url"_qs, QString()},
        {u"original_content_link"_qs, QString()}, {u"post_content"_qs, u"<p>x</p>"_qs}, {u"post_name"_qs, u"slug"_qs}};
}
} // namespace

// The tests separate two kinds of bad data: a value of the wrong type or form must throw a
// Failure, while a writer that cannot be found must not.
class TestContentModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Digits are replaced one character at a time and the rest is kept, so "12a" becomes "১২a" and
    // the minus of -5 stays in front.
    void bengaliDigits_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::addRow("integer") << QVariant(1234) << u"১২৩৪"_qs;
        QTest::addRow("negative") << QVariant(-5) << u"-৫"_qs;
        QTest::addRow("zero") << QVariant(0) << u"০"_qs;
        QTest::addRow("text with a letter") << QVariant(u"12a"_qs) << u"১২a"_qs;
        QTest::addRow("empty") << QVariant(QString()) << QString();
        QTest::addRow("all digits") << QVariant(u"9876543210"_qs) << u"৯৮৭৬৫৪৩২১০"_qs;
    }
    void bengaliDigits()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(t_num(value), expected);
    }

    // Bengali and Latin digits may be mixed and surrounded by spaces; whatever else appears makes
    // the result absent, not a partial number.
    void numberOfDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<qint64>("expected"); // -1: absent
        QTest::addRow("Bengali") << u"১২৩"_qs << 9 << qint64(123);
        QTest::addRow("Latin") << u"45"_qs << 9 << qint64(45);
        QTest::addRow("mixed, spaces around") << u" ১2 "_qs << 9 << qint64(12);
        QTest::addRow("leading zero") << u"০৭"_qs << 9 << qint64(7);
        QTest::addRow("empty") << QString() << 9 << qint64(-1);
        QTest::addRow("only spaces") << u"  "_qs << 9 << qint64(-1);
        QTest::addRow("sign") << u"-3"_qs << 9 << qint64(-1);
        QTest::addRow("point") << u"১.৫"_qs << 9 << qint64(-1);
        QTest::addRow("space inside") << u"1 2"_qs << 9 << qint64(-1);
        // U+0661 is an Arabic-Indic digit, which a general Unicode digit test would accept.
        QTest::addRow("other script's digits") << u"\u0661"_qs << 9 << qint64(-1);
        QTest::addRow("nine digits") << u"৯৯৯৯৯৯৯৯৯"_qs << 9 << qint64(999999999);
        // The limit counts digits, not value: 1000000000 would fit an int but has ten digits.
        QTest::addRow("ten digits, nine allowed") << u"১০০০০০০০০০"_qs << 9 << qint64(-1);
        // Eighteen nines still fit a qint64, whose largest value has 19 digits.
        QTest::addRow("eighteen digits") << u"999999999999999999"_qs << 18 << qint64(999999999999999999);
    }
    void numberOfDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, maxDigits);
        QFETCH(qint64, expected);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function. A sign is refused, so -1 cannot be confused with a parsed number.
        QCOMPARE(::numberOfDigits(text, maxDigits).value_or(-1), expected);
    }

    void excerptFilter_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::addRow("newline and bold") << u"first line\n<b>word</b>"_qs << u"first line word"_qs;
        QTest::addRow("entities stay") << u"<p>a &amp; b</p>"_qs << u"a &amp; b"_qs;
        QTest::addRow("carriage return stays") << u"a\r\nb"_qs << u"a\r b"_qs;
        QTest::addRow("lone < stays") << u"1 < 2\n3"_qs << u"1 < 2 3"_qs;
        // Shows the order of the steps: tags go first, line ends become spaces afterwards. The
        // other way round, "<b c>" would be a tag on one line and would vanish.
        QTest::addRow("tag never spans lines") << u"a <b\nc> d"_qs << u"a <b c> d"_qs;
        // A match running to the last ">" would swallow "link" as well.
        QTest::addRow("shortest tag") << u"<a href=\"x\">link</a> > end"_qs << u"link > end"_qs;
    }
    void excerptFilter()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(Post::_filterExcerpt(html), expected);
    }

    void readableDate_data()
    {
        QTest::addColumn<QString>("postDate");
        QTest::addColumn<QString>("expected");
        // The day loses its leading zero: 05 becomes 5.
        QTest::addRow("space separated") << u"2021-03-05 09:15:00"_qs << u"March 5, 2021"_qs;
        QTest::addRow("T separated") << u"2016-12-31T23:59:59"_qs << u"December 31, 2016"_qs;
        QTest::addRow("date only") << u"2020-02-29"_qs << u"February 29, 2020"_qs;
        QTest::addRow("invalid") << u"05/03/2021"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void readableDate()
    {
        QFETCH(QString, postDate);
        QFETCH(QString, expected);
        Post p;
        p.postDate = postDate;
        // An empty expectation stands for a Failure, not for an empty date.
        if (expected.isEmpty())
            QVERIFY_THROWS_EXCEPTION(Failure, p.getReadablePostDate());
        else
            QCOMPARE(p.getReadablePostDate(), expected);
    }

    void postFromRowWithItsWriter()
    {
        TestHome home;
        Database *db = await(Repo::dbMain());
        // The content database has a row of its own for the unknown writer; its id is looked up
        // here, not assumed.
        const auto authorRow = await(Repo::querySingle(db, u"users"_qs, u"user_nicename"_qs, u"not-found"_qs));
        QVERIFY(authorRow);
        const qint64 writerId = authorRow->value(u"ID"_qs).toLongLong();
        // Picks a writer other than that row: ID 1, or 2 if the unknown writer holds 1.
        const auto realWriter = await(Repo::querySingle(db, u"users"_qs, u"ID"_qs, writerId == 1 ? 2 : 1));
        QVERIFY(realWriter);
        const qint64 realId = realWriter->value(u"ID"_qs).toLongLong();

        const Post a = await(Post::fromMap(postRow(1, realId)));
        const Post b = await(Post::fromMap(postRow(2, realId)));
        QCOMPARE(a.author, b.author); // equal but separate records
        QCOMPARE(a.author.displayName, realWriter->value(u"display_name"_qs).toString());
        // NULL columns stay absent instead of turning into 0.
        QVERIFY(!a.postSerial && !a.postEstimated);

        const Post placeholder = await(Post::fromMap(postRow(3, writerId)));
        QVERIFY(placeholder.author.isUnknown());

        // A writer id that no row has gives the unknown writer rather than a failure.
        const Author missing = await(Methods::getAuthor(987654));
        QVERIFY(missing.isUnknown());
        // The id asked for is kept, so the caller can still tell which writer was meant.
        QCOMPARE(missing.ID, 987654);
    }

    void wrongColumnTypesAreRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addRow("ID as text") << u"ID"_qs << QVariant(u"12"_qs);
        // NULL is refused here, though post_serial may be NULL.
        QTest::addRow("ID NULL") << u"ID"_qs << QVariant();
        QTest::addRow("title as number") << u"post_title"_qs << QVariant(12);
        QTest::addRow("author as text") << u"post_author"_qs << QVariant(u"x"_qs);
        QTest::addRow("serial as text") << u"post_serial"_qs << QVariant(u"1"_qs);
    }
    void wrongColumnTypesAreRefused()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        TestHome home;
        Sql::Row row = postRow(1, 1);
        // Replaces one good value, so the failure can only come from this column.
        row.insert(column, value);
        QVERIFY_THROWS_EXCEPTION(Failure, await(Post::fromMap(row)));
    }
};

QTEST_GUILESS_MAIN(TestContentModel)
#include "tst_content_model.moc"
