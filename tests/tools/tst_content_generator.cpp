/*
 * Runs the generator and queries its SQLite output to check schema, text, links, dates and
 * numbering. initTestCase() opens two finished databases, and most tests then run once per
 * database through rows holding only a name, which db() turns into a connection. Later tests start
 * the generator as a separate process, writing into temporary folders, and compare bytes, exit
 * codes or whole databases. The generator arguments put together in initTestCase() are shared by
 * these runs, and both their order and their number matter to the tests that use them.
 */
#include "constants/demo_items.h"
// Checks the content database written by tools/make-content-db: a small fixture
// (--items 300 --seed 7), the full shipped file, and fresh runs of the tool itself.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {
// The three macros must expand to string literals at compile time, because QStringLiteral builds
// its data from a literal and cannot take a variable.
const QString fixtureDb = QStringLiteral(VELMORA_FIXTURE_DB);
const QString assetDb = QStringLiteral(VELMORA_ASSET_DB);
const QString generator = QStringLiteral(VELMORA_GENERATOR);

// everyPostTypeIsPresent() compares this list as an exact set, so a type added to the generator
// must be added here too. A new type is then also expected to carry serials 1..N, unless
// serialsFollowPublishingOrder() skips it.
const QStringList postTypes = {u"post"_qs, u"pearl"_qs, u"history"_qs, u"gallery"_qs, u"series"_qs, u"page"_qs,
    u"episode"_qs, u"parenting"_qs, u"poem"_qs, u"drive"_qs, u"poster"_qs};

// IDs that must exist in the full database and still exist after the site variant has removed some
// items.
const QList<int> &demoIds = DemoItems::all();

