/*
 * Checks which episodes PageSingleSeriesState lists for a series and that it fetches them once. An
 * episode belongs to a series through the slug in its extra-data text, not through its own name.
 * The heading follows from the post alone, while the list needs both setPost() and
 * componentComplete(); the two tests call them in opposite orders, and either has to lead to a
 * load.
 */
#include "page/page_single_series_state.h"
#include "storage/file_util.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A series "trio" with three episodes written out of date order, a fourth episode of its
// name without an extra-data row, and a series "lonely" that no extra-data row mentions.
void prepare()
{
    const QString db = await(FileUtil::getCurrentDBPath());
    execOn(db,
        u"INSERT INTO posts (ID, post_type, post_author, post_title, post_name) VALUES "
        "(90000, 'series', 1, 'Trio', 'trio'), (90001, 'series', 1, 'Lonely', 'lonely')"_qs);
    // 90013 has the earliest date, so it would head the list if episodes were matched by name.
    const QList<std::pair<int, QString>> episodes{
        {90012, u"2021-03-01"_qs}, {90010, u"2021-01-01"_qs}, {90011, u"2021-02-01"_qs}, {90013, u"2020-01-01"_qs}};
    for (const auto &[id, date] : episodes)
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_author, post_title, post_name, post_date) "
            "VALUES (%1, 'episode', 1, 'Episode %1', 'trio-%1', '%2 10:00:00')"_qs.arg(id)
                .arg(date));
    // 90013 is left out on purpose. The slug stands between other fields, so it has to be found
    // inside the text.
    for (const int id : {90010, 90011, 90012})
        execOn(db,
            u"INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (%1, 'views=1&series_slug=trio&featured=0')"_qs
                .arg(id));
}

// No ID is set: the state has to find the episodes from what is filled in here.
Post series(const QString &slug, const QString &title)
{
    Post p;
    p.postType = u"series"_qs;
    p.postName = slug;
    p.postTitle = title;
    return p;
}
} // namespace

class TestPageSingleSeriesState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void episodes_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addRow("three episodes, oldest first") << u"trio"_qs << u"Trio"_qs << QList<qint64>{90010, 90011, 90012};
        QTest::addRow("no extra-data row names it") << u"lonely"_qs << u"Lonely"_qs << QList<qint64>{};
    }
    void episodes()
    {
        QFETCH(QString, slug);
        QFETCH(QString, title);
        QFETCH(QList<qint64>, ids);
        TestHome home;
        prepare();
        PageSingleSeriesState state;
        state.setPost(QVariant::fromValue(series(slug, title)));
        QCOMPARE(state.heading(), u"সিরিজ: "_qs + title);
        QVERIFY(!state.hasArchive());
        state.componentComplete();
        // Holds for "lonely" as well: an empty answer still counts as an archive that has arrived,
        // otherwise this wait would time out.
        QTRY_VERIFY(state.hasArchive());
        QList<qint64> shown;
        for (const Post &p : state.archive().posts)
            shown.append(p.ID);
        QCOMPARE(shown, ids);
        // Allows for 0 as well as 1, since one of the two series has no episodes.
        QVERIFY(state.archive().maxPage <= 1);
        if (ids.isEmpty())
            QCOMPARE(state.archive(), Archive::dummy());
    }

    // The episodes, once there, stay: a rebuild asks for nothing more.
    void episodesStay()
    {
        TestHome home;
        prepare();
        PageSingleSeriesState state;
        // Completed before it has a post, the state must bear this and leave the load to
        // setPost().
        state.componentComplete();
        QSignalSpy spy(&state, &PageSingleSeriesState::archiveChanged);
        state.setPost(QVariant::fromValue(series(u"trio"_qs, u"Trio"_qs)));
        QTRY_COMPARE(spy.size(), 1);
        state.componentComplete();
        // Time for a second load, if one was wrongly started, to announce itself.
        QTest::qWait(100);
        QCOMPARE(spy.size(), 1);
    }
};

QTEST_MAIN(TestPageSingleSeriesState)
#include "tst_page_single_series_state.moc"
