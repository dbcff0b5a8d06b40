#include "components/read_aloud.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using Kind = HtmlBlock::Kind;
using State = ReadAloud::State;

namespace {
// An engine that speaks nothing: it keeps what it was told and finishes on demand.
class FakeEngine : public SpeechEngine {
public:
    QList<SpeechVoice> offered = {{u"bn_BD/Bengali"_qs, u"Bengali"_qs, QLocale(QLocale::Bengali)},
        {u"bn_BD/Bengali+Adam"_qs, u"Bengali+Adam"_qs, QLocale(QLocale::Bengali)},
        {u"en_GB/English"_qs, u"English"_qs, QLocale(QLocale::English)}};
    QStringList said;
    QStringList voicesUsed;
    bool listed = true;
    bool speaking = false;
    double rate = 0;

    [[nodiscard]] bool voicesListed() const override { return listed; }
    [[nodiscard]] QList<SpeechVoice> voices() const override { return offered; }
    void say(const QString &text, const QString &voiceId) override
    {
        said.append(text);
        voicesUsed.append(voiceId);
        speaking = true;
        Q_EMIT started();
    }
    void stop() override { speaking = false; }
    void setRate(double r) override { rate = r; }

    // The utterance has been spoken to its end.
    void finish()
    {
        QVERIFY(speaking);
        speaking = false;
        Q_EMIT finished();
    }
};

const QList<HtmlBlock> body = {
    {Kind::Rich, u"<p>প্রথম বাক্য। দ্বিতীয় বাক্য?</p>"_qs},
    {Kind::Ar, u"إِنَّ مَعَ الْعُسْرِ يُسْرًا"_qs},
    {Kind::Rich, u"<p>তৃতীয় বাক্য ১২৩ টাকা! শেষ বাক্য।</p>"_qs},
};

std::unique_ptr<BodyTextState> readyBody(const QList<HtmlBlock> &blocks)
{
    auto state = std::make_unique<BodyTextState>();
    state->setBlocks(blocks);
    if (!QTest::qWaitFor([&] { return state->ready(); }))
        qFatal("the body text was not built");
    return state;
}

QString current(const ReadAloud &reader, const BodyTextState &text)
{
    return text.text().text().mid(reader.sentenceStart(), reader.sentenceEnd() - reader.sentenceStart());
}
} // namespace