// Owns one read-only SQLite connection; closes and unregisters it when done.
class Database {
public:
    // The path is part of the connection name, so databases with different paths can be open side
    // by side. Two live objects on the same path would share one name, and Qt replaces an existing
    // connection when the name is added again.
    explicit Database(const QString &path) : m_name(u"tst-"_qs + path)
    {
        // This handle is local, so none is left over when the destructor removes the connection.
        // Qt warns about connections that are removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_qs);
        // A missing file leaves isOpen() false without an attempt to open it.
        m_open = QFile::exists(path) && db.open();
    }
    ~Database()
    {
        // The argument false fetches the handle without opening the connection. The temporary
        // handle is gone at the end of this statement, before removeDatabase() runs.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would carry the same connection name, and the first of the two to be destroyed would
    // remove the connection under the other.
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    [[nodiscard]] bool isOpen() const { return m_open; }

    // Runs one statement and copies the whole result, so no query stays active on the connection
    // after the call. The values in `binds` fill the ? placeholders from left to right; table and
    // column names cannot be bound this way in ordinary SQL and are pasted into the text by
    // callers.
    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.setForwardOnly(true);
        query.prepare(sql);
        for (qsizetype i = 0; i < binds.size(); ++i)
            query.bindValue(int(i), binds[i]);
        // An error in prepare() also shows up here, as exec() then fails. qFatal() ends the whole
        // test program, so callers never have to tell a failed query from an empty result.
        if (!query.exec())
            qFatal("query failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        QList<QVariantList> result;
        while (query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row.append(query.value(c));
            result.append(row);
        }
        return result;
    }
    // Yields the first column of the first row. Without a row the result is an invalid QVariant,
    // which reads as 0 or as an empty string, so a check such as `> 0` also catches a row that
    // does not exist.
    QVariant value(const QString &sql, const QVariantList &binds = {}) const
    {
        const auto r = rows(sql, binds);
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // Collects the first column of each row; NULL becomes an empty string.
    QStringList strings(const QString &sql, const QVariantList &binds = {}) const
    {
        QStringList list;
        for (const auto &row : rows(sql, binds))
            list.append(row.first().toString());
        return list;
    }
    // For statements that give no rows, such as ATTACH; a failure still ends the program in
    // rows().
    void exec(const QString &sql) const { rows(sql); }

private:
    QString m_name;
    bool m_open = false;
};

// An exit code of -1 stands for a run that did not start, did not finish in time or crashed. Tests
// of rejected arguments therefore ask for a code above 0, not merely one other than 0.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runGenerator(const QStringList &arguments)
{
    QProcess process;
    process.start(generator, arguments);
    // False on a timeout after two minutes and also when the program could not be started.
    // Returning destroys the QProcess, which kills a program that is still running.
    if (!process.waitForFinished(120'000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError()};
}

// An unreadable file gives an empty array, so two unreadable files would compare equal.
// sameArgumentsGiveSameBytes() rules that out by checking the SQLite header first.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The site's base URL, read back from the guid column ("{site}/?p=ID").
QString siteOf(const Database &db)
{
    const QString guid = db.value(u"SELECT guid FROM posts ORDER BY ID LIMIT 1"_qs).toString();
    // A guid without the marker makes indexOf() return -1, and left() then gives back the whole
    // string. The guid check in stampsAreFixedWidthAndConsistent() fails in that case.
    return guid.left(guid.indexOf(u"/?p="_qs));
}

// Reads one field from metadata shaped like a URL query: "a=1&series_slug=foo&b=2" gives "foo".
// The field must start the text or follow an &, so a longer key that merely ends in series_slug
// does not match. Without the field the result is empty.
QString seriesSlugOf(const QString &meta)
{
    static const QRegularExpression field(u"(?:^|&)series_slug=([^&]*)"_qs);
    return field.match(meta).captured(1);
}

// The expected numbering for n items: 3 gives {1, 2, 3}, 0 gives an empty list.
QList<int> oneTo(int n)
{
    QList<int> list;
    for (int i = 1; i <= n; ++i)
        list.append(i);
    return list;
}

// Looks for the three Bengali letters that Unicode can hold as one code point. Normalising text,
// even to NFC, splits them into letter plus nukta, so finding one shows that the text was not
// normalised on its way into the database.
bool hasPrecomposedNukta(const QString &text)
{
    return text.contains(QChar(0x09DC)) || text.contains(QChar(0x09DD)) || text.contains(QChar(0x09DF));
}

// Looks for the same three letters written as a base letter followed by the combining nukta
// U+09BC.
bool hasDecomposedNukta(const QString &text)
{
    for (const char16_t letter : {u'\u09A1', u'\u09A2', u'\u09AF'})
        if (text.contains(QString(QChar(letter)) + QChar(0x09BC)))
            return true;
    return false;
}
} // namespace

// Qt Test runs the private slots in the order of declaration and pairs each test with the slot of
// the same name ending in _data. If initTestCase() fails, the tests are not run, so they can rely
// on both databases being open.
class TestContentGenerator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void schemaHasExportColumnsAndIndexes_data();
    void schemaHasExportColumnsAndIndexes();
    void everyPostTypeIsPresent_data() { addDatabaseRows(); }
    void everyPostTypeIsPresent();
    void stampsAreFixedWidthAndConsistent_data() { addDatabaseRows(); }
    void stampsAreFixedWidthAndConsistent();
    void serialsFollowPublishingOrder_data() { addDatabaseRows(); }
    void serialsFollowPublishingOrder();
    void episodesBelongToTheirSeries_data() { addDatabaseRows(); }
    void episodesBelongToTheirSeries();
    void slugsAreLatinAndUniquePerType_data() { addDatabaseRows(); }
    void slugsAreLatinAndUniquePerType();
    void numberedTypesAreTitledBySerial_data() { addDatabaseRows(); }
    void numberedTypesAreTitledBySerial();
    void pagesAndWritersLookReal_data() { addDatabaseRows(); }
    void pagesAndWritersLookReal();
    void bothNuktaFormsAreKept_data();
    void bothNuktaFormsAreKept();
    void bodiesUseEveryElement_data();
    void bodiesUseEveryElement();
    void internalLinksPointAtExistingItems_data() { addDatabaseRows(); }
    void internalLinksPointAtExistingItems();
    void oddValuesOfARealExportArePresent_data() { addDatabaseRows(); }
    void oddValuesOfARealExportArePresent();
    void fullAssetHasItsFigures();

    void sameArgumentsGiveSameBytes();
    void replacesAnExistingFile();
    void rejectsBadArgumentsLeavingNoFile_data();
    void rejectsBadArgumentsLeavingNoFile();
    void siteVariantMovesOnFromShipped_data();
    void siteVariantMovesOnFromShipped();

private:
    // Kept out of the slots section, since Qt Test would otherwise run it as a test of its own.
    void addDatabaseRows();
    // Every name other than "fixture" selects the full database. Valid only between initTestCase()
    // and cleanupTestCase(), as the pointers are null outside them.
    const Database &db(const QString &name) const { return name == u"fixture" ? *m_fixture : *m_asset; }
    const QStringList &bodies(const QString &name);

    // How the fixture was made: its size and seed, and the site URL the build passed.
    QStringList m_fixtureArguments;
    std::unique_ptr<Database> m_fixture;
    std::unique_ptr<Database> m_asset;
    // Item texts by database name, filled by bodies() on first use.
    QHash<QString, QStringList> m_bodies;
};

void TestContentGenerator::initTestCase()
{
    m_fixture = std::make_unique<Database>(fixtureDb);
    m_asset = std::make_unique<Database>(assetDb);
    QVERIFY2(m_fixture->isOpen(), qPrintable(fixtureDb));
    QVERIFY2(m_asset->isOpen(), qPrintable(assetDb));
    // The order counts: sameArgumentsGiveSameBytes() replaces the seed at index 3, and
    // siteVariantMovesOnFromShipped() tells this list of six from the full-size one by its length.
    // siteOf() needs the open connection, so this comes after the checks above.
    m_fixtureArguments = {u"--items"_qs, u"300"_qs, u"--seed"_qs, u"7"_qs, u"--site-base-url"_qs, siteOf(*m_fixture)};
}

void TestContentGenerator::cleanupTestCase()
{
    m_fixture.reset();
    m_asset.reset();
}

// Gives a test one row per database. The value is the name that db() and bodies() take.
void TestContentGenerator::addDatabaseRows()
{
    QTest::addColumn<QString>("database");
    QTest::newRow("fixture") << u"fixture"_qs;
    QTest::newRow("asset") << u"asset"_qs;
}

// Loads the texts of a database once and keeps them, because bodiesUseEveryElement() asks again
// for each of its patterns. The reference points into the hash, and loading the other database may
// move its entries, so use it before asking for another name.
const QStringList &TestContentGenerator::bodies(const QString &name)
{
    if (!m_bodies.contains(name))
        m_bodies.insert(name, db(name).strings(u"SELECT post_content FROM posts ORDER BY ID"_qs));
    return m_bodies[name];
}

void TestContentGenerator::schemaHasExportColumnsAndIndexes_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("indexes"); // each as "col1,col2"
    // The first column in each of these lists must be the table's primary key. The lists are a
    // minimum: extra columns and indexes are accepted.
    const QStringList posts = {u"ID"_qs, u"post_author"_qs, u"post_date"_qs, u"post_date_gmt"_qs, u"post_content"_qs,
        u"post_title"_qs, u"post_excerpt"_qs, u"post_status"_qs, u"comment_status"_qs, u"post_name"_qs,
        u"post_modified"_qs, u"post_modified_gmt"_qs, u"post_parent"_qs, u"guid"_qs, u"menu_order"_qs, u"post_type"_qs,
        u"comment_count"_qs, u"post_serial"_qs, u"post_estimated"_qs, u"thumbnail_url"_qs, u"original_content_link"_qs};
    const QStringList postIndexes
        = {u"post_type,post_date"_qs, u"post_type,post_serial"_qs, u"post_name"_qs, u"post_author"_qs};
    const QStringList postmeta = {u"meta_id"_qs, u"post_ID"_qs, u"meta_stringyfied"_qs};
    const QStringList users = {u"ID"_qs, u"user_login"_qs, u"user_nicename"_qs, u"user_email"_qs, u"user_url"_qs,
        u"user_registered"_qs, u"display_name"_qs};
    for (const QString &database : {u"fixture"_qs, u"asset"_qs}) {
        QTest::addRow("%s posts", qPrintable(database)) << database << u"posts"_qs << posts << postIndexes;
        QTest::addRow("%s postmeta", qPrintable(database))
            << database << u"postmeta"_qs << postmeta << QStringList{u"post_ID"_qs};
        QTest::addRow("%s users", qPrintable(database)) << database << u"users"_qs << users << QStringList();
    }
}

void TestContentGenerator::schemaHasExportColumnsAndIndexes()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, indexes);
    const Database &d = db(database);

    const QStringList present = d.strings(u"SELECT name FROM pragma_table_info(?)"_qs, {table});
    for (const QString &column : columns)
        QVERIFY2(present.contains(column), qPrintable(table + u'.' + column));
    // pk is 1 for the first column of the primary key and 0 for columns outside it.
    QCOMPARE(d.value(u"SELECT pk FROM pragma_table_info(?) WHERE name = ?"_qs, {table, columns.first()}).toInt(), 1);

    QStringList indexed;
    // Rebuilds each index as its column names in key order, such as "post_type,post_date". The
    // comparison is exact, so an index with the same columns in another order, or with one more,
    // does not count.
    for (const QString &index : d.strings(u"SELECT name FROM pragma_index_list(?)"_qs, {table}))
        indexed.append(d.strings(u"SELECT name FROM pragma_index_info(?) ORDER BY seqno"_qs, {index}).join(u','));
    for (const QString &index : indexes)
        QVERIFY2(indexed.contains(index), qPrintable(table + u" ("_qs + index + u')'));
}

