#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

// A voice an engine offers. `id` names it across runs (the preference stores it).
struct SpeechVoice {
    QString id;
    QString name;
    QLocale locale = QLocale::c();

    [[nodiscard]] bool isBengali() const;
    [[nodiscard]] bool isArabic() const;

    friend bool operator==(const SpeechVoice &, const SpeechVoice &) = default;
};

// What reading aloud needs of a speech engine: one utterance at a time, with a signal when it
// starts and when it has been spoken to its end. The real engine is QtSpeechEngine; tests put
// a fake in its place.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether voices() is known yet: an engine may list its voices a while after it is made.
    [[nodiscard]] virtual bool voicesListed() const { return true; }
    [[nodiscard]] virtual QList<SpeechVoice> voices() const = 0;
    // Speaks `text` with the voice of that id (the engine's default when it has none), after
    // stopping what it says. started() and then finished() follow, or failed().
    virtual void say(const QString &text, const QString &voiceId) = 0;
    // Ends the utterance without a finished() for it.
    virtual void stop() = 0;
    // -1 (slowest) to 1 (fastest), 0 the voice's own pace; for the next utterance on.
    virtual void setRate(double rate) = 0;

Q_SIGNALS:
    void voicesChanged();
    void started();
    void finished();
    // The engine could not speak; `reason` is its own text, for the log.
    void failed(const QString &reason);
};
