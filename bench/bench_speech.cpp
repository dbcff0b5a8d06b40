// Reading aloud: the time from say() to the engine's speaking state, for the sentences of item
// 2326 through speech-dispatcher with espeak-ng (sound to a null output), against the target
// of 300 ms; the first "read aloud" of a fresh process, from read() to the engine's start, with
// the engine made ahead (as the app does after its first frame) and made by that read; then how
// long espeak-ng's Bengali voice takes for one paragraph, against its length in characters.
// Then the reader reading item 2326 aloud through a fake engine that ends each sentence after
// 100 ms: the longest frame gap (the sentence mark moving, the view following; target 50 ms),
// and the CPU seconds of the 10 s after stop against those of the reader left alone.
// With --sentences, lists five sentences of each post type of the shipped content, each
// between "⟦" and "⟧", for a reader to judge the boundaries.
#include "app_scene.h"
#include "await.h"
#include "bench_cpu.h"
#include "bench_util.h"
#include "bench_window.h"
#include "catalogue/methods.h"
#include "components/body_text_state.h"
#include "components/html_blocks.h"
#include "components/qt_speech_engine.h"
#include "components/read_aloud.h"
#include "components/sentence_split.h"
#include "speech_daemon.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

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
// In a fresh process (--first-read warm|cold): read() on item 2326 to the engine's start, the
// run's shared engine made and its voices listed ahead (warm) or made by that read (cold).
// Prints the milliseconds, or why not.
int firstRead(bool warm)
{
    QTextStream out(stdout);
    SpeechDaemon daemon;
    if (!daemon.refused().isEmpty()) {
        out << "skipped, " << daemon.refused() << Qt::endl;
        return 0;
    }
    BodyTextState body;
    body.setBlocks(HtmlBlocks::split(bodyOf(postId)));
    if (!QTest::qWaitFor([&] { return body.ready(); }, 20000))
        return 1;
    if (warm && !QTest::qWaitFor([] { return QtSpeechEngine::shared()->voicesListed(); }, 20000))
        return 1;
    ReadAloud reader;
    reader.setBody(&body);
    bool started = false;
    QElapsedTimer timer;
    timer.start();
    reader.read(0); // makes the shared engine when it is not there yet
    QObject::connect(QtSpeechEngine::shared(), &SpeechEngine::started, [&] { started = true; });
    if (!QTest::qWaitFor([&] { return started; }, 20000)) {
        out << "skipped, " << (reader.message().isEmpty() ? u"no start"_qs : reader.message()) << Qt::endl;
        return 0;
    }
    out << QString::asprintf("%.1f", double(timer.nsecsElapsed()) / 1e6) << Qt::endl;
    reader.stop();
    return 0;
}

// Median of three fresh processes of firstRead().
void measureFirstRead()
{
    QTextStream out(stdout);
    for (const bool warm : {true, false}) {
        QList<double> ms;
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--first-read"), warm ? QStringLiteral("warm") : QStringLiteral("cold")});
            child.waitForFinished(60000);
            const QString answer = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n').last();
            bool isNumber = false;
            const double value = answer.toDouble(&isNumber);
            if (!isNumber) {
                out << "first read: " << answer << Qt::endl;
                return;
            }
            ms.append(value);
        }
        std::sort(ms.begin(), ms.end());
        out << QString::asprintf("first read() to started, fresh process, engine %s: median %.1f ms, max %.1f ms"
                                 "   (target <= %.0f ms)\n",
            warm ? "made ahead" : "made by the read", ms.at(1), ms.last(), targetMs);
    }
}

// Speaks nothing: each sentence starts at once and ends after 100 ms.
class TimedSpeech : public SpeechEngine {
public:
    TimedSpeech()
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, &SpeechEngine::finished);
    }
    [[nodiscard]] QList<SpeechVoice> voices() const override
    {
        return {{u"bn_BD/Bengali"_qs, u"Bengali"_qs, QLocale(QLocale::Bengali, QLocale::Bangladesh)}};
    }
    void say(const QString &, const QString &) override
    {
        ++sentences;
        m_timer.start();
        QTimer::singleShot(0, this, &SpeechEngine::started);
    }
    void stop() override { m_timer.stop(); }
    void setRate(double) override { }

    int sentences = 0;

private:
    QTimer m_timer;
};

// The reader on item 2326 in a window: the longest frame gap while it is read aloud (up to
// 30 s of it), then the CPU of the 10 s after stop against 10 s of the reader left alone.
void measureReading()
{
    QTextStream out(stdout);
    const std::optional<Post> post = await(Methods::getSingleByID(postId));
    if (!post) {
        out << "reading: skipped, no item " << postId << Qt::endl;
        return;
    }
    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQmlComponent readerComponent(&engine);
    readerComponent.setData("import Velmora\nPageSingle { width: 700; height: 1000 }", QUrl());
    QQuickWindow window;
    showBenchWindow(window);

    const auto page = place(window, readerComponent, {{QStringLiteral("post"), QVariant::fromValue(*post)}});
    untilDrawn(window, [&] {
        return page->property("pageState").value<QObject *>()->property("bodyReady").toBool()
            && page->findChild<ReadAloud *>() != nullptr;
    });
    // The shared engine of the page's reading state lists its voices first: not idle work.
    static_cast<void>(QTest::qWaitFor([] { return QtSpeechEngine::shared()->voicesListed(); }, 20000));
    QTest::qWait(2000);
    const double aloneCpu = idleCpuSeconds(10);

    auto *reader = page->findChild<ReadAloud *>();
    TimedSpeech speech;
    reader->setEngine(&speech);
    std::unique_ptr<QObject> spinning = spinnerIn(engine, window);
    untilDrawn(window, [] { return true; });
    QElapsedTimer reading;
    const double gapMs = longestFrameGapMs(window, [&] {
        reading.start();
        QMetaObject::invokeMethod(page.get(), "readAloud");
        static_cast<void>(QTest::qWaitFor(
            [&] { return reading.elapsed() > 30000 || (speech.sentences > 0 && !reader->active()); }, 40000));
    });
    const int sentences = speech.sentences;
    spinning.reset();
    reader->stop();
    const double afterCpu = idleCpuSeconds(10);
    out << QString::asprintf("reading item %d aloud, %d sentences of 100 ms: longest frame gap %.1f ms"
                             "   (target <= 50 ms)\n",
        postId, sentences, gapMs);
    out << QString::asprintf("10 s after stop %.3f s CPU   reader left alone %.3f s   ratio %.2fx"
                             "   (target <= 1.1x)\n",
        afterCpu, aloneCpu, afterCpu / std::max(aloneCpu, 0.01));
}
} // namespace

int main(int argc, char *argv[])
{
    AppScene::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--sentences"))) {
        listSentences();
        return 0;
    }
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--first-read")); at >= 0 && at + 1 < arguments.size())
        return firstRead(arguments.at(at + 1) == u"warm");
    measureLatency();
    measureFirstRead();
    measureParagraph();
    if (!AppScene::prepare(AppScene::Fonts::All))
        qFatal("the appearance did not load");
    measureReading();
    return 0;
}