void TestContentGenerator::everyPostTypeIsPresent()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    QHash<QString, int> counts;
    int total = 0;
    for (const auto &row : d.rows(u"SELECT post_type, COUNT(*) FROM posts GROUP BY post_type"_qs)) {
        counts.insert(row[0].toString(), row[1].toInt());
        total += row[1].toInt();
    }
    // QHash has no fixed order, so both lists are sorted before they are compared. A type that is
    // missing and a type that is unknown both fail here.
    QStringList found = counts.keys();
    found.sort();
    QStringList expected = postTypes;
    expected.sort();
    QCOMPARE(found, expected);
    for (const QString &type : postTypes)
        if (type != u"post")
            QVERIFY2(counts[u"post"_qs] > counts[type], qPrintable(type));
    // Integer division rounds down, so a share of 29.9 percent counts as 29 and fails. The total
    // cannot be 0 here, because an empty table has already failed the comparison of types.
    QVERIFY(counts[u"post"_qs] * 100 / total >= 30);
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM posts WHERE post_status <> 'publish'"_qs).toInt(), 0);
}

void TestContentGenerator::stampsAreFixedWidthAndConsistent()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    // Carries its own SQL quotes, as it is pasted into the statements below. GLOB must match the
    // whole value, so a stamp with a fraction or a time zone at the end fails. It checks the shape
    // only; the ranges of the digits are coarse.
    const QString stamp = u"'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'"_qs;
    for (const QString &column : {u"post_date"_qs, u"post_date_gmt"_qs, u"post_modified"_qs, u"post_modified_gmt"_qs}) {
        const int bad = d.value(u"SELECT COUNT(*) FROM posts WHERE NOT %1 GLOB %2"_qs.arg(column, stamp)).toInt();
        QVERIFY2(bad == 0, qPrintable(column));
    }
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM users WHERE NOT user_registered GLOB %1"_qs.arg(stamp)).toInt(), 0);

    // GMT is six hours behind the site's clock; an edit never predates publishing.
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM posts WHERE post_date_gmt <> datetime(post_date, '-6 hours')"
                     " OR post_modified_gmt <> datetime(post_modified, '-6 hours')"_qs)
                 .toInt(),
        0);
    // Fixed-width stamps sort as text in the order of time, so plain string comparison is enough
    // here and in the loop below.
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM posts WHERE post_modified < post_date"_qs).toInt(), 0);
    // At least one item must have been edited, or the rule above would be met by a database in
    // which both stamps are always equal.
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_modified > post_date"_qs).toInt() > 0);
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM posts WHERE guid <> ? || '/?p=' || ID"_qs, {siteOf(d)}).toInt(), 0);

    // Dates grow with IDs, apart from a few drafts published late.
    const QList<QVariantList> rows = d.rows(u"SELECT post_date FROM posts ORDER BY ID"_qs);
    // Counts neighbours in ID order whose dates run backwards. Fewer than one in twenty is
    // allowed: with 300 rows, 14 pass (14 * 20 = 280) and 15 do not.
    int inversions = 0;
    for (qsizetype i = 1; i < rows.size(); ++i)
        inversions += rows[i][0].toString() < rows[i - 1][0].toString();
    QVERIFY2(inversions * 20 < rows.size(), qPrintable(QString::number(inversions)));
    QVERIFY(rows.first()[0].toString().startsWith(u"2015"));
}