class TestReadAloud : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_home = std::make_unique<TestHome>(); }
    // A reading state reads the chosen voice when it gets its engine: that load ends in this
    // test's home, not in the next one's.
    void cleanup()
    {
        (void)await(UserPref::prefs());
        m_home.reset();
    }

    void readsSentenceBySentenceToTheEnd()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        engine.offered.removeAt(1);
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        QSignalSpy ended(&reader, &ReadAloud::endReached);

        reader.read(0);
        QCOMPARE(reader.state(), State::Playing);
        QCOMPARE(current(reader, *text), u"প্রথম বাক্য।"_qs);
        QCOMPARE(reader.sentenceBlock(), 0);
        QCOMPARE(reader.reachedPosition(), 0);
        QCOMPARE(reader.sentenceIn(0), (QVariantMap{{u"start"_qs, 0}, {u"end"_qs, 12}}));
        QCOMPARE(reader.sentenceIn(2), QVariantMap());
        for (int i = 0; i < 3; ++i)
            engine.finish();
        // No Arabic voice: the Arabic block is passed over. Bengali digits go to the voice.
        QCOMPARE(engine.said,
            (QStringList{u"প্রথম বাক্য।"_qs, u"দ্বিতীয় বাক্য?"_qs, u"তৃতীয় বাক্য ১২৩ টাকা!"_qs, u"শেষ বাক্য।"_qs}));
        QCOMPARE(engine.voicesUsed, QStringList(4, u"bn_BD/Bengali"_qs));
        QCOMPARE(reader.sentenceBlock(), 2);
        QCOMPARE(reader.reachedPosition(), text->text().blockRange(2).start + 23);

        engine.finish();
        QCOMPARE(reader.state(), State::Stopped);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(reader.sentenceStart(), -1);
        QCOMPARE(reader.reachedPosition(), text->length()); // read to the end
    }

    void anArabicVoiceReadsTheArabicBlock()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        engine.offered.append({u"ar/Arabic"_qs, u"Arabic"_qs, QLocale(QLocale::Arabic)});
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        reader.read(1);
        QCOMPARE(engine.said.last(), u"إِنَّ مَعَ الْعُسْرِ يُسْرًا"_qs);
        QCOMPARE(engine.voicesUsed.last(), u"ar/Arabic"_qs);
        engine.finish();
        QCOMPARE(engine.voicesUsed.last(), u"bn_BD/Bengali"_qs);
        QCOMPARE(reader.voices().size(), 2); // the Arabic voice is no choice for Bengali
    }

    // From the selection's start (inside a sentence: from its word), else from the top block.
    void startsAtTheSelectionOrTheTopBlock()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());

        reader.read(2);
        QCOMPARE(engine.said.last(), u"তৃতীয় বাক্য ১২৩ টাকা!"_qs);
        text->select(24, 26); // inside "বাক্য?", which starts at 22
        reader.read(2);
        QCOMPARE(engine.said.last(), u"বাক্য?"_qs);
        QCOMPARE(reader.sentenceStart(), 22);
        QCOMPARE(reader.reachedPosition(), 22);
    }

    // Pausing stops the engine; resuming says the sentence again from its start. Previous
    // and next move by one, playing or paused; a finish that comes after a pause is no step.
    void pauseResumePreviousNext()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        reader.read(0);
        engine.finish();
        QCOMPARE(engine.said.size(), 2);

        reader.pause();
        QCOMPARE(reader.state(), State::Paused);
        QVERIFY(!engine.speaking);
        Q_EMIT engine.finished(); // late from the engine
        QCOMPARE(current(reader, *text), u"দ্বিতীয় বাক্য?"_qs);
        reader.next();
        QCOMPARE(current(reader, *text), u"তৃতীয় বাক্য ১২৩ টাকা!"_qs);
        QCOMPARE(engine.said.size(), 2); // paused: the mark moves, nothing is said
        reader.resume();
        QCOMPARE(reader.state(), State::Playing);
        QCOMPARE(engine.said.last(), u"তৃতীয় বাক্য ১২৩ টাকা!"_qs);

        reader.previous();
        QCOMPARE(engine.said.last(), u"দ্বিতীয় বাক্য?"_qs);
        reader.previous();
        reader.previous(); // at the first sentence: it again
        QCOMPARE(engine.said.last(), u"প্রথম বাক্য।"_qs);
        QCOMPARE(reader.reachedPosition(), 0);

        reader.togglePause();
        QCOMPARE(reader.state(), State::Paused);
        reader.togglePause();
        QCOMPARE(engine.said.last(), u"প্রথম বাক্য।"_qs);

        reader.stop();
        QCOMPARE(reader.state(), State::Stopped);
        QVERIFY(!engine.speaking);
        QCOMPARE(reader.sentenceStart(), -1);
        QCOMPARE(reader.reachedPosition(), 0); // the reading place stays
        reader.next(); // nothing to move
        QCOMPARE(reader.state(), State::Stopped);
    }

    // The same text laid out again leaves the reading going; another item's text stops it.
    void aNewBodyStopsTheReading()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        reader.read(0);
        engine.finish();

        QList<HtmlBlock> restyled = body;
        restyled[0].text = u"<p><b>প্রথম</b> বাক্য। দ্বিতীয় বাক্য?</p>"_qs;
        QSignalSpy rebuilt(text.get(), &BodyTextState::readyChanged);
        text->setBlocks(restyled);
        QVERIFY(QTest::qWaitFor([&] { return text->ready(); }));
        QVERIFY(!rebuilt.isEmpty());
        QCOMPARE(reader.state(), State::Playing);
        QCOMPARE(current(reader, *text), u"দ্বিতীয় বাক্য?"_qs);

        text->setBlocks({{Kind::Rich, u"<p>অন্য লেখা।</p>"_qs}});
        QVERIFY(QTest::qWaitFor([&] { return text->ready(); }));
        QCOMPARE(reader.state(), State::Stopped);
        QVERIFY(!engine.speaking);
        QCOMPARE(reader.reachedPosition(), -1);
    }

    void leavingTheItemStopsTheEngine()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        auto reader = std::make_unique<ReadAloud>();
        reader->setEngine(&engine);
        reader->setBody(text.get());
        reader->read(0);
        reader.reset();
        QVERIFY(!engine.speaking);
    }

    void rateMapsToTheEngineScale_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("kept");
        QTest::addColumn<double>("engine");
        QTest::addRow("half") << 0.5 << 0.5 << -1.0;
        QTest::addRow("own pace") << 1.0 << 1.0 << 0.0;
        QTest::addRow("one and a half") << 1.5 << 1.5 << std::log2(1.5);
        QTest::addRow("double") << 2.0 << 2.0 << 1.0;
        QTest::addRow("beyond the range") << 3.0 << 2.0 << 1.0;
        QTest::addRow("below the range") << 0.1 << 0.5 << -1.0;
    }
    void rateMapsToTheEngineScale()
    {
        QFETCH(double, rate);
        QFETCH(double, kept);
        QFETCH(double, engine);
        auto text = readyBody(body);
        FakeEngine fake;
        ReadAloud reader;
        reader.setEngine(&fake);
        reader.setBody(text.get());
        reader.setRate(rate);
        QCOMPARE(reader.rate(), kept);
        reader.read(0); // the engine takes it with the sentence
        QCOMPARE(fake.rate, engine);
    }

    // The chosen voice is remembered, shared by every reading state, and taken at the next
    // start; a voice no longer installed gives way to the first Bengali one.
    void theChosenVoiceIsRemembered()
    {
        FakeEngine engine;
        {
            ReadAloud reader;
            ReadAloud settings;
            reader.setEngine(&engine);
            settings.setEngine(&engine);
            QVERIFY(QTest::qWaitFor([&] { return !settings.voiceId().isEmpty(); }));
            QCOMPARE(settings.voiceId(), u"bn_BD/Bengali"_qs);
            QCOMPARE(settings.voices().first().toMap().value(u"name"_qs), u"Bengali"_qs);
            settings.setVoiceId(u"en_GB/English"_qs); // not a Bengali voice
            QCOMPARE(settings.voiceId(), u"bn_BD/Bengali"_qs);
            settings.setVoiceId(u"bn_BD/Bengali+Adam"_qs);
            QCOMPARE(reader.voiceId(), u"bn_BD/Bengali+Adam"_qs);
            QVERIFY(QTest::qWaitFor([&] { return fileBytes(m_home->prefsPath()).contains("Bengali+Adam"); }));
        }
        UserPref::resetForTesting();
        ReadAloud again;
        again.setEngine(&engine);
        QTRY_COMPARE(again.voiceId(), u"bn_BD/Bengali+Adam"_qs);

        engine.offered.removeAt(1);
        ReadAloud without;
        without.setEngine(&engine);
        QTest::qWait(50);
        QCOMPARE(without.voiceId(), u"bn_BD/Bengali"_qs);
    }

    // The settings list a voice by its name, with its locale where two locales share the name.
    void voicesOfTheSameNameAreToldApartByLocale()
    {
        FakeEngine engine;
        engine.offered = {{u"bn_BD/Bengali"_qs, u"Bengali"_qs, QLocale(QLocale::Bengali, QLocale::Bangladesh)},
            {u"bn_IN/Bengali"_qs, u"Bengali"_qs, QLocale(QLocale::Bengali, QLocale::India)},
            {u"bn_BD/Bengali+Adam"_qs, u"Bengali+Adam"_qs, QLocale(QLocale::Bengali, QLocale::Bangladesh)}};
        ReadAloud reader;
        reader.setEngine(&engine);
        QStringList labels;
        for (const QVariant &voice : reader.voices())
            labels.append(voice.toMap().value(u"label"_qs).toString());
        QCOMPARE(labels, (QStringList{u"Bengali (bn_BD)"_qs, u"Bengali (bn_IN)"_qs, u"Bengali+Adam"_qs}));
    }

    // Without a Bengali voice the reading does not start and says what to install.
    void withoutABengaliVoice()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        engine.offered = {{u"en_GB/English"_qs, u"English"_qs, QLocale(QLocale::English)}};
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        QVERIFY(!reader.hasVoice());
        QVERIFY(reader.message().contains(u"speech-dispatcher-espeak-ng"_qs));
        QVERIFY(reader.message().contains(u"বাংলা কণ্ঠ"_qs));
        reader.read(0);
        QCOMPARE(reader.state(), State::Stopped);
        QVERIFY(engine.said.isEmpty());
    }

    // Asked before the engine has listed its voices, reading starts once it has; the message
    // about a missing voice waits for the list too.
    void startsWhenTheVoicesAreListed()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        engine.listed = false;
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        QVERIFY(reader.message().isEmpty());
        reader.read(2);
        QVERIFY(engine.said.isEmpty());
        engine.listed = true;
        Q_EMIT engine.voicesChanged();
        QCOMPARE(reader.state(), State::Playing);
        QCOMPARE(engine.said, QStringList{u"তৃতীয় বাক্য ১২৩ টাকা!"_qs});
    }

    void anEngineFailureStopsWithAMessage()
    {
        auto text = readyBody(body);
        FakeEngine engine;
        ReadAloud reader;
        reader.setEngine(&engine);
        reader.setBody(text.get());
        reader.read(0);
        QVERIFY(reader.message().isEmpty());
        LogCapture out;
        Q_EMIT engine.failed(u"no sound device"_qs);
        QCOMPARE(reader.state(), State::Stopped);
        QVERIFY(!reader.message().isEmpty());
        QVERIFY(out.text().contains(u"no sound device"_qs));
    }

    // A voice's language from its locale, or from its name when the locale says nothing.
    void bengaliAndArabicVoices_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("bengali");
        QTest::addColumn<bool>("arabic");
        QTest::addRow("bn") << u"Bengali"_qs << QLocale(u"bn"_qs) << true << false;
        QTest::addRow("bn_IN") << u"x"_qs << QLocale(u"bn_IN"_qs) << true << false;
        QTest::addRow("name only") << u"Bengali+Adam"_qs << QLocale::c() << true << false;
        QTest::addRow("code in the name") << u"mb-bn1"_qs << QLocale::c() << true << false;
        QTest::addRow("Arabic") << u"Arabic"_qs << QLocale(u"ar"_qs) << false << true;
        QTest::addRow("English") << u"English"_qs << QLocale(u"en_GB"_qs) << false << false;
        QTest::addRow("bn inside a word") << u"Ebner"_qs << QLocale::c() << false << false;
    }
    void bengaliAndArabicVoices()
    {
        QFETCH(QString, name);
        QFETCH(QLocale, locale);
        QFETCH(bool, bengali);
        QFETCH(bool, arabic);
        const SpeechVoice voice{name, name, locale};
        QCOMPARE(voice.isBengali(), bengali);
        QCOMPARE(voice.isArabic(), arabic);
    }

private:
    std::unique_ptr<TestHome> m_home;
};

QTEST_MAIN(TestReadAloud)
#include "tst_read_aloud.moc"
