#include "base/toast.h"
#include "built_body_text.h"
#include "components/body_text_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using Kind = HtmlBlock::Kind;
using Blocks = QList<HtmlBlock>;

namespace {
// Three blocks: "এক দুই\nতিন" (0-10), an image (11), "হয় ভা\u09DF। Hay" (12-24), whole text 24 long.
const Blocks body{
    {Kind::Rich, u"<p>এক দুই</p><p>তিন</p>"_qs}, {Kind::Image, u"a.jpg"_qs}, {Kind::Quote, u"হয় ভা\u09DF। Hay"_qs}};

QVariantMap offsets(int start, int end) { return {{u"start"_qs, start}, {u"end"_qs, end}}; }
} // namespace

class TestBodyTextState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buildsOnAWorkerAndAnswersPerBlock()
    {
        BodyTextState state;
        QSignalSpy ready(&state, &BodyTextState::readyChanged);
        state.setBlocks(body);
        QVERIFY(!state.ready());
        QVERIFY(QTest::qWaitFor([&] { return state.ready(); }));
        QCOMPARE(state.length(), 24);
        QCOMPARE(state.blockText(0), u"এক দুই\nতিন"_qs);
        QCOMPARE(state.blockText(1), QString());
        QCOMPARE(state.position(2, 3), 15);
        QCOMPARE(state.blockAt(15), 2);
        ready.clear();
        state.setBlocks(body); // the same body: nothing to do
        QCOMPARE(ready.count(), 0);
    }

    // A drag or Shift+click from an anchor, a double and a triple click, select all: each
    // block gets the part that falls in it, and the copy joins them a line each.
    void selectionPerBlock()
    {
        auto state = builtBodyText(body);
        QSignalSpy changed(state.get(), &BodyTextState::selectionChanged);
        state->moveTo(0, 3);
        QVERIFY(!state->hasSelection());
        state->extendTo(2, 3); // backwards or forwards, the same range
        QCOMPARE(state->selectionIn(0), offsets(3, 10));
        QCOMPARE(state->selectionIn(1), QVariantMap());
        QCOMPARE(state->selectionIn(2), offsets(0, 3));
        QCOMPARE(state->selectedText(), u"দুই\nতিন\nহয়"_qs);
        state->select(15, 3);
        QCOMPARE(state->selectionStart(), 3);
        QCOMPARE(state->selectionEnd(), 15);
        QCOMPARE(state->selectionAnchor(), 15);

        state->selectWordAt(2, 5); // inside "ভা\u09DF"
        QCOMPARE(state->selectedText(), u"ভা\u09DF"_qs);
        state->extendTo(2, 12); // Shift+click further on keeps the word's start
        QCOMPARE(state->selectedText(), u"ভা\u09DF। Hay"_qs);
        state->selectParagraphAt(0, 8);
        QCOMPARE(state->selectedText(), u"তিন"_qs);
        state->selectAll();
        QCOMPARE(state->selectedText(), u"এক দুই\nতিন\nহয় ভা\u09DF। Hay"_qs);
        state->clearSelection();
        QVERIFY(!state->hasSelection());
        QVERIFY(changed.count() >= 6);
    }

    // An end inside a conjunct takes in the whole of it.
    void selectionKeepsConjuncts()
    {
        auto state = builtBodyText({{Kind::Rich, u"ক্ষমা চাই"_qs}});
        state->moveTo(0, 0);
        state->extendTo(0, 2); // between the hasanta and ষ
        QCOMPARE(state->selectedText(), u"ক্ষ"_qs);
        state->select(4, 7); // each end between a letter and its vowel sign: both take in the letter
        QCOMPARE(state->selectedText(), u"মা চা"_qs);
    }

    void copyPutsTheSelectionOnTheClipboard()
    {
        auto state = builtBodyText(body);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QGuiApplication::clipboard()->setText(u"before"_qs);
        QVERIFY(!state->copySelection());
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_qs);
        state->select(4, 15);
        QVERIFY(state->copySelection());
        QCOMPARE(QGuiApplication::clipboard()->text(), u"দুই\nতিন\nহয়"_qs);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), u"Copied!"_qs);
    }

    // Hits as search finds them, drawn where they stand in the stored text; moving wraps.
    void findInTheItem()
    {
        auto state = builtBodyText(body);
        QSignalSpy current(state.get(), &BodyTextState::currentHitChanged);
        state->setFindTerm(u"\u09AF\u09BC"_qs); // য় as letter and nukta: finds both forms
        QCOMPARE(state->hitCount(), 2);
        QCOMPARE(state->currentHit(), 0);
        QCOMPARE(state->hitLabel(), u"২টির মধ্যে ১"_qs);
        QCOMPARE(state->hitsIn(2), (QVariantList{offsets(1, 3), offsets(6, 7)}));
        QCOMPARE(state->hitsIn(0), QVariantList());
        QCOMPARE(state->currentHitIn(2), offsets(1, 3));
        QCOMPARE(state->currentHitBlock(), 2);
        state->nextHit();
        QCOMPARE(state->currentHitIn(2), offsets(6, 7));
        state->nextHit();
        QCOMPARE(state->currentHit(), 0);
        state->previousHit();
        QCOMPARE(state->currentHit(), 1);
        QVERIFY(current.count() >= 4);

        state->setFindTerm(u"hAY"_qs);
        QCOMPARE(state->hitCount(), 1);
        QCOMPARE(state->hitsIn(2), QVariantList{offsets(9, 12)});
        state->setFindTerm(u"ই"_qs);
        QCOMPARE(state->hitCount(), 1);
        state->goToHitFrom(20);
        QCOMPARE(state->currentHit(), 0); // none after it: back to the first
        state->setFindTerm(u"নেই"_qs);
        QCOMPARE(state->hitCount(), 0);
        QCOMPARE(state->currentHit(), -1);
        QCOMPARE(state->currentHitBlock(), -1);
        QCOMPARE(state->hitLabel(), u"কোনো মিল নেই"_qs);
        state->nextHit(); // nothing to move to
        QCOMPARE(state->currentHit(), -1);
        state->setFindTerm({});
        QCOMPARE(state->hitLabel(), QString());
    }

    // Another body: the selection goes, the term is looked for in the new text.
    void newBlocksKeepTheTermAndDropTheSelection()
    {
        auto state = builtBodyText(body);
        state->setFindTerm(u"তিন"_qs);
        state->selectAll();
        state->setBlocks({{Kind::Rich, u"তিন আর তিন"_qs}});
        QVERIFY(QTest::qWaitFor([&] { return state->ready(); }));
        QVERIFY(!state->hasSelection());
        QCOMPARE(state->hitCount(), 2);
        QCOMPARE(state->hitsIn(0), (QVariantList{offsets(0, 3), offsets(7, 10)}));
    }

    // What a screen reader and the Tab key need of a block: a heading alone has a level, the
    // links sit where the drawing shows them, and the next block with a link is found by its
    // markup alone.
    void headingsAndLinks()
    {
        auto state = builtBodyText({{Kind::Rich, u"<p class=\"h2\"><b>শিরোনাম</b></p>"_qs},
            {Kind::Rich, u"<p class=\"h3\">এক</p><p>দুই</p>"_qs}, {Kind::Image, u"<a href=\"x\">"_qs},
            {Kind::Quote,
                u"<p>ক <a href=\"https://a.example/1\">খ <b>গ</b></a><br>"
                u"<a href=\"https://a.example/2\">ঘ</a></p>"_qs}});
        QCOMPARE(state->headingLevel(0), 2);
        QCOMPARE(state->headingLevel(1), 0); // a heading with a paragraph is no heading alone
        QCOMPARE(state->headingLevel(3), 0);
        QCOMPARE(state->headingLevel(9), 0);
        const QVariantList links = state->linksIn(3);
        QCOMPARE(links.size(), 2);
        QCOMPARE(links.at(0).toMap(),
            (QVariantMap{{u"start"_qs, 2}, {u"end"_qs, 5}, {u"href"_qs, u"https://a.example/1"_qs}}));
        QCOMPARE(links.at(1).toMap().value(u"start"_qs), 6); // after the U+2028 of <br>
        QCOMPARE(state->blockText(3).mid(6, 1), u"ঘ"_qs);
        QVERIFY(state->linksIn(2).isEmpty()); // an image's address is no link
        QCOMPARE(state->linkBlockFrom(-1, 1), 3);
        QCOMPARE(state->linkBlockFrom(3, 1), -1);
        QCOMPARE(state->linkBlockFrom(4, -1), 3);
        QCOMPARE(state->linkBlockFrom(3, -1), -1);
    }
};

QTEST_MAIN(TestBodyTextState)
#include "tst_body_text_state.moc"