void TestContentGenerator::serialsFollowPublishingOrder()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    for (const QString &type : postTypes) {
        // Pages have no serial, as checked below. Episodes are numbered series by series instead
        // of by date, which episodesBelongToTheirSeries() covers.
        if (type == u"page" || type == u"episode")
            continue;
        // Read in order of date, with the ID deciding between equal dates, the serials must be
        // exactly 1, 2, 3 and so on. A NULL is stored as 0, which can never match, so gaps,
        // repeats and missing serials all fail.
        QList<int> serials;
        for (const auto &row :
            d.rows(u"SELECT post_serial FROM posts WHERE post_type = ? ORDER BY post_date, ID"_qs, {type}))
            serials.append(row[0].isNull() ? 0 : row[0].toInt());
        QVERIFY2(serials == oneTo(int(serials.size())), qPrintable(type));
    }
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM posts WHERE post_type = 'page' AND post_serial IS NOT NULL"_qs).toInt(), 0);
}

// Groups the episodes by the series named in their metadata, then checks slugs and serials within
// each group and across all of them.
void TestContentGenerator::episodesBelongToTheirSeries()
{
    QFETCH(QString, database);
    const Database &d = db(database);

    struct Series {
        QString slug;
        QList<QVariantList> episodes; // serial, slug, date, ID
    };
    QList<Series> series;
    // No digits are allowed in a series slug, so the number that ends an episode slug such as
    // "foo-bar-3" cannot be taken for part of the series name.
    static const QRegularExpression seriesSlug(u"^[a-z]+(-[a-z]+)*$"_qs);
    for (const QString &slug :
        d.strings(u"SELECT post_name FROM posts WHERE post_type = 'series' ORDER BY post_serial"_qs)) {
        QVERIFY2(seriesSlug.match(slug).hasMatch(), qPrintable(slug));
        // No series slug may be the beginning of another, in either direction. This also rejects
        // two equal slugs.
        for (const Series &other : std::as_const(series))
            QVERIFY2(
                !slug.startsWith(other.slug) && !other.slug.startsWith(slug), qPrintable(slug + u' ' + other.slug));
        series.append({slug, {}});
    }
    QVERIFY(series.size() >= 3);

    // The LEFT JOIN keeps episodes that have no metadata. Their slug comes out empty, matches no
    // series and fails with a message, where an inner join would drop them unnoticed.
    const QList<QVariantList> episodes = d.rows(
        u"SELECT p.post_serial, p.post_name, p.post_date, p.ID, m.meta_stringyfied FROM posts p"
        " LEFT JOIN postmeta m ON m.post_ID = p.ID WHERE p.post_type = 'episode' ORDER BY p.post_date, p.ID"_qs);
    // Episodes arrive in order of date, so each series receives its own in publishing order, and
    // the position in its list gives the number expected in the slug.
    for (const auto &episode : episodes) {
        const QString slug = seriesSlugOf(episode[4].toString());
        auto owner = std::find_if(series.begin(), series.end(), [&](const Series &s) { return s.slug == slug; });
        QVERIFY2(
            owner != series.end(), qPrintable(episode[1].toString() + u" has no series: "_qs + episode[4].toString()));
        owner->episodes.append(episode);
    }

    // Two series with 2 and 3 episodes must have the serials 1, 2 and 3, 4, 5, whatever the dates
    // across the series are. That is why the list is gathered in series order.
    QList<int> allSerials;
    for (const Series &s : std::as_const(series)) {
        QVERIFY2(s.episodes.size() >= 2 && s.episodes.size() <= 30, qPrintable(s.slug));
        for (qsizetype n = 0; n < s.episodes.size(); ++n) {
            QCOMPARE(s.episodes[n][1].toString(), s.slug + u'-' + QString::number(n + 1));
            if (n > 0)
                QCOMPARE(s.episodes[n][0].toInt(), s.episodes[n - 1][0].toInt() + 1);
            allSerials.append(s.episodes[n][0].toInt());
        }
    }
    // Series by series, in the series' order, the serials count 1..N.
    QCOMPARE(allSerials, oneTo(int(episodes.size())));
}

void TestContentGenerator::slugsAreLatinAndUniquePerType()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    // Groups of letters and digits joined by single hyphens: "a-1" matches, while "-a", "a-" and
    // "a--1" do not.
    static const QRegularExpression slug(u"^[a-z0-9]+(-[a-z0-9]+)*$"_qs);
    for (const QString &name : d.strings(u"SELECT post_name FROM posts"_qs))
        QVERIFY2(slug.match(name).hasMatch(), qPrintable(name));
    // The same slug may appear under two types, but not twice within one.
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM (SELECT 1 FROM posts GROUP BY post_type, post_name HAVING COUNT(*) > 1)"_qs)
                 .toInt(),
        0);
    // At least one ordinary post must have a digit in its slug, so the set covers more than plain
    // words.
    QVERIFY(
        d.value(u"SELECT COUNT(*) FROM posts WHERE post_type = 'post' AND post_name GLOB '*[0-9]*'"_qs).toInt() > 0);
}

void TestContentGenerator::numberedTypesAreTitledBySerial()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    const auto rows
        = d.rows(u"SELECT post_serial, post_title, post_name FROM posts WHERE post_type IN ('gallery', 'poster')"_qs);
    QVERIFY(!rows.isEmpty());
    for (const auto &row : rows) {
        // Turns the serial into Bengali digits, which start at U+09E6 for zero: 12 becomes U+09E7
        // U+09E8. The title must use these digits and the slug the Latin ones.
        QString bengali = QString::number(row[0].toInt());
        for (QChar &c : bengali)
            c = QChar(char16_t(0x09E6 + (c.unicode() - u'0')));
        QCOMPARE(row[1].toString(), bengali);
        QCOMPARE(row[2].toString(), QString::number(row[0].toInt()));
    }
    // The fixture has at least ten of each.
    for (const QString &type : {u"gallery"_qs, u"poster"_qs})
        QCOMPARE(
            d.value(u"SELECT post_title FROM posts WHERE post_type = ? AND post_serial = 10"_qs, {type}).toString(),
            u"\u09E7\u09E6"_qs);
}

