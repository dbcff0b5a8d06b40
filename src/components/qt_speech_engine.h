#pragma once

#include "components/speech_engine.h"

#include <QHash>
#include <QTextToSpeech>
#include <QVoice>
#include <memory>

// The speech engine of the platform through Qt TextToSpeech: on Linux the speech-dispatcher
// plugin, whose espeak-ng module brings the Bengali voice "bn" (and an Arabic one).
//
// Qt 6.4 reports an utterance's end only as the change of state back to Ready. So an utterance
// counts as started when the state turns Speaking after say(), and as finished when it then
// turns Ready; a Ready that follows stop() (speech-dispatcher sends it a moment later) belongs
// to the utterance stopped and is not passed on.
class QtSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    // The platform's default engine, or the one named ("speechd", "flite").
    explicit QtSpeechEngine(const QString &engineName = {}, QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    // Whether Qt found an engine plugin at all.
    [[nodiscard]] static bool hasEngine();

    [[nodiscard]] QList<SpeechVoice> voices() const override { return m_voices; }
    void say(const QString &text, const QString &voiceId) override;
    void stop() override;
    void setRate(double rate) override;

private:
    struct Choice {
        QLocale locale;
        QVoice voice;
    };
    void collectVoices();
    void onState(QTextToSpeech::State state);

    std::unique_ptr<QTextToSpeech> m_speech;
    QList<SpeechVoice> m_voices; // Bengali and Arabic ones only
    QHash<QString, Choice> m_choices;
    QString m_voiceId; // of the voice set last
    bool m_waiting = false; // say() was called and its Speaking has not come yet
    bool m_speaking = false; // the current utterance is being spoken
};
