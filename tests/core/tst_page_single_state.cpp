// The reader's state on items of the test fixture: the serial line, the neighbours at either
// end of a post type, the share and copy actions, and the PDF address.
#include "base/toast.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "constants/const.h"
#include "page/page_single_state.h"
#include "sync/net.h"
#include "test_support.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// The fixture item that a query on its own file names first.
Post fixtureItem(const QString &where, const QString &order = u"ID"_qs)
{
    const QVariant id = scalarOn(
        QStringLiteral(VELMORA_FIXTURE_DB), u"SELECT ID FROM posts WHERE %1 ORDER BY %2 LIMIT 1"_qs.arg(where, order));
    if (!id.isValid())
        throw std::runtime_error("the fixture has no such item");
    const std::optional<Post> post = await(Methods::getSingleByID(id.toLongLong()));
    if (!post)
        throw std::runtime_error("the item did not load");
    return *post;
}
} // namespace

// Takes the links the program hands to the system, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

class TestPageSingleState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serialLine_data()
    {
        QTest::addColumn<QString>("postType");
        QTest::addColumn<QString>("typeName");
        QTest::addRow("listed type: name and Bengali serial") << u"post"_qs << u"মুলপাতা"_qs;
        QTest::addRow("type with serials not shown") << u"gallery"_qs << QString();
    }

    void serialLine()
    {
        QFETCH(QString, postType);
        QFETCH(QString, typeName);
        TestHome home;
        const Post post = fixtureItem(u"post_type = '%1' AND post_serial > 0"_qs.arg(postType));
        PageSingleState state;
        state.setPost(QVariant::fromValue(post));
        QVERIFY(state.hasPost());
        const QString expected = typeName.isEmpty() ? QString() : typeName + u" "_qs + t_num(*post.postSerial);
        QCOMPARE(state.serialLine(), expected);
        await(state.loadBlocksAsync());
        QVERIFY(state.bodyReady());
        QVERIFY(!state.blocks().isEmpty());
    }

    // A body is split on a worker: setting a long item returns before its blocks exist.
    void bodyIsSplitOffTheInterfaceThread()
    {
        TestHome home;
        Post post = fixtureItem(u"post_type = 'post'"_qs);
        while (post.postContent.size() < 1'000'000)
            post.postContent += u"<p>অনেক লম্বা লেখা।</p>"_qs;
        PageSingleState state;
        QSignalSpy blocksChanged(&state, &PageSingleState::blocksChanged);
        state.setPost(QVariant::fromValue(post));
        QVERIFY(!state.bodyReady());
        QVERIFY(state.blocks().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(state.bodyReady(), 60000);
        QVERIFY(!state.blocks().isEmpty());
        QVERIFY(blocksChanged.size() >= 2); // cleared, then filled
    }

    // The first item of a type has only a next one, the last only a previous one.
    void neighboursAtEitherEnd_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("hasPrev");
        QTest::addColumn<bool>("hasNext");
        QTest::addRow("first of its type") << u"post_serial ASC"_qs << false << true;
        QTest::addRow("last of its type") << u"post_serial DESC"_qs << true << false;
    }

    void neighboursAtEitherEnd()
    {
        QFETCH(QString, order);
        QFETCH(bool, hasPrev);
        QFETCH(bool, hasNext);
        TestHome home;
        const Post post = fixtureItem(u"post_type = 'post' AND post_serial > 0"_qs, order);
        PageSingleState state;
        state.setPost(QVariant::fromValue(post));
        QSignalSpy prevChanged(&state, &PageSingleState::prevChanged);
        QSignalSpy nextChanged(&state, &PageSingleState::nextChanged);
        QVERIFY(!state.prevKnown() && !state.nextKnown());
        await(state.loadPrevAsync());
        await(state.loadNextAsync());
        // Answered, with an item or without: a step asked for meanwhile can now be taken or dropped.
        QVERIFY(state.prevKnown() && state.nextKnown());
        QCOMPARE(state.hasPrev(), hasPrev);
        QCOMPARE(state.hasNext(), hasNext);
        QCOMPARE(prevChanged.count(), 1);
        QCOMPARE(nextChanged.count(), 1);
        const Post &neighbour = hasPrev ? state.prevPost() : state.nextPost();
        QCOMPARE(neighbour.postType, post.postType);
        QCOMPARE(*neighbour.postSerial, *post.postSerial + (hasPrev ? -1 : 1));
    }

    // Showing another item drops the neighbours of the one before.
    void anotherItemDropsTheOldNeighbours()
    {
        TestHome home;
        PageSingleState state;
        state.setPost(
            QVariant::fromValue(fixtureItem(u"post_type = 'post' AND post_serial > 0"_qs, u"post_serial ASC"_qs)));
        await(state.loadNextAsync());
        QVERIFY(state.hasNext());
        state.setPost(QVariant());
        QVERIFY(!state.hasPost());
        QVERIFY(!state.hasNext());
        QVERIFY(!state.nextKnown());
        QVERIFY(state.blocks().isEmpty());
        QCOMPARE(state.serialLine(), QString());
    }

    // The reader closed while its queries run: the answers find no state and change nothing.
    void closedWhileNeighboursLoad()
    {
        TestHome home;
        const Post post = fixtureItem(u"post_type = 'post' AND post_serial > 1"_qs);
        auto state = std::make_unique<PageSingleState>();
        state->setPost(QVariant::fromValue(post));
        state->loadNeighbours();
        state.reset();
        // The database runs its jobs in order: once this one answers, the two before have.
        QVERIFY(await(Methods::getSingleByID(post.ID)).has_value());
        QCoreApplication::processEvents();
    }

    void shareAndCopyPutTextsOnTheClipboard_data()
    {
        QTest::addColumn<bool>("share");
        QTest::addColumn<QString>("toast");
        QTest::addRow("share") << true << u"URL copied in clipboard!"_qs;
        QTest::addRow("copy") << false << u"Full content copied!"_qs;
    }

    void shareAndCopyPutTextsOnTheClipboard()
    {
        QFETCH(bool, share);
        QFETCH(QString, toast);
        TestHome home;
        const Post post = fixtureItem(u"post_type = 'post'"_qs);
        PageSingleState state;
        state.setPost(QVariant::fromValue(post));
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        if (share)
            state.share();
        else
            state.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), share ? post.shareText() : post.copyText());
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), toast);
    }

    void pdfOfItem165()
    {
        const QString expected = Const::apiBaseUrl() + u"v1/pdf/165"_qs;
        QCOMPARE(Net::pdfUrl(165), expected);

        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(u"https"_qs, &catcher, "open");
        QDesktopServices::setUrlHandler(u"http"_qs, &catcher, "open");
        Post post;
        post.ID = 165;
        PageSingleState state;
        state.setPost(QVariant::fromValue(post));
        QCOMPARE(state.pdfUrl(), expected);
        state.downloadPDF();
        QDesktopServices::unsetUrlHandler(u"https"_qs);
        QDesktopServices::unsetUrlHandler(u"http"_qs);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(expected)});
    }
};

QTEST_MAIN(TestPageSingleState)
#include "tst_page_single_state.moc"