void TestContentGenerator::pagesAndWritersLookReal()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    // One character from the Bengali block is enough. A page that does not exist gives an empty
    // title and fails as well.
    static const QRegularExpression bengali(u"[\u0980-\u09FF]"_qs);
    for (const QString &page : {u"links"_qs, u"about"_qs, u"privacy-policy"_qs}) {
        const QString title
            = d.value(u"SELECT post_title FROM posts WHERE post_type = 'page' AND post_name = ?"_qs, {page}).toString();
        QVERIFY2(bengali.match(title).hasMatch(), qPrintable(page));
    }

    // An absent placeholder user reads as 0, which the next check catches. The user must also be
    // the author of at least one item.
    const int placeholder = d.value(u"SELECT ID FROM users WHERE user_nicename = 'not-found'"_qs).toInt();
    QVERIFY(placeholder > 0);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_author = ?"_qs, {placeholder}).toInt() > 0);
    // Two or three items must name an author ID that has no user row, so readers of the data meet
    // a reference that leads nowhere.
    const int dangling
        = d.value(u"SELECT COUNT(*) FROM posts WHERE post_author NOT IN (SELECT ID FROM users)"_qs).toInt();
    QVERIFY2(dangling >= 2 && dangling <= 3, qPrintable(QString::number(dangling)));
    // The reverse case: at least one user who has written nothing.
    QVERIFY(d.value(u"SELECT COUNT(*) FROM users WHERE ID NOT IN (SELECT post_author FROM posts)"_qs).toInt() >= 1);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM users WHERE user_nicename <> 'not-found'"_qs).toInt() >= 5);

    for (const auto &row : d.rows(u"SELECT user_email, display_name, user_nicename FROM users"_qs)) {
        // The top-level domain .example is reserved for documentation, so these addresses cannot
        // belong to anyone.
        QVERIFY2(row[0].toString().endsWith(u".example"), qPrintable(row[0].toString()));
        if (row[2].toString() != u"not-found")
            QVERIFY2(bengali.match(row[1].toString()).hasMatch(), qPrintable(row[2].toString()));
    }
    // COUNT(DISTINCT) leaves out NULL while COUNT(*) does not, so a repeated name and a NULL name
    // both make the comparison false.
    QCOMPARE(d.value(u"SELECT COUNT(DISTINCT display_name) = COUNT(*) FROM users"_qs).toBool(), true);
}

void TestContentGenerator::bothNuktaFormsAreKept_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("column");
    for (const QString &database : {u"fixture"_qs, u"asset"_qs})
        for (const QString &column : {u"post_title"_qs, u"post_content"_qs})
            QTest::addRow("%s %s", qPrintable(database), qPrintable(column)) << database << column;
}

void TestContentGenerator::bothNuktaFormsAreKept()
{
    QFETCH(QString, database);
    QFETCH(QString, column);
    // The two forms may come from different items; each only has to occur somewhere in the column.
    bool precomposed = false;
    bool decomposed = false;
    for (const QString &text : db(database).strings(u"SELECT %1 FROM posts"_qs.arg(column))) {
        precomposed = precomposed || hasPrecomposedNukta(text);
        decomposed = decomposed || hasDecomposedNukta(text);
    }
    QVERIFY(precomposed);
    QVERIFY(decomposed);
}

void TestContentGenerator::bodiesUseEveryElement_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("pattern"); // {site} is the site's base URL
    // Each pattern becomes a row of its own per database, so a failure names both the database and
    // the element. The doubled backslashes reach the regular expression as single ones, so \\n
    // there means a line break in the text.
    const QList<std::pair<const char *, QString>> features = {
        {"paragraph", u"^<p>[^<]"_qs},
        {"strong", u"<strong>[^<]+</strong>"_qs},
        {"em", u"<em>[^<]+</em>"_qs},
        {"h2", u"<h2>[^<]+</h2>"_qs},
        {"h3", u"<h3>[^<]+</h3>"_qs},
        {"h4", u"<h4>[^<]+</h4>"_qs},
        {"blockquote", u"<blockquote>\\n<p>"_qs},
        {"list", u"<ul>\\n<li>"_qs},
        {"nested list", u"<li>[^<]+\\n<ul>\\n<li>"_qs},
        {"image with caption",
            u"<img src=\"{site}/wp-content/uploads/\\d{4}/\\d{2}/[^\"]+\\.jpg\"[^>]*><figcaption>[^<]+</figcaption>"_qs},
        {"section separator", u"\\n<sep></sep>\\n"_qs},
        {"arabic quote", u"<ar>[\u0600-\u06FF][^<]*</ar>"_qs},
        {"arabic quote with markup", u"<ar><b>[\u0600-\u06FF][^<]*</b></ar>"_qs},
        {"link by id", u"<a href=\"{site}/id/\\d+/\">"_qs},
        {"link by type and slug", u"<a href=\"{site}/[a-z]+/[a-z0-9-]+/\">"_qs},
        {"external link", u"<a href=\"https://example\\.org/"_qs},
        {"verse", u"<p>[^<]+<br>\\n[^<]+<br>\\n"_qs},
    };
    for (const QString &database : {u"fixture"_qs, u"asset"_qs})
        for (const auto &[name, pattern] : features)
            QTest::addRow("%s %s", qPrintable(database), name) << database << pattern;
}

