#pragma once

#include "components/speech_engine.h"

#include <QThread>

// The speech engine of the platform through Qt TextToSpeech: on Linux the speech-dispatcher
// plugin, whose espeak-ng module brings the Bengali voice "bn" (and an Arabic one).
//
// Making the engine takes about a second with speech-dispatcher (it lists every voice of every
// language), so the QTextToSpeech lives on a thread of its own; calls go to it in order and
// its state comes back, and the voices come when listed (voicesChanged).
//
// Qt 6.4 reports an utterance's end only as the change of state back to Ready. So an utterance
// counts as started when the state turns Speaking after say(), and as finished when it then
// turns Ready; the Ready that follows stop() (speech-dispatcher sends it a moment later)
// belongs to the utterance stopped and is not passed on.
class QtSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    // The platform's default engine, or the one named ("speechd", "flite").
    explicit QtSpeechEngine(const QString &engineName = {}, QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    // The one engine of the run, made on first use; it lives as long as the application.
    [[nodiscard]] static QtSpeechEngine *shared();

    [[nodiscard]] bool voicesListed() const override { return m_listed; }
    [[nodiscard]] QList<SpeechVoice> voices() const override { return m_voices; }
    void say(const QString &text, const QString &voiceId) override;
    void stop() override;
    void setRate(double rate) override;

private:
    class Worker;
    enum class Event { Started, Finished, Failed };
    void takeVoices(const QList<SpeechVoice> &voices);
    void onEvent(quint64 utterance, Event event, const QString &reason);

    // Not a member: a thread still listing voices when the engine goes is left to run out.
    QThread *m_thread = new QThread;
    Worker *m_worker; // lives on m_thread
    bool m_listed = false;
    QList<SpeechVoice> m_voices; // Bengali and Arabic ones only
    quint64 m_utterance = 0; // counts say() and stop(): the reports of older utterances are dropped
};
