#pragma once

#include "components/body_text_state.h"
#include "components/sentence_split.h"
#include "components/speech_engine.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Reading an item's body aloud, sentence by sentence (SentenceSplit), from a position to the
// end. The sentence being read is a range of the body's whole text, drawn by the block it
// falls in (sentenceIn) and kept in view by its block (sentenceBlock); its start is the place
// reached (reachedPosition), which the reader keeps as the reading place.
//
// Pausing stops the engine and resuming says the sentence again from its start: whatever an
// engine does with a pause of its own, reading goes on at a sentence boundary. Previous and
// next move by one sentence, playing or paused. A body with another text (a new item) stops
// the reading; the same text laid out again (a resize, another theme) leaves it going.
//
// The voice is one of the engine's Bengali voices, chosen in the settings and remembered
// (UserPref::READ_ALOUD_VOICE); without one, reading does not start and `message` names the
// package that brings one. Arabic sentences are read by an Arabic voice when there is one,
// else passed over. Bengali digits are left to the voice, which reads "১২৩" as a number.
class ReadAloud : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(BodyTextState *body READ body WRITE setBody NOTIFY bodyChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // Playing or paused: the bar is shown.
    Q_PROPERTY(bool active READ active NOTIFY stateChanged)
    // The sentence being read, as whole-text positions, and its block; -1 when none.
    Q_PROPERTY(int sentenceStart READ sentenceStart NOTIFY sentenceChanged)
    Q_PROPERTY(int sentenceEnd READ sentenceEnd NOTIFY sentenceChanged)
    Q_PROPERTY(int sentenceBlock READ sentenceBlock NOTIFY sentenceChanged)
    // Where reading got to: the start of the sentence reached, the body's length once read to
    // the end, -1 before any reading of this body.
    Q_PROPERTY(int reachedPosition READ reachedPosition NOTIFY reachedPositionChanged)
    // 0.5 to 2.0 times the voice's own pace; a change applies from the next sentence on.
    // Not kept between runs.
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY rateChanged)
    // The Bengali voices as a list of {id, name, label}, and the chosen one's id. The label is
    // the name, with the locale when another voice has the same name.
    Q_PROPERTY(QVariantList voices READ voices NOTIFY voicesChanged)
    Q_PROPERTY(bool hasVoice READ hasVoice NOTIFY voicesChanged)
    Q_PROPERTY(QString voiceId READ voiceId WRITE setVoiceId NOTIFY voiceIdChanged)
    // What the user should know: no Bengali voice, or the engine failed. Empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    enum class State { Stopped, Playing, Paused };
    Q_ENUM(State)

    static constexpr double minRate = 0.5;
    static constexpr double maxRate = 2.0;

    explicit ReadAloud(QObject *parent = nullptr);
    ~ReadAloud() override;

    // Speaks through `engine` (not owned) instead of the run's shared QtSpeechEngine; before
    // any reading.
    void setEngine(SpeechEngine *engine);
    // The engine's rate (-1..1) for a rate: 0.5× is -1, 1× is 0, 2× is 1, evenly by octaves.
    [[nodiscard]] static double engineRate(double rate);
    // The message shown when no Bengali voice is installed.
    [[nodiscard]] static QString noVoiceMessage();

    [[nodiscard]] BodyTextState *body() const { return m_body; }
    void setBody(BodyTextState *body);
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool active() const { return m_state != State::Stopped; }
    [[nodiscard]] int sentenceStart() const;
    [[nodiscard]] int sentenceEnd() const;
    [[nodiscard]] int sentenceBlock() const;
    [[nodiscard]] int reachedPosition() const { return int(m_reached); }
    [[nodiscard]] double rate() const { return m_rate; }
    void setRate(double rate);
    [[nodiscard]] QVariantList voices() const;
    [[nodiscard]] bool hasVoice() const { return !m_voices.isEmpty(); }
    [[nodiscard]] const QString &voiceId() const { return m_voiceId; }
    // Chooses a Bengali voice and remembers it; ids of no such voice are ignored.
    void setVoiceId(const QString &id);
    [[nodiscard]] const QString &message() const { return m_message; }

    // "Read aloud": from the selection's start when there is a selection, else from the start
    // of `topBlock` (the block at the top of the view).
    Q_INVOKABLE void read(int topBlock);
    // From a whole-text position: a position inside a sentence starts at its word.
    Q_INVOKABLE void startAt(int position);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void stop();
    // The sentence's part in a block as {start, end} offsets in it; an empty map when none.
    Q_INVOKABLE [[nodiscard]] QVariantMap sentenceIn(int block) const;

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void bodyChanged();
    void stateChanged();
    void sentenceChanged();
    void reachedPositionChanged();
    void rateChanged();
    void voicesChanged();
    void voiceIdChanged();
    void messageChanged();
    // The last sentence has been read.
    void endReached();

private:
    struct Utterance {
        TextRange range;
        QString text;
        bool arabic = false;
    };

    void ensureEngine();
    void takeVoices();
    QCoro::Task<void> loadChosenVoice();
    void chooseVoice(const QString &id);
    void onBodyReady();
    void onFinished();
    void onFailed(const QString &reason);
    [[nodiscard]] QList<Utterance> utterancesFrom(qsizetype position) const;
    void speakCurrent();
    void moveTo(qsizetype index);
    void finish();
    void setState(State state);
    void setCurrent(qsizetype index);
    void setReached(qsizetype position);
    void setMessage(const QString &message);

    QPointer<BodyTextState> m_body;
    QString m_text; // the body's text that reading began in
    SpeechEngine *m_engine = nullptr;
    qsizetype m_pendingStart = -1; // asked to start before the engine listed its voices
    QList<SpeechVoice> m_voices; // the Bengali ones
    QString m_voiceId;
    QString m_arabicVoiceId;
    QList<Utterance> m_utterances;
    qsizetype m_current = -1;
    State m_state = State::Stopped;
    qsizetype m_reached = -1;
    double m_rate = 1.0;
    QString m_message;
};