void TestContentGenerator::bodiesUseEveryElement()
{
    QFETCH(QString, database);
    QFETCH(QString, pattern);
    // The site is escaped because its dots would otherwise match any character. With
    // MultilineOption, ^ matches at the start of each line, so a paragraph counts wherever it
    // stands in a body.
    const QRegularExpression feature(pattern.replace(u"{site}"_qs, QRegularExpression::escape(siteOf(db(database)))),
        QRegularExpression::MultilineOption);
    QVERIFY(feature.isValid());
    // One matching body in the whole database is enough.
    const QStringList &all = bodies(database);
    QVERIFY(std::any_of(all.begin(), all.end(), [&](const QString &body) { return feature.match(body).hasMatch(); }));
}

void TestContentGenerator::internalLinksPointAtExistingItems()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    // Valid targets are gathered first: IDs as text, and addresses as "type/slug" or the bare
    // type.
    QSet<QString> ids;
    QSet<QString> addresses;
    for (const auto &row : d.rows(u"SELECT ID, post_type, post_name FROM posts"_qs)) {
        ids.insert(row[0].toString());
        addresses.insert(row[1].toString() + u'/' + row[2].toString());
        addresses.insert(row[1].toString()); // the type's archive
    }
    const QString site = QRegularExpression::escape(siteOf(d));
    const QRegularExpression byId(u"href=\"%1/id/(\\d+)/\""_qs.arg(site));
    // The slug part is optional, so links to an archive match too. Links by ID also fit this
    // pattern as "id/12"; the check in its loop lets them through because the loop before it has
    // already looked up their IDs.
    const QRegularExpression byAddress(u"href=\"%1/([a-z]+(?:/[a-z0-9-]+)?)/\""_qs.arg(site));
    int links = 0;
    for (const QString &body : bodies(database)) {
        for (auto it = byId.globalMatch(body); it.hasNext(); ++links) {
            const QString id = it.next().captured(1);
            QVERIFY2(ids.contains(id), qPrintable(u"/id/"_qs + id));
        }
        for (auto it = byAddress.globalMatch(body); it.hasNext(); ++links) {
            const QString address = it.next().captured(1);
            QVERIFY2(address.startsWith(u"id/") || addresses.contains(address), qPrintable(address));
        }
    }
    // Without a minimum, patterns that match nothing would pass the whole test.
    QVERIFY(links > 10);
}

void TestContentGenerator::oddValuesOfARealExportArePresent()
{
    QFETCH(QString, database);
    const Database &d = db(database);
    const int items = d.value(u"SELECT COUNT(*) FROM posts"_qs).toInt();

    const int noThumbnail = d.value(u"SELECT COUNT(*) FROM posts WHERE thumbnail_url = ''"_qs).toInt();
    // Some items lack a thumbnail, but fewer than a fifth: of 300 items at most 59.
    QVERIFY2(noThumbnail > 0 && noThumbnail * 5 < items, qPrintable(QString::number(noThumbnail)));
    const QRegularExpression thumbnail(
        u"^%1/wp-content/uploads/\\d{4}/\\d{2}/[a-z0-9-]+-thumb\\.jpg$"_qs.arg(QRegularExpression::escape(siteOf(d))));
    for (const QString &url : d.strings(u"SELECT thumbnail_url FROM posts WHERE thumbnail_url <> ''"_qs))
        QVERIFY2(thumbnail.match(url).hasMatch(), qPrintable(url));

    // Zero, NULL and values above 1 must all occur. NULL does not fail the range check below,
    // since comparing NULL with a range is not true in SQL and the row is not counted.
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_estimated = 0"_qs).toInt() > 0);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_estimated IS NULL AND post_type <> 'page'"_qs).toInt() > 0);
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM posts WHERE post_estimated NOT BETWEEN 0 AND 30"_qs).toInt(), 0);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_estimated > 1"_qs).toInt() > 0);

    // Text of two or three characters is too short to be a link, yet must occur beside the real
    // https links and the empty values, which make up more than half.
    for (const int length : {2, 3})
        QVERIFY2(
            d.value(u"SELECT COUNT(*) FROM posts WHERE length(original_content_link) = ?"_qs, {length}).toInt() > 0,
            qPrintable(QString::number(length)));
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE original_content_link LIKE 'https://%'"_qs).toInt() > 0);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE original_content_link = ''"_qs).toInt() * 2 > items);

    const int withMeta = d.value(u"SELECT COUNT(DISTINCT post_ID) FROM postmeta"_qs).toInt();
    // More than a quarter of the items have metadata, but not all: of 300 items, 76 to 299.
    QVERIFY(withMeta * 4 > items && withMeta < items);
    QCOMPARE(d.value(u"SELECT COUNT(*) FROM postmeta WHERE post_ID NOT IN (SELECT ID FROM posts)"_qs).toInt(), 0);

    // SQLite's length() counts characters in text, not bytes, so 50 means the same for Bengali as
    // for Latin titles.
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE length(post_title) > 50"_qs).toInt() > 0);
}

