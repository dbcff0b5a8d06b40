#include "components/qt_speech_engine.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTextToSpeech>
#include <QVoice>
#include <algorithm>
#include <memory>

// The QTextToSpeech and everything that touches it, on the engine's thread.
class QtSpeechEngine::Worker : public QObject {
public:
    explicit Worker(QtSpeechEngine *owner) : m_owner(owner) { }

    void open(const QString &engineName)
    {
        m_speech
            = engineName.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(engineName);
        connect(m_speech.get(), &QTextToSpeech::stateChanged, this, &Worker::onState);
        const QList<SpeechVoice> voices
            = m_speech->state() == QTextToSpeech::Error ? QList<SpeechVoice>() : collectVoices();
        QMetaObject::invokeMethod(qApp, [owner = m_owner, voices] {
            if (owner)
                owner->takeVoices(voices);
        });
    }

    void say(quint64 utterance, const QString &text, const QString &voiceId)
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
        m_utterance = utterance;
        m_speaking = false;
        m_speech->say(text);
    }

    void stop()
    {
        if (m_utterance == 0)
            return;
        m_utterance = 0;
        // What was speaking still turns Ready: that change is the stopped utterance's.
        m_awaitingCancel = m_speech->state() == QTextToSpeech::Speaking || m_speech->state() == QTextToSpeech::Paused;
        m_speech->stop();
    }

    void setRate(double rate) { m_speech->setRate(rate); }

private:
    struct Choice {
        QLocale locale;
        QVoice voice;
    };

    // Qt 6.4 lists the voices of the current locale only: each Bengali and Arabic locale in turn.
    QList<SpeechVoice> collectVoices()
    {
        QList<SpeechVoice> voices;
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
                voices.append({id, voice.name(), locale});
            }
        }
        m_speech->setLocale(before);
        // A language's plain voice ("Bengali") before its variants ("Bengali+Adam").
        std::stable_sort(voices.begin(), voices.end(), [](const SpeechVoice &a, const SpeechVoice &b) {
            if (a.locale.name() != b.locale.name())
                return a.locale.name() < b.locale.name();
            return a.name.size() < b.name.size() || (a.name.size() == b.name.size() && a.name < b.name);
        });
        return voices;
    }

    void onState(QTextToSpeech::State state)
    {
        if (m_awaitingCancel) {
            m_awaitingCancel = state != QTextToSpeech::Ready;
            return;
        }
        if (m_utterance == 0)
            return;
        if (state == QTextToSpeech::Speaking && !m_speaking) {
            m_speaking = true;
            post(Event::Started);
        } else if (state == QTextToSpeech::Ready && m_speaking) {
            m_speaking = false;
            post(Event::Finished);
            m_utterance = 0;
        } else if (state == QTextToSpeech::Error) {
            post(Event::Failed, m_speech->errorString());
            m_utterance = 0;
        }
    }

    void post(Event event, const QString &reason = {})
    {
        QMetaObject::invokeMethod(qApp, [owner = m_owner, utterance = m_utterance, event, reason] {
            if (owner)
                owner->onEvent(utterance, event, reason);
        });
    }

    // Checked on the owner's thread: the engine may be gone before the worker (see the
    // destructor).
    QPointer<QtSpeechEngine> m_owner;
    std::unique_ptr<QTextToSpeech> m_speech;
    QHash<QString, Choice> m_choices;
    QString m_voiceId; // of the voice set last
    quint64 m_utterance = 0; // being said, 0 when none
    bool m_speaking = false;
    bool m_awaitingCancel = false;
};

QtSpeechEngine::QtSpeechEngine(const QString &engineName, QObject *parent)
    : SpeechEngine(parent), m_worker(new Worker(this))
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, engineName] { worker->open(engineName); });
}

QtSpeechEngine::~QtSpeechEngine()
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] {
        worker->stop();
        delete worker;
    });
    m_thread->quit();
    // Making the QTextToSpeech lists every voice of speech-dispatcher and cannot be cut short
    // (about a second; minutes under the address sanitizer): a quit meanwhile does not wait for
    // it, and the thread, once done, is left to the process's end.
    if (m_thread->wait(QDeadlineTimer(1000)))
        delete m_thread;
}

QtSpeechEngine *QtSpeechEngine::shared()
{
    static QtSpeechEngine *engine = new QtSpeechEngine({}, QCoreApplication::instance());
    return engine;
}

void QtSpeechEngine::takeVoices(const QList<SpeechVoice> &voices)
{
    m_voices = voices;
    m_listed = true;
    Q_EMIT voicesChanged();
}

void QtSpeechEngine::say(const QString &text, const QString &voiceId)
{
    const quint64 utterance = ++m_utterance;
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, utterance, text, voiceId] { worker->say(utterance, text, voiceId); });
}

void QtSpeechEngine::stop()
{
    ++m_utterance; // what the stopped one still reports is of no utterance asked for
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->stop(); });
}

void QtSpeechEngine::setRate(double rate)
{
    rate = std::clamp(rate, -1.0, 1.0);
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, rate] { worker->setRate(rate); });
}

void QtSpeechEngine::onEvent(quint64 utterance, Event event, const QString &reason)
{
    if (utterance != m_utterance)
        return;
    switch (event) {
    case Event::Started:
        Q_EMIT started();
        break;
    case Event::Finished:
        Q_EMIT finished();
        break;
    case Event::Failed:
        Q_EMIT failed(reason);
        break;
    }
}
