/*
 * Holds the search index to the answers of a plain scan that reads every item: the same ids, in
 * the same order, with the same count. A test writes items into the content file, takes the scan's
 * answer while no index exists, calls buildIndex() and asks again. allResults() goes page by page
 * through Methods::search, which works with or without an index; SearchIndex::find, findPage and
 * findCount ask the index alone and return an empty optional when it can't be used. Other tests
 * change the content or harm the index after the build, or check how a SearchHit marks its title,
 * snippet and slug.
 */
#include "catalogue/methods.h"
#include "catalogue/search_build.h"
#include "catalogue/search_index.h"
#include "catalogue/search_text.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QFile>
#include <QtTest>

namespace {
// The results of a term over its first pages, in order, and the count.
struct AllResults {
    QList<qint64> ids;
    // The count the search reports, not the size of ids: it can be larger when there are more
    // pages than were read.
    qint64 total = 0;
};

// With nine posts a page, the default of four pages gathers at most 36 ids; a test that needs to
// look deeper passes more.
AllResults allResults(const QString &term, int pages = 4)
{
    AllResults all;
    for (int page = 1; page <= pages; ++page) {
        const SearchData data = await(Methods::search(term, page));
        all.total = data.archive.totalPosts;
        for (const Post &post : data.archive.posts)
            all.ids.append(post.ID);
        // Also ends the loop after the first page when nothing is found, as maxPage is 0 then.
        if (page >= data.archive.maxPage)
            break;
    }
    return all;
}

// Adds one item of type post. Quotes are doubled in the title and body only, so the date and slug
// must hold none. Without a slug the item gets one from its id, such as item-70001, so that slugs
// differ and do not match by chance.
void insertPost(const QString &db, qint64 id, const QString &title, const QString &content, const QString &date,
    const QString &slug = QString())
{
    // The id goes in first, then the four texts in a single arg() call. That call replaces all its
    // markers at once, so a percent sign and digit inside a title or body is not taken for a
    // marker.
    execOn(db,
        u"INSERT INTO posts (ID, post_type, post_author, post_title, post_content, post_date, post_name) "
        "VALUES (%1, 'post', 1, '%2', '%3', '%4', '%5')"_qs.arg(id)
            .arg(QString(title).replace(u'\'', u"''"_qs), QString(content).replace(u'\'', u"''"_qs), date,
                slug.isEmpty() ? u"item-%1"_qs.arg(id) : slug));
}

// Items that show what matching must see: text behind markup and references, both spellings
// of য়, and characters that mean something to SQL or FTS5.
QString prepareContent()
{
    const QString db = await(FileUtil::getCurrentDBPath());
    // The letters zqx stand only in attribute values, so a search that finds this item by them has
    // read the markup.
    insertPost(db, 70001, u"Markup"_qs, u"<span class=\"zqx\">plain words</span> <img src=\"zqxpic.png\">"_qs,
        u"2020-01-01 00:00:00"_qs);
    // য + nukta in the body, the precomposed letter in the title of the next.
    insertPost(db, 70002, u"অন্য"_qs, u"<p>আমি য\u09BCা চাই</p>"_qs, u"2020-01-02 00:00:00"_qs);
    insertPost(db, 70003, u"\u09DF নাম"_qs, u"<p>কিছু</p>"_qs, u"2020-01-03 00:00:00"_qs);
    // Here % and _ are wildcards to LIKE and * to GLOB, while quotes, AND, NEAR, the minus, the
    // caret and the colon belong to the FTS5 query language.
    insertPost(db, 70004, u"Symbols"_qs,
        u"<p>100% sure_thing a*b \"NEAR\" x AND y - z ^ q : r &amp; s&nbsp;t Fish&amp;Chips</p>"_qs,
        u"2020-01-04 00:00:00"_qs);
    // Inline tags leave wordjoin one word, while the end of a paragraph parts block from split.
    insertPost(
        db, 70005, u"Inline"_qs, u"<p>wo<b>rd</b>join</p><p>block</p><p>split</p>"_qs, u"2020-01-05 00:00:00"_qs);
    // References as an HTML5 parser reads them, in the title too, and a slug of two words.
    insertPost(db, 70006, u"রাত &amp; দিন"_qs,
        u"<p>caf&eacute; &frac12; cup &copy 2024 &notit; &#150;x &#x110000;y &bogus; q</p>"_qs,
        u"2020-01-06 00:00:00"_qs, u"fera-masjid"_qs);
    return db;
}

// Builds the index and makes sure that it answers. The word sought need not be in any item: an
// index in use returns a page, even an empty one, and one that can't be used returns no value.
// Without this check a later comparison could pass with both sides scanned.
void buildIndex()
{
    await(SearchIndex::prepare());
    QVERIFY(await(SearchIndex::find(u"zzz"_qs, {u"post"_qs}, 0, 9)));
}
} // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The index answers exactly what reading every item's visible NFC text answers.
    void indexFindsWhatTheScanFinds_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QList<qint64>>("mustFind"); // a subset of the results
        QTest::addColumn<QList<qint64>>("mustNotFind");
        const QList<qint64> none;
        QTest::addRow("markup is not text") << u"zqx"_qs << none << QList<qint64>{70001};
        QTest::addRow("tag names are not text") << u"span"_qs << none << QList<qint64>{70001};
        QTest::addRow("text behind markup") << u"plain words"_qs << QList<qint64>{70001} << none;
        QTest::addRow("ya with nukta finds the precomposed letter")
            << u"\u09AF\u09BC নাম"_qs << QList<qint64>{70003} << none;
        // Unicode normalization to NFC never yields U+09DF; it turns the letter into U+09AF and
        // U+09BC. Once term and text are both in that form, either spelling finds the other.
        QTest::addRow("precomposed ya finds ya with nukta") << u"\u09DFা চাই"_qs << QList<qint64>{70002} << none;
        QTest::addRow("ASCII case") << u"FISH&CHIPS"_qs << QList<qint64>{70004} << none;
        QTest::addRow("a decoded reference") << u"r & s"_qs << QList<qint64>{70004} << none;
        QTest::addRow("no-break space is white space") << u"s t"_qs << QList<qint64>{70004} << none;
        // As a wildcard the percent sign would match far more; as a character it matches inside
        // "100% sure_thing". The underscore below works the same way.
        QTest::addRow("percent is a character") << u"0% s"_qs << QList<qint64>{70004} << none;
        QTest::addRow("underscore is a character") << u"e_t"_qs << QList<qint64>{70004} << none;
        QTest::addRow("asterisk") << u"a*b"_qs << QList<qint64>{70004} << none;
        QTest::addRow("FTS5 quote and NEAR") << u"\"NEAR\""_qs << QList<qint64>{70004} << none;
        QTest::addRow("FTS5 AND") << u"x AND y"_qs << QList<qint64>{70004} << none;
        QTest::addRow("FTS5 minus, caret and colon") << u"- z ^ q : r"_qs << QList<qint64>{70004} << none;
        QTest::addRow("inline tags join a word") << u"wordjoin"_qs << QList<qint64>{70005} << none;
        QTest::addRow("blocks are apart") << u"block split"_qs << QList<qint64>{70005} << none;
        QTest::addRow("two letters, without the index") << u"%"_qs << QList<qint64>{70004} << none;
        QTest::addRow("one letter") << u"^"_qs << QList<qint64>{70004} << none;
        QTest::addRow("only spaces") << u"   "_qs << none << none;
        // Far longer than the items' words: such a term must still be answered, and with the same
        // results as the scan.
        QTest::addRow("2,000 characters") << QString(2000, u'অ') << none << QList<qint64>{70004};
        // Half of a surrogate pair is no character and has no valid UTF-8 form, so the term can't
        // be handed to SQLite unchanged. It must come out as finding nothing there, not as an
        // error.
        QTest::addRow("a lone surrogate") << (u"ab"_qs + QChar(0xD800) + u"cd"_qs) << none << QList<qint64>{70004};
        // Names no ids, because the results depend on the fixture; the comparison with the scan is
        // the whole test for this row.
        QTest::addRow("a common Bengali word") << u"আমার"_qs << none << none;
        const QList<qint64> references{70006};
        QTest::addRow("a reference in a title") << u"রাত & দিন"_qs << references << none;
        QTest::addRow("a title's reference is not its text") << u"amp;"_qs << none << references;
        QTest::addRow("an HTML5 name") << u"café"_qs << references << none;
        QTest::addRow("another one") << u"½ cup"_qs << references << none;
        QTest::addRow("an old name without its semicolon") << u"© 2024"_qs << references << none;
        // &not is one of the old names that HTML5 accepts without a semicolon, so &notit; is read
        // as the sign ¬ followed by "it;".
        QTest::addRow("an old name as a prefix") << u"¬it;"_qs << references << none;
        // HTML5 reads the numbers 128 to 159 by the Windows-1252 table, where 150 is the en dash,
        // U+2013.
        QTest::addRow("a number of the old code page") << u"\u2013x"_qs << references << none;
        // Unicode ends at U+10FFFF, so 0x110000 becomes the replacement character, U+FFFD.
        QTest::addRow("a number outside Unicode") << u"\uFFFDy"_qs << references << none;
        QTest::addRow("an unknown name stays as it is") << u"&bogus; q"_qs << references << none;
        QTest::addRow("words across a slug's hyphens") << u"fera masjid"_qs << references << none;
        QTest::addRow("the slug as written") << u"fera-masjid"_qs << references << none;
        QTest::addRow("a slug's words in other case") << u"Fera Masjid"_qs << references << none;
        // The words of a term are one phrase in a fixed order, not a set of words that may each
        // match anywhere.
        QTest::addRow("a slug's words out of order") << u"masjid fera"_qs << none << references;
    }
    void indexFindsWhatTheScanFinds()
    {
        QFETCH(QString, term);
        QFETCH(QList<qint64>, mustFind);
        QFETCH(QList<qint64>, mustNotFind);
        TestHome home;
        prepareContent();
        // Must be taken before buildIndex(), while there is no index that could answer.
        const AllResults scanned = allResults(term);
        buildIndex();
        const AllResults indexed = allResults(term);
        // Compared as lists, so a difference in ranking fails as well as a missing item.
        QCOMPARE(indexed.ids, scanned.ids);
        QCOMPARE(indexed.total, scanned.total);
        // Pages never overlap.
        QCOMPARE(QSet<qint64>(indexed.ids.begin(), indexed.ids.end()).size(), indexed.ids.size());
        for (qint64 id : mustFind)
            QVERIFY2(indexed.ids.contains(id), qPrintable(QString::number(id)));
        for (qint64 id : mustNotFind)
            QVERIFY2(!indexed.ids.contains(id), qPrintable(QString::number(id)));
    }

    // Over the whole test content and items made to trip a word index: every match of a term,
    // in order, is what reading every item finds.
    void indexEqualsScanOverTheContent_data()
    {
        QTest::addColumn<QString>("term");
        // Whether the term has any match. It keeps a row from passing just because scan and index
        // both wrongly find nothing, or both find too much.
        QTest::addColumn<bool>("finds");
        const QList<std::pair<const char *, QString>> terms{
            {"common word", u"আমার"_qs},
            {"common word, another", u"এবং"_qs},
            {"rare word", u"masjid"_qs},
            {"one letter", u"ক"_qs},
            {"one vowel sign", u"া"_qs},
            {"one virama", u"\u09CD"_qs},
            {"two letters", u"কর"_qs},
            {"two letters, sign and letter", u"ার"_qs},
            {"inside a word", u"ামা"_qs},
            {"end of a word", u"মার"_qs},
            {"start of a word", u"আমা"_qs},
            {"conjunct", u"ন্ধ"_qs},
            {"conjunct with its sign", u"ন্ধু"_qs},
            {"nukta, precomposed", u"\u09DF"_qs},
            {"nukta, as two", u"\u09AF\u09BC"_qs},
            {"rra, precomposed", u"\u09DC"_qs},
            {"rra, as two", u"\u09A1\u09BC"_qs},
            {"end of one word and start of the next", u"ার ব"_qs},
            {"three words, ends partial", u"হমত ফসল ম"_qs},
            {"a word and a space-less tail", u"আমার ক"_qs},
            {"two words never side by side", u"বাগান আমার আমার"_qs},
            {"a slug of digits", u"10"_qs},
            {"a slug's hyphen", u"-"_qs},
            {"ASCII letters", u"e"_qs},
            {"ASCII in other case", u"FISH"_qs},
            {"markup only: a tag", u"span"_qs},
            {"markup only: an attribute", u"href"_qs},
            {"markup only: a reference's name", u"nbsp"_qs},
            {"a control character inside a word", u"b\u0001h"_qs},
            {"the escape character's look-alike", u"\uF801"_qs},
            {"the escape character itself", u"\uF8FF"_qs},
            {"across a run of spaces in a slug", u"dbl sp"_qs},
            {"before a run of spaces in a slug", u"dbl"_qs},
            {"Arabic with its marks", u"حَسَنَةً"_qs},
            {"nothing has it", u"zzzqqq"_qs},
        };
        // What no item holds as visible text.
        const QStringList findsNothing{
            u"span"_qs, u"href"_qs, u"nbsp"_qs, u"dbl sp"_qs, u"zzzqqq"_qs, u"বাগান আমার আমার"_qs};
        // Terms are expected to be found unless they are listed above, so a new term that matches
        // nothing must be added to that list too.
        for (const auto &[what, term] : terms)
            QTest::addRow("%s", what) << term << !findsNothing.contains(term);
    }
    void indexEqualsScanOverTheContent()
    {
        QFETCH(QString, term);
        QFETCH(bool, finds);
        TestHome home;
        const QString db = prepareContent();
        insertPost(db, 70101, u"Controls"_qs, u"<p>ab\u0001here \uF8FF\uF801x</p>"_qs, u"2020-02-01 00:00:00"_qs);
        insertPost(db, 70102, u"Look-alike"_qs, u"<p>\uF801 alone</p>"_qs, u"2020-02-02 00:00:00"_qs);
        // Two spaces in the slug: "dbl" finds the item but "dbl sp" must not, since a run of
        // spaces in a slug is not read as one.
        insertPost(db, 70103, u"Spaces"_qs, u"<p>x</p>"_qs, u"2020-02-03 00:00:00"_qs, u"dbl  sp"_qs);
        const QStringList types{u"post"_qs, u"poem"_qs, u"pearl"_qs, u"history"_qs, u"page"_qs};
        // An offset of 0 and a limit of -1 ask for every match, so the comparison is not bound to
        // a page. The same call is made again after the build.
        const SearchIndex::Page scanned = await(SearchIndex::matches(term, types, 0, -1));
        buildIndex();
        // Proves that the index can answer this very term. matches() also works without one, so
        // otherwise the comparison below might set one scan against another.
        QVERIFY(await(SearchIndex::find(SearchIndex::fold(term), types, 0, 9)));
        const SearchIndex::Page indexed = await(SearchIndex::matches(term, types, 0, -1));
        QCOMPARE(indexed.ids, scanned.ids);
        QCOMPARE(indexed.total, scanned.total);
        QCOMPARE(indexed.total > 0, finds);
    }

    // An exact title first, then titles that hold the term, then texts; newest first in each.
    void rankingPutsTitlesFirst()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        insertPost(db, 71001, u"নতুন লেখা"_qs, u"<p>পুরনো বন্ধুর বাগান ছিল</p>"_qs, u"2024-01-01 00:00:00"_qs);
        insertPost(db, 71002, u"বন্ধুর বাগানে বিকেল"_qs, u"<p>x</p>"_qs, u"2019-01-01 00:00:00"_qs);
        insertPost(db, 71003, u"বন্ধুর বাগান"_qs, u"<p>x</p>"_qs, u"2001-01-01 00:00:00"_qs);
        insertPost(db, 71004, u"আমার বন্ধুর বাগান"_qs, u"<p>x</p>"_qs, u"2021-01-01 00:00:00"_qs);
        insertPost(db, 71005, u"অন্য"_qs, u"<p>বন্ধুর বাগান</p>"_qs, u"2023-01-01 00:00:00"_qs);
        // 71003 is the oldest but its title is the term itself. 71004 of 2021 and 71002 of 2019
        // hold it in the title, the latter inside a longer word. 71001 of 2024 and 71005 of 2023
        // have it in the text only, so their later dates don't lift them above the titles.
        const QList<qint64> expected{71003, 71004, 71002, 71001, 71005};
        // The order among these items; the fixture's own items may hold the words too.
        const auto ours = [&] {
            // Twenty pages reach 180 results deep, so that other items with these words do not
            // push the five out of sight. Removing the others keeps the order of those that
            // remain.
            QList<qint64> ids = allResults(u"বন্ধুর বাগান"_qs, 20).ids;
            ids.removeIf([&](qint64 id) { return !expected.contains(id); });
            return ids;
        };
        // The same order is required from the scan here and from the index after the build, so
        // results don't move about once an index is ready.
        QCOMPARE(ours(), expected);
        buildIndex();
        QCOMPARE(ours(), expected);
    }

    // A card shows where the term matched: in the title, and in the text around the first match.
    void hitsShowWhereTheTermMatched()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // Forty words on each side of the match put it far from both ends of the text, so the
        // snippet has to be cut, and show its ellipsis, at both.
        const QString words = u"এক দুই তিন চার পাঁচ ছয় সাত আট নয় দশ "_qs.repeated(4);
        insertPost(db, 72001, u"Zebra Crossing"_qs,
            u"<p>"_qs + words + u"the <b>ZEBRA</b> here "_qs + words + u"</p>"_qs, u"2020-01-01 00:00:00"_qs);
        buildIndex();
        const SearchData data = await(Methods::search(u"zebra"_qs, 1));
        QCOMPARE(data.hits.size(), 1);
        const SearchHit &hit = data.hits.first();
        QCOMPARE(hit.title, u"Zebra Crossing"_qs);
        QCOMPARE(hit.titleMatchStart, 0);
        // The length is that of the term and serves title and snippet alike, though the title has
        // Zebra and the text ZEBRA.
        QCOMPARE(hit.matchLength, 5);
        // The start counts from the beginning of the snippet, its leading ellipsis included, not
        // from the beginning of the item's text.
        QCOMPARE(hit.snippet.mid(hit.snippetMatchStart, hit.matchLength), u"ZEBRA"_qs);
        QVERIFY(hit.snippet.startsWith(u'…'));
        QVERIFY(hit.snippet.endsWith(u'…'));
        QVERIFY(hit.snippet.size() < 220);
        // Cut at spaces: whole words only.
        QVERIFY(words.contains(hit.snippet.mid(1, hit.snippet.indexOf(u' ') - 1)));
    }

    // A card matched only by its slug says so: the slug, the match marked, is its match line.
    // A match in the text or the title explains itself and keeps the line it had.
    void aSlugMatchShowsTheSlug_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("line");
        // The term with a space marks the slug's own hyphen, as the line shows the slug and not
        // the term. The rest, -shondhya, stays outside the mark.
        const QString slugLine = u"লিংক: <b><font color=\"#ff0000\">fera-masjid</font></b>-shondhya"_qs;
        QTest::addRow("slug only, words across hyphens") << u"x"_qs << u"<p>y</p>"_qs << u"fera masjid"_qs << slugLine;
        QTest::addRow("slug only, as written") << u"x"_qs << u"<p>y</p>"_qs << u"fera-masjid"_qs << slugLine;
        // The marked title already shows the match, so the line stays empty although the slug
        // matches as well.
        QTest::addRow("in the title too") << u"fera-masjid"_qs << u"<p>y</p>"_qs << u"fera-masjid"_qs << QString();
        QTest::addRow("in the text too") << u"x"_qs << u"<p>fera masjid</p>"_qs << u"fera masjid"_qs
                                         << u"<b><font color=\"#ff0000\">fera masjid</font></b>"_qs;
    }
    void aSlugMatchShowsTheSlug()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, term);
        QFETCH(QString, line);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // Each row has the same slug, which both terms match, so only the title and body decide
        // which line is shown.
        insertPost(db, 72101, title, body, u"2020-01-01 00:00:00"_qs, u"fera-masjid-shondhya"_qs);
        const SearchData data = await(Methods::search(term, 1));
        QCOMPARE(data.archive.totalPosts, 1);
        QCOMPARE(data.hits.first().markedLine(Qt::red), line);
    }

    // A matched title is cut as every card title is: 50 characters and "...", never inside a
    // conjunct; the mark goes as far as the cut.
    void aMatchedTitleIsCut_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("marked");
        const QString open = u"<b><font color=\"#ff0000\">"_qs;
        const QString close = u"</font></b>"_qs;
        // Ten letters five times over, exactly the limit, so one more letter is the shortest title
        // that gets cut.
        const QString fifty = u"abcdefghij"_qs.repeated(5);
        QTest::addRow("50 characters stay whole") << fifty << u"abc"_qs << open + u"abc"_qs + close + fifty.mid(3);
        QTest::addRow("51 are cut") << fifty + u"k"_qs << u"abc"_qs
                                    << open + u"abc"_qs + close + fifty.mid(3) + u"..."_qs;
        // The match starts at 48 and is four long, but the cut at 50 leaves only "ij" to mark, and
        // the dots stay outside the mark.
        QTest::addRow("a match across the cut")
            << fifty + u"xyz"_qs << u"ijxy"_qs << fifty.left(48) + open + u"ij"_qs + close + u"..."_qs;
        // The match starts at 50, just where the title ends now, so nothing is marked; an empty
        // mark would be wrong here.
        QTest::addRow("a match past the cut") << fifty + u"xyz"_qs << u"xyz"_qs << fifty + u"..."_qs;
        // The conjunct takes up positions 48 to 51, so a cut at 50 would leave its first consonant
        // with a bare virama. The cut moves back to 48: three marked letters and 45 more.
        const QString bengali = u"ক"_qs.repeated(48) + u"ন্ধু আমার"_qs;
        QTest::addRow("a conjunct at the cut")
            << bengali << u"ককক"_qs << open + u"ককক"_qs + close + u"ক"_qs.repeated(45) + u"..."_qs;
    }
    void aMatchedTitleIsCut()
    {
        QFETCH(QString, title);
        QFETCH(QString, term);
        QFETCH(QString, marked);
        // Filled in by hand, with no database: markedTitle() needs only the title, the start of
        // the match and its length.
        SearchHit hit;
        hit.title = title;
        hit.titleMatchStart = int(title.indexOf(term));
        hit.matchLength = int(term.size());
        QCOMPARE(hit.markedTitle(Qt::red), marked);
    }

    // The mark never splits a letter: a vowel sign or a conjunct goes with its consonant.
    void marksCoverWholeLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("markedPart");
        // The term ends before the vowel sign of its last consonant, so the mark grows by that
        // sign.
        QTest::addRow("vowel sign after the match") << u"বাতাস হাসি"_qs << u"স হ"_qs << u"স হা"_qs;
        // The match ends at the first consonant of a conjunct; the mark runs on over the virama,
        // the joined consonant and its vowel sign.
        QTest::addRow("conjunct after the match") << u"এক বন্ধু"_qs << u"বন"_qs << u"বন্ধু"_qs;
        // Here the mark grows backwards, to the consonant that the virama joins to the match, but
        // not to the letter before that.
        QTest::addRow("conjunct before the match") << u"এক বন্ধু"_qs << u"ধু"_qs << u"ন্ধু"_qs;
        QTest::addRow("whole letters already") << u"plain words"_qs << u"words"_qs << u"words"_qs;
    }
    void marksCoverWholeLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, markedPart);
        SearchHit hit;
        hit.title = text;
        hit.titleMatchStart = int(text.indexOf(term));
        hit.matchLength = int(term.size());
        QVERIFY(hit.markedTitle(Qt::red).contains(u"<font color=\"#ff0000\">"_qs + markedPart + u"</font>"_qs));
    }

    // Inserts, updates and deletes are found as they are now by the next search, through the
    // index, before and after the index takes them in (in the background, not in a search).
    void indexFollowsChanges()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        insertPost(db, 73001, u"first"_qs, u"<p>quokka</p>"_qs, u"2020-01-01 00:00:00"_qs);
        insertPost(db, 73002, u"second"_qs, u"<p>quokka</p>"_qs, u"2020-01-02 00:00:00"_qs);
        buildIndex();
        // One change of each kind after the build. Of the two items that held quokka, one loses
        // the word and the other is deleted, so only the new item may be found.
        insertPost(db, 73003, u"third"_qs, u"<p>a quokka too</p>"_qs, u"2020-01-03 00:00:00"_qs);
        execOn(db, u"UPDATE posts SET post_content = '<p>wombat</p>' WHERE ID = 73001"_qs);
        execOn(db, u"DELETE FROM posts WHERE ID = 73002"_qs);
        // Asks the index directly: through Methods::search, a fall back to the scan would give the
        // right ids too and hide an index that can't cope with waiting changes.
        const std::optional<SearchIndex::Page> waiting = await(SearchIndex::find(u"quokka"_qs, {u"post"_qs}, 0, 9));
        QVERIFY(waiting); // answered by the index, the changed items read as they are now
        QCOMPARE(waiting->ids, QList<qint64>{73003});
        await(SearchIndex::takeInChanges());
        // Polls until no change is left waiting, as the taking in may go on after the call above;
        // the checks that follow are meant for the state after it.
        QTRY_COMPARE(scalarOn(db, u"SELECT COUNT(*) FROM search_changes"_qs).toInt(), 0);
        const std::optional<SearchIndex::Page> taken = await(SearchIndex::find(u"quokka"_qs, {u"post"_qs}, 0, 9));
        QVERIFY(taken);
        QCOMPARE(taken->ids, QList<qint64>{73003});
        QCOMPARE(allResults(u"wombat"_qs).ids, QList<qint64>{73001});
        // The title was not touched by the update, so it must still be found once the item has
        // been read again.
        QCOMPARE(allResults(u"first"_qs).ids, QList<qint64>{73001});
        QCOMPARE(allResults(u"second"_qs).total, 0);
        // A second change of one item replaces the version taken in.
        execOn(db, u"UPDATE posts SET post_title = 'fourth' WHERE ID = 73001"_qs);
        await(SearchIndex::takeInChanges());
        QTRY_COMPARE(scalarOn(db, u"SELECT COUNT(*) FROM search_changes"_qs).toInt(), 0);
        // The old title must be gone from the index and not only joined by the new one, while the
        // body, unchanged this time, is still found below.
        QCOMPARE(allResults(u"first"_qs).total, 0);
        QCOMPARE(allResults(u"fourth"_qs).ids, QList<qint64>{73001});
        QCOMPARE(allResults(u"wombat"_qs).ids, QList<qint64>{73001});
    }

    // A page and a count read apart from each other: every window of the results, through the
    // index, is that window of what reading every item finds, and the count is its length, with
    // changes of the content waiting, taken in, or neither. The changed items' dates fall
    // between, before and after those of the build, and one shares a date with an older item.
    void pagesAndCountApartEqualTheScan_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("changes");
        const QList<std::pair<const char *, QString>> terms{
            {"common word", u"আমার"_qs},
            {"one letter", u"ক"_qs},
            {"two letters", u"কর"_qs},
            {"a phrase ending inside a word", u"ার ব"_qs},
            {"in titles and texts of changed items", u"quokka"_qs},
            {"a title that is the term", u"wombat"_qs},
            {"white space alone", u"  "_qs},
            {"nothing has it", u"zzzqqq"_qs},
        };
        // Each term runs once in every state of the content, 24 rows in all.
        for (const QString &changes : {u"none"_qs, u"waiting"_qs, u"taken in"_qs}) {
            for (const auto &[what, term] : terms)
                QTest::addRow("%s, changes %s", what, qPrintable(changes)) << term << changes;
        }
    }
    void pagesAndCountApartEqualTheScan()
    {
        QFETCH(QString, term);
        QFETCH(QString, changes);
        TestHome home;
        const QString db = prepareContent();
        // This item and 74003 share a date, so the order between them can't come from the date
        // alone and has to agree with the scan's.
        insertPost(db, 74001, u"wombat"_qs, u"<p>a quokka here</p>"_qs, u"2019-05-01 00:00:00"_qs);
        insertPost(db, 74002, u"the quokka"_qs, u"<p>আমার কথা</p>"_qs, u"2021-05-01 00:00:00"_qs);
        insertPost(db, 74003, u"other"_qs, u"<p>quokka and wombat</p>"_qs, u"2019-05-01 00:00:00"_qs);
        buildIndex();
        if (changes != u"none") {
            // Has the title and the date of 74001, so a changed item and one from the build tie on
            // both.
            insertPost(db, 74004, u"wombat"_qs, u"<p>quokka আমার বই</p>"_qs, u"2019-05-01 00:00:00"_qs);
            insertPost(db, 74005, u"new quokka"_qs, u"<p>কর</p>"_qs, u"2030-01-01 00:00:00"_qs);
            insertPost(db, 74006, u"old"_qs, u"<p>quokka</p>"_qs, u"1990-01-01 00:00:00"_qs);
            // Only the date changes: the item's text is as the index knows it, but its place among
            // the results is not.
            execOn(db, u"UPDATE posts SET post_date = '2025-01-01 00:00:00' WHERE ID = 74003"_qs);
            execOn(db, u"DELETE FROM posts WHERE ID = 74002"_qs);
        }
        // In the "waiting" rows nothing is taken in by the test, so the index has to combine what
        // it built with the changes.
        if (changes == u"taken in") {
            await(SearchIndex::takeInChanges());
            QTRY_COMPARE(scalarOn(db, u"SELECT COUNT(*) FROM search_changes"_qs).toInt(), 0);
        }
        const QStringList types{u"post"_qs, u"poem"_qs, u"history"_qs};
        // Folded once and used for the scan, the count and the pages, so that all of them look for
        // the same text.
        const QString folded = SearchIndex::fold(term);
        Database *content = await(Repo::dbMain());
        // Calls the scan itself on the content's connection. The index exists by now, so a search
        // through the usual call might use it and would be no independent measure.
        const auto scan = [&](QSqlDatabase &sql) { return SearchIndex::scan(sql, folded, types, 0, -1); };
        const QList<qint64> expected = await(content->run(scan)).ids;

        const std::optional<qint64> total = await(SearchIndex::findCount(folded, types));
        QVERIFY(total);
        QCOMPARE(*total, qint64(expected.size()));
        // The first three pages, a window that starts inside a page, a single item, and everything
        // at once, since a limit of -1 means no limit.
        QList<std::pair<int, int>> windows{{0, 9}, {9, 9}, {18, 9}, {4, 5}, {0, 1}, {0, -1}};
        windows.append({int(expected.size()) - 3, 9}); // the last page, partly
        windows.append({int(expected.size()), 9}); // past the end
        for (const auto &[offset, limit] : windows) {
            const std::optional<SearchIndex::Page> page = await(SearchIndex::findPage(folded, types, offset, limit));
            QVERIFY(page);
            // With fewer than three results the window for the last page starts below zero: none
            // found gives -3. It is expected to act as 0, and mid() returns an empty list for a
            // start at the end.
            const QList<qint64> want = expected.mid(std::max(offset, 0), limit);
            QVERIFY2(page->ids == want, qPrintable(u"offset %1, limit %2"_qs.arg(offset).arg(limit)));
        }
    }

    // An index that is not this content's (an interrupted build, a damaged file) or not of this
    // build's form (made before the form was numbered, or by another build) is not used, and is
    // made again by the next preparation.
    void aStaleOrDamagedIndexIsRebuilt_data()
    {
        // SQL to run on the index file; an empty text means that the file's bytes are overwritten
        // instead.
        QTest::addColumn<QString>("fault");
        QTest::addRow("interrupted build") << u"UPDATE meta SET value = 'interrupted' WHERE key = 'generation'"_qs;
        QTest::addRow("damaged file") << QString();
        QTest::addRow("no form number") << u"PRAGMA user_version = 0"_qs;
        // One below and one above the current number, so the form has to be equal: a higher number
        // is refused just as a lower one is.
        QTest::addRow("the form before") << u"PRAGMA user_version = %1"_qs.arg(SearchBuild::format - 1);
        QTest::addRow("a later form") << u"PRAGMA user_version = %1"_qs.arg(SearchBuild::format + 1);
    }
    void aStaleOrDamagedIndexIsRebuilt()
    {
        QFETCH(QString, fault);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        insertPost(db, 74001, u"Numbat"_qs, u"<p>x</p>"_qs, u"2020-01-01 00:00:00"_qs);
        buildIndex();
        const QString indexPath = SearchIndex::pathFor(db);
        QCOMPARE(scalarOn(indexPath, u"PRAGMA user_version"_qs).toInt(), SearchBuild::format);
        // Closes the index before its file is altered from outside, so that the next search has to
        // open and judge it afresh instead of using a connection that was accepted earlier.
        Repo::closeAll();
        if (fault.isEmpty()) {
            // Opened for reading and writing, the file is not truncated: only its first 4096 bytes
            // are replaced, among them the header by which SQLite knows its files. It is closed at
            // the end of this block, before the search below.
            QFile file(indexPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write(QByteArray(4096, 'x'));
        } else {
            execOn(indexPath, fault);
            // Expects no value at all, which means "ask the scan". An empty page would claim that
            // nothing matches.
            QVERIFY(!await(SearchIndex::find(u"numbat"_qs, {u"post"_qs}, 0, 9)));
        }
        QCOMPARE(allResults(u"numbat"_qs).ids, QList<qint64>{74001}); // by scan meanwhile
        buildIndex();
        // The index itself must find the item now; the search above got it without the index, so
        // repeating that would prove nothing about the rebuild.
        const std::optional<SearchIndex::Page> page = await(SearchIndex::find(u"numbat"_qs, {u"post"_qs}, 0, 9));
        QVERIFY(page);
        QCOMPARE(page->ids, QList<qint64>{74001});
        // The rebuilt file has to carry the current number again, or it would be refused and made
        // anew at each start.
        QCOMPARE(scalarOn(indexPath, u"PRAGMA user_version"_qs).toInt(), SearchBuild::format);
    }
};

// Runs the tests with a QCoreApplication, without a window system. The moc file is included after
// it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