void TestContentGenerator::fullAssetHasItsFigures()
{
    const Database &d = *m_asset;
    const int items = d.value(u"SELECT COUNT(*) FROM posts"_qs).toInt();
    QVERIFY(items >= 4000);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM users WHERE user_nicename <> 'not-found'"_qs).toInt() >= 40);

    const int maxId = d.value(u"SELECT MAX(ID) FROM posts"_qs).toInt();
    QVERIFY2(maxId >= 7000 && maxId <= 8000, qPrintable(QString::number(maxId)));
    // With 5000 items the highest ID must be above 7500, so code that takes IDs for a row count or
    // a gapless range goes wrong on this data.
    QVERIFY(maxId > items * 3 / 2); // drafts and revisions left gaps

    // Goes through all the IDs before comparing, so the test does not stop at the first one
    // missing. An ID also counts as missing when its item is of another type than the four listed.
    QList<int> missing;
    for (const int id : demoIds)
        if (d.value(u"SELECT COUNT(*) FROM posts WHERE ID = ? AND post_type IN ('post', 'pearl', 'history', 'poem')"_qs,
                 {id})
                .toInt()
            != 1)
            missing.append(id);
    QCOMPARE(missing, QList<int>());

    // The two patterns end the slug at an & or at the end of the text. A single open-ended pattern
    // for "foo" would count the episodes of "foobar" as well.
    const auto seriesSizes
        = d.rows(u"SELECT s.post_name, (SELECT COUNT(*) FROM postmeta m WHERE m.meta_stringyfied LIKE"
                 " '%series_slug=' || s.post_name || '&%' OR m.meta_stringyfied LIKE '%series_slug=' || s.post_name)"
                 " FROM posts s WHERE s.post_type = 'series'"_qs);
    QVERIFY(seriesSizes.size() >= 20);
    for (const auto &row : seriesSizes)
        QVERIFY2(row[1].toInt() >= 2 && row[1].toInt() <= 30, qPrintable(row[0].toString()));

    for (const QString &type : {u"gallery"_qs, u"poster"_qs})
        QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_type = ?"_qs, {type}).toInt() >= 100);
    QVERIFY(d.value(u"SELECT COUNT(*) FROM posts WHERE post_type = 'page'"_qs).toInt() <= 10);

    // A handful of very long items to benchmark; the rest of typical length.
    const int longOnes
        = d.value(u"SELECT COUNT(*) FROM posts WHERE length(CAST(post_content AS BLOB)) > 50000"_qs).toInt();
    // The cast to BLOB makes length() count bytes. Bengali letters take three bytes each in UTF-8,
    // so 50,000 bytes are far fewer characters.
    QVERIFY2(longOnes >= 5 && longOnes <= 20, qPrintable(QString::number(longOnes)));
    QVERIFY(d.value(u"SELECT MAX(length(CAST(post_content AS BLOB))) FROM posts"_qs).toInt() <= 160'000);
    const int typical = d.value(u"SELECT COUNT(*) FROM posts WHERE post_type IN ('post', 'pearl', 'history')"
                                " AND length(CAST(post_content AS BLOB)) BETWEEN 1000 AND 6500"_qs)
                            .toInt();
    const int articles
        = d.value(u"SELECT COUNT(*) FROM posts WHERE post_type IN ('post', 'pearl', 'history')"_qs).toInt();
    // More than nine in ten articles must lie between 1000 and 6500 bytes: of 3000 articles, at
    // least 2701.
    QVERIFY(typical * 10 > articles * 9);
}

// Two runs with equal arguments must agree byte for byte with each other and with the fixture from
// the build; another seed must give another file.
void TestContentGenerator::sameArgumentsGiveSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(u"first.db"_qs);
    const QString second = dir.filePath(u"second.db"_qs);
    const QString otherSeed = dir.filePath(u"other-seed.db"_qs);

    for (const QString &path : {first, second}) {
        const Run run = runGenerator(m_fixtureArguments + QStringList{u"--out"_qs, path});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // On success the tool prints a single line that begins with the path it was given.
        QVERIFY(run.out.startsWith(path.toUtf8()));
        QCOMPARE(run.out.count('\n'), 1);
    }
    const QByteArray bytes = fileBytes(first);
    // Proves that the file was read and is not empty, which gives the comparisons below their
    // meaning.
    QVERIFY(bytes.startsWith("SQLite format 3"));
    QVERIFY(bytes == fileBytes(second));
    QVERIFY2(bytes == fileBytes(fixtureDb), "the fixture was made with other arguments or another build");

    QStringList otherArguments = m_fixtureArguments;
    // Index 3 is the value after --seed in the list made by initTestCase().
    otherArguments[3] = u"8"_qs;
    const Run run = runGenerator(otherArguments + QStringList{u"--out"_qs, otherSeed});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(fileBytes(otherSeed) != bytes);
}

void TestContentGenerator::replacesAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"content.db"_qs);
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    // Closing writes the junk to disk before the tool starts, so the tool really meets an existing
    // file.
    junk.close();

    const Run run = runGenerator(m_fixtureArguments + QStringList{u"--out"_qs, path});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(fileBytes(path) == fileBytes(fixtureDb));
    // Neither the old content nor a temporary file beside the result may remain.
    QVERIFY(!QFile::exists(path + u".tmp"_qs));
}

void TestContentGenerator::rejectsBadArgumentsLeavingNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outPath"); // relative to a temporary directory
    const QString out = u"content.db"_qs;
    QTest::newRow("no --out") << QStringList{u"--items"_qs, u"60"_qs} << out;
    QTest::newRow("items not a number") << QStringList{u"--items"_qs, u"many"_qs} << out;
    QTest::newRow("too few items") << QStringList{u"--items"_qs, u"5"_qs} << out;
    QTest::newRow("negative seed") << QStringList{u"--seed"_qs, u"-3"_qs} << out;
    QTest::newRow("unknown variant") << QStringList{u"--variant"_qs, u"live"_qs} << out;
    QTest::newRow("url with trailing slash") << QStringList{u"--site-base-url"_qs, u"https://ruvo.example/"_qs} << out;
    QTest::newRow("url without scheme") << QStringList{u"--site-base-url"_qs, u"ruvo.example"_qs} << out;
    QTest::newRow("unknown option") << QStringList{u"--colour"_qs, u"red"_qs} << out;
    QTest::newRow("stray argument") << QStringList{u"extra"_qs} << out;
    // The arguments here are valid; the run must fail because the parent folder does not exist.
    QTest::newRow("unwritable folder") << QStringList{u"--items"_qs, u"60"_qs} << u"missing/folder/content.db"_qs;
}

