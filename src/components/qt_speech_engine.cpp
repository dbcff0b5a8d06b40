#include "components/qt_speech_engine.h"

#include <algorithm>

QtSpeechEngine::QtSpeechEngine(const QString &engineName, QObject *parent)
    : SpeechEngine(parent),
      m_speech(engineName.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(engineName))
{
    connect(m_speech.get(), &QTextToSpeech::stateChanged, this, &QtSpeechEngine::onState);
    if (m_speech->state() != QTextToSpeech::Error)
        collectVoices();
}

QtSpeechEngine::~QtSpeechEngine()
{
    if (m_speaking || m_waiting)
        m_speech->stop();
}

bool QtSpeechEngine::hasEngine() { return !QTextToSpeech::availableEngines().isEmpty(); }

// Qt 6.4 lists the voices of the current locale only: each Bengali and Arabic locale in turn.
void QtSpeechEngine::collectVoices()
{
    const QLocale before = m_speech->locale();
    for (const QLocale &locale : m_speech->availableLocales()) {
        if (locale.language() != QLocale::Bengali && locale.language() != QLocale::Arabic)
            continue;
        m_speech->setLocale(locale);
        for (const QVoice &voice : m_speech->availableVoices()) {
            const QString id = locale.name() + u'/' + voice.name();
            if (m_choices.contains(id))
                continue;
            m_choices.insert(id, {locale, voice});
            m_voices.append({id, voice.name(), locale});
        }
    }
    m_speech->setLocale(before);
    // A language's plain voice ("Bengali") before its variants ("Bengali+Adam").
    std::stable_sort(m_voices.begin(), m_voices.end(), [](const SpeechVoice &a, const SpeechVoice &b) {
        if (a.locale.name() != b.locale.name())
            return a.locale.name() < b.locale.name();
        return a.name.size() < b.name.size() || (a.name.size() == b.name.size() && a.name < b.name);
    });
}

void QtSpeechEngine::say(const QString &text, const QString &voiceId)
{
    stop();
    if (voiceId != m_voiceId) {
        const auto choice = m_choices.constFind(voiceId);
        if (choice != m_choices.cend()) {
            m_speech->setLocale(choice->locale);
            m_speech->setVoice(choice->voice);
            m_voiceId = voiceId;
        }
    }
    m_waiting = true;
    m_speech->say(text);
}

void QtSpeechEngine::stop()
{
    const bool busy = m_waiting || m_speaking;
    m_waiting = m_speaking = false;
    if (busy)
        m_speech->stop();
}

void QtSpeechEngine::setRate(double rate) { m_speech->setRate(std::clamp(rate, -1.0, 1.0)); }

void QtSpeechEngine::onState(QTextToSpeech::State state)
{
    if (state == QTextToSpeech::Speaking && m_waiting) {
        m_waiting = false;
        m_speaking = true;
        Q_EMIT started();
    } else if (state == QTextToSpeech::Ready && m_speaking) {
        m_speaking = false;
        Q_EMIT finished();
    } else if (state == QTextToSpeech::Error && (m_waiting || m_speaking)) {
        m_waiting = m_speaking = false;
        Q_EMIT failed(m_speech->errorString());
    }
}
