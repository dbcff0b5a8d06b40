// The platform's speech engine for real: speech-dispatcher with espeak-ng, its sound to a null
// output. Skipped, with the reason, where speech-dispatcher or espeak-ng is not installed.
#include "components/qt_speech_engine.h"
#include "components/read_aloud.h"
#include "speech_daemon.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextToSpeech>
#include <QtTest>
#include <memory>

namespace {
constexpr int speakingTimeoutMs = 20000;
} // namespace

class TestSpeechEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#ifdef VELMORA_SANITIZE_BUILD
        QSKIP("under the address sanitizer, listing speech-dispatcher's voices takes minutes");
#endif
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            QSKIP("Qt's speech-dispatcher plugin (qt6-speech-speechd-plugin) is not installed");
    }

    // A Bengali sentence starts and is spoken to its end, by the voice the engine lists.
    void speaksABengaliSentence()
    {
        SpeechDaemon daemon;
        SKIP_UNLESS_SPEAKING(daemon);
        QtSpeechEngine engine(QStringLiteral("speechd"));
        QTRY_VERIFY_WITH_TIMEOUT(engine.voicesListed(), speakingTimeoutMs);
        const QList<SpeechVoice> voices = engine.voices();
        const auto bengali
            = std::find_if(voices.cbegin(), voices.cend(), [](const SpeechVoice &v) { return v.isBengali(); });
        QVERIFY2(bengali != voices.cend(), "espeak-ng offers no Bengali voice");
        QCOMPARE(bengali->name, u"Bengali"_qs); // the plain voice before its variants

        QSignalSpy started(&engine, &SpeechEngine::started);
        QSignalSpy finished(&engine, &SpeechEngine::finished);
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        engine.say(u"আমি বাংলায় গান গাই, ১২৩ বার।"_qs, bengali->id);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, speakingTimeoutMs);
        QCOMPARE(started.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    // The reading state over the real engine reads a body to its end, the Arabic block with
    // the Arabic voice, and a stop in the middle lets no late end of an utterance through.
    void readsABodyToTheEnd()
    {
        SpeechDaemon daemon;
        SKIP_UNLESS_SPEAKING(daemon);
        TestHome home;
        QtSpeechEngine engine(QStringLiteral("speechd"));
        BodyTextState body;
        body.setBlocks({{HtmlBlock::Kind::Rich, u"<p>প্রথম বাক্য। দ্বিতীয় বাক্য?</p>"_qs},
            {HtmlBlock::Kind::Ar, u"إِنَّ مَعَ الْعُسْرِ يُسْرًا"_qs}, {HtmlBlock::Kind::Rich, u"<p>শেষ।</p>"_qs}});
        QVERIFY(QTest::qWaitFor([&] { return body.ready(); }));
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(&body);
        QTRY_VERIFY_WITH_TIMEOUT(reader.hasVoice(), speakingTimeoutMs);
        QSignalSpy ended(&reader, &ReadAloud::endReached);
        QSignalSpy said(&engine, &SpeechEngine::started);

        reader.read(0);
        reader.stop();
        reader.read(0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, speakingTimeoutMs);
        QCOMPARE(reader.reachedPosition(), body.length());
        QVERIFY(said.count() >= 4); // three Bengali sentences and the Arabic one
        (void)await(UserPref::prefs());
    }

    // Without the daemon: espeak-ng's Bengali voice speaks to a sound file.
    void espeakSpeaksBengaliToAFile()
    {
        const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
        if (espeak.isEmpty())
            QSKIP("espeak-ng is not installed");
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("out.wav"));
        QCOMPARE(
            QProcess::execute(espeak,
                {QStringLiteral("-v"), QStringLiteral("bn"), QStringLiteral("-w"), wav, u"আমি বাংলায় গান গাই।"_qs}),
            0);
        QVERIFY(QFileInfo(wav).size() > 10000); // about a second of 22 kHz 16-bit sound
    }
};

QTEST_MAIN(TestSpeechEngine)
#include "tst_speech_engine.moc"