void TestContentGenerator::rejectsBadArgumentsLeavingNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outPath);
    QTemporaryDir dir;
    const QString path = dir.filePath(outPath);
    // The tag is a plain C string, so it is compared as a QByteArray to compare the text and not
    // the pointers.
    if (QTest::currentDataTag() != QByteArray("no --out"))
        arguments += {u"--out"_qs, path};

    const Run run = runGenerator(arguments);
    // A crash or a timeout gives -1 and does not pass for a proper rejection.
    QVERIFY(run.exitCode > 0);
    // trimmed() drops the final line break, so any break still left would mean a second line. An
    // empty message also has none, but fails the check of the prefix.
    QCOMPARE(run.err.trimmed().count('\n'), 0);
    QVERIFY(run.err.startsWith("make-content-db: "));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + u".tmp"_qs));
}

void TestContentGenerator::siteVariantMovesOnFromShipped_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Already filled at this point, as Qt Test calls initTestCase() before any _data slot.
    QTest::newRow("fixture size") << m_fixtureArguments;
    QTest::newRow("full size") << QStringList{u"--site-base-url"_qs, siteOf(*m_asset)};
}

// Builds the same content twice, as shipped and as the site variant, and compares the two with SQL
// in one connection.
void TestContentGenerator::siteVariantMovesOnFromShipped()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString shippedPath = dir.filePath(u"shipped.db"_qs);
    const QString sitePath = dir.filePath(u"site.db"_qs);
    QCOMPARE(runGenerator(arguments + QStringList{u"--out"_qs, shippedPath}).exitCode, 0);
    const Run run = runGenerator(arguments + QStringList{u"--variant"_qs, u"site"_qs, u"--out"_qs, sitePath});
    QVERIFY2(run.exitCode == 0, run.err.constData());

    // Declared after the temporary folder and so destroyed before it, which closes both database
    // files before they are deleted.
    const Database site(sitePath);
    QVERIFY(site.isOpen());
    // The site's tables are reached as main and the shipped ones as shipped. Attaching works on a
    // read-only connection, as it writes to neither file.
    site.exec(u"ATTACH DATABASE '%1' AS shipped"_qs.arg(shippedPath));
    const auto count = [&](const QString &sql) { return site.value(sql).toInt(); };
    const int shippedItems = count(u"SELECT COUNT(*) FROM shipped.posts"_qs);

    // Items are matched by ID. The limits below are small shares of the shipped items: with 300 of
    // them, at most 7 removed, 9 added and 14 edited, and at least one of each.
    const int removed = count(u"SELECT COUNT(*) FROM shipped.posts WHERE ID NOT IN (SELECT ID FROM main.posts)"_qs);
    const int added = count(u"SELECT COUNT(*) FROM main.posts WHERE ID NOT IN (SELECT ID FROM shipped.posts)"_qs);
    // An edit needs both a later stamp and a changed text or title; a new stamp alone does not
    // count.
    const int edited = count(
        u"SELECT COUNT(*) FROM main.posts s JOIN shipped.posts o USING (ID)"
        " WHERE s.post_modified > o.post_modified AND (s.post_content <> o.post_content OR s.post_title <> o.post_title)"_qs);
    QVERIFY2(removed > 0 && removed * 40 < shippedItems, qPrintable(QString::number(removed)));
    QVERIFY2(added > 0 && added * 30 < shippedItems, qPrintable(QString::number(added)));
    QVERIFY2(edited > 0 && edited * 20 < shippedItems, qPrintable(QString::number(edited)));
    QCOMPARE(
        count(
            u"SELECT COUNT(*) FROM main.posts s JOIN shipped.posts o USING (ID) WHERE s.post_modified < o.post_modified"_qs),
        0);

    // New items come after everything shipped: higher IDs, later dates, continued serials.
    QCOMPARE(
        count(
            u"SELECT COUNT(*) FROM main.posts WHERE ID NOT IN (SELECT ID FROM shipped.posts)"
            " AND (ID <= (SELECT MAX(ID) FROM shipped.posts) OR post_date <= (SELECT MAX(post_date) FROM shipped.posts))"_qs),
        0);
    // Serials are compared within the same type, and pages are left out because they have none.
    QCOMPARE(
        count(
            u"SELECT COUNT(*) FROM main.posts n WHERE n.ID NOT IN (SELECT ID FROM shipped.posts) AND n.post_type <> "
            u"'page'"
            " AND n.post_serial <= (SELECT MAX(post_serial) FROM shipped.posts o WHERE o.post_type = n.post_type)"_qs),
        0);
    // Only new items are held to this, since a few shipped ones point at unknown authors on
    // purpose, as pagesAndWritersLookReal() requires.
    QCOMPARE(count(u"SELECT COUNT(*) FROM main.posts WHERE post_author NOT IN (SELECT ID FROM main.users)"
                   " AND ID NOT IN (SELECT ID FROM shipped.posts)"_qs),
        0);
    QCOMPARE(count(u"SELECT COUNT(*) FROM main.postmeta WHERE post_ID NOT IN (SELECT ID FROM main.posts)"_qs), 0);

    // The full-size row passes only the site URL, which is two arguments; the fixture row passes
    // six. The demo items are looked for only at full size.
    if (arguments.size() == 2) { // full size
        QList<int> lost;
        for (const int id : demoIds)
            if (site.value(u"SELECT COUNT(*) FROM main.posts WHERE ID = ?"_qs, {id}).toInt() != 1)
                lost.append(id);
        QCOMPARE(lost, QList<int>());
    }
}

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc file has to be
// included because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestContentGenerator)
#include "tst_content_generator.moc"
