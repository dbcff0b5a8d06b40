// Reading aloud: the time from say() to the engine's speaking state, for the sentences of item
// 2326 through speech-dispatcher with espeak-ng (sound to a null output), against the target
// of 300 ms; then how long espeak-ng's Bengali voice takes for one paragraph, against its
// length in characters. With --sentences, lists five sentences of each post type of the
// shipped content, each between "⟦" and "⟧", for a reader to judge the boundaries.
#include "components/html_blocks.h"
#include "components/qt_speech_engine.h"
#include "components/sentence_split.h"
#include "speech_daemon.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <algorithm>

namespace {
constexpr double targetMs = 300;
constexpr int postId = 2326;

QString bodyOf(int id)
{
    return scalarOn(
        QStringLiteral(VELMORA_ASSET_DB), QStringLiteral("SELECT post_content FROM posts WHERE ID = %1").arg(id))
        .toString();
}

QString sentenceText(const BodyText &body, const Sentence &s)
{
    return body.text().mid(s.range.start, s.range.length());
}

void listSentences()
{
    constexpr int perType = 5;
    QTextStream out(stdout);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sentences"));
    db.setDatabaseName(QStringLiteral(VELMORA_ASSET_DB));
    db.open();
    QSqlQuery types(QStringLiteral("SELECT DISTINCT post_type FROM posts WHERE post_type <> 'page' ORDER BY 1"), db);
    while (types.next()) {
        QSqlQuery items(db);
        items.prepare(
            QStringLiteral("SELECT ID, post_content FROM posts WHERE post_type = ? ORDER BY ID LIMIT 4 OFFSET 3"));
        items.addBindValue(types.value(0));
        items.exec();
        int listed = 0;
        while (listed < perType && items.next()) {
            const BodyText body(HtmlBlocks::split(items.value(1).toString()));
            const QList<Sentence> sentences = SentenceSplit::split(body);
            out << "== " << types.value(0).toString() << " " << items.value(0).toInt() << ", " << sentences.size()
                << " sentences\n";
            // Spread over the item: its first, some middle ones and its last.
            const qsizetype take = std::min<qsizetype>(perType - listed, sentences.size());
            for (qsizetype i = 0; i < take; ++i) {
                const Sentence &s = sentences.at(take > 1 ? i * (sentences.size() - 1) / (take - 1) : 0);
                out << (s.arabic ? "ar " : "   ") << "⟦" << sentenceText(body, s) << "⟧\n";
                ++listed;
            }
        }
    }
}

void measureLatency()
{
    QTextStream out(stdout);
    SpeechDaemon daemon;
    if (!daemon.refused().isEmpty()) {
        out << "speech: skipped, " << daemon.refused() << Qt::endl;
        return;
    }
    const BodyText body(HtmlBlocks::split(bodyOf(postId)));
    QList<Sentence> sentences = SentenceSplit::split(body);
    sentences.removeIf([](const Sentence &s) { return s.arabic; });
    sentences.resize(std::min<qsizetype>(sentences.size(), 12));

    QElapsedTimer made;
    made.start();
    QtSpeechEngine engine(QStringLiteral("speechd"));
    const double makeMs = double(made.nsecsElapsed()) / 1e6;
    if (!QTest::qWaitFor([&] { return engine.voicesListed(); }, 20000))
        return;
    const double listedMs = double(made.nsecsElapsed()) / 1e6;
    const QList<SpeechVoice> voices = engine.voices();
    const auto voice = std::find_if(voices.cbegin(), voices.cend(), [](const SpeechVoice &v) { return v.isBengali(); });
    if (voice == voices.cend()) {
        out << "speech: skipped, no Bengali voice" << Qt::endl;
        return;
    }
    QList<double> ms;
    for (const Sentence &s : sentences) {
        bool started = false;
        bool finished = false;
        QElapsedTimer timer;
        const auto a = QObject::connect(&engine, &SpeechEngine::started, [&] {
            ms.append(double(timer.nsecsElapsed()) / 1e6);
            started = true;
        });
        const auto b = QObject::connect(&engine, &SpeechEngine::finished, [&] { finished = true; });
        timer.start();
        engine.say(SentenceSplit::spokenText(body, s), voice->id);
        if (!QTest::qWaitFor([&] { return started && finished; }, 20000))
            out << "an utterance did not finish" << Qt::endl;
        QObject::disconnect(a);
        QObject::disconnect(b);
    }
    if (ms.isEmpty())
        return;
    const double first = ms.first();
    std::sort(ms.begin(), ms.end());
    out << QString::asprintf("engine made %.1f ms (interface thread), voices listed after %.1f ms\n", makeMs, listedMs);
    out << QString::asprintf("say to speaking, item %d, %lld sentences: first %.1f ms, median %.1f ms, max %.1f ms"
                             "   (target <= %.0f ms)\n",
        postId, qlonglong(ms.size()), first, ms.at(ms.size() / 2), ms.last(), targetMs);
}

void measureParagraph()
{
    QTextStream out(stdout);
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    const QString soxi = QStandardPaths::findExecutable(QStringLiteral("soxi"));
    if (espeak.isEmpty() || soxi.isEmpty()) {
        out << "paragraph: skipped, espeak-ng or sox missing" << Qt::endl;
        return;
    }
    const BodyText body(HtmlBlocks::split(bodyOf(postId)));
    const QString paragraph = body.blockText(0).toString();
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("out.wav"));
    QProcess::execute(espeak, {QStringLiteral("-v"), QStringLiteral("bn"), QStringLiteral("-w"), wav, paragraph});
    QProcess probe;
    probe.start(soxi, {QStringLiteral("-D"), wav});
    probe.waitForFinished();
    const double seconds = probe.readAllStandardOutput().trimmed().toDouble();
    const qsizetype words = paragraph.split(u' ', Qt::SkipEmptyParts).size();
    out << QString::asprintf("espeak-ng bn, paragraph of %lld characters, %lld words: %.2f s, %.1f characters/s, "
                             "%.0f words/min\n",
        qlonglong(paragraph.size()), qlonglong(words), seconds, double(paragraph.size()) / seconds,
        double(words) * 60 / seconds);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--sentences"))) {
        listSentences();
        return 0;
    }
    measureLatency();
    measureParagraph();
    return 0;
}
