/*
 * Speaks a body's text through a speech engine, one utterance at a time. startAt() cuts the text
 * into m_utterances, moveTo() makes one of them current and speakCurrent() hands it to the engine,
 * whose finished signal brings the next moveTo() until finish(). A start asked for before the
 * engine has listed its voices waits in m_pendingStart until takeVoices() runs it. The engine may
 * be shared by several reading states, so each one checks its own state before acting on the
 * engine's signals.
 */
#include "components/read_aloud.h"

#include "base/detach.h"
#include "base/log.h"
#include "components/qt_speech_engine.h"
#include "storage/user_pref.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Every reading state of the run: a voice chosen in one (the settings) is the voice of all.
QSet<ReadAloud *> &instances()
{
    static QSet<ReadAloud *> all;
    return all;
}

// Takes the id by value: the coroutine outlives the call that started it, and a reference could
// dangle once it suspends.
QCoro::Task<void> storeVoice(QString id)
{
    PrefStore *prefs = co_await UserPref::prefs();
    co_await prefs->setString(UserPref::READ_ALOUD_VOICE, id);
}
} // namespace

ReadAloud::ReadAloud(QObject *parent) : QObject(parent) { instances().insert(this); }

ReadAloud::~ReadAloud()
{
    // setVoiceId() walks this set and calls into each entry, so a destroyed reader must not stay
    // in it.
    instances().remove(this);
    // An idle reader leaves the engine alone, as another one may be speaking through it.
    if (m_engine && active())
        m_engine->stop();
}

void ReadAloud::componentComplete() { ensureEngine(); }

void ReadAloud::ensureEngine()
{
    if (m_engine)
        return;
    setEngine(QtSpeechEngine::shared());
}

void ReadAloud::setEngine(SpeechEngine *engine)
{
    if (m_engine)
        m_engine->disconnect(this);
    m_engine = engine;
    connect(m_engine, &SpeechEngine::finished, this, &ReadAloud::onFinished);
    connect(m_engine, &SpeechEngine::failed, this, &ReadAloud::onFailed);
    connect(m_engine, &SpeechEngine::voicesChanged, this, &ReadAloud::takeVoices);
    // The engine may have listed its voices before this connection was made, in which case no
    // signal would follow.
    takeVoices();
    detach(loadChosenVoice(), QStringLiteral("reading the chosen voice"));
}

void ReadAloud::takeVoices()
{
    m_voices.clear();
    m_arabicVoiceId.clear();
    for (const SpeechVoice &voice : m_engine->voices()) {
        if (voice.isBengali())
            m_voices.append(voice);
        else if (voice.isArabic() && m_arabicVoiceId.isEmpty())
            m_arabicVoiceId = voice.id;
    }
    Q_EMIT voicesChanged();
    // Keeps the current voice if the new list still has it, else falls back to the first Bengali
    // one.
    chooseVoice(m_voiceId);
    // Until the engine has listed its voices, an empty list does not mean that none is installed:
    // no message yet, and a waiting start goes on waiting.
    if (!m_engine->voicesListed())
        return;
    setMessage(hasVoice() ? QString() : noVoiceMessage());
    // Cleared before the call because startAt() can return early, with no voice for instance, and
    // the old request would then run again at the next change of voices.
    if (m_pendingStart >= 0)
        startAt(int(std::exchange(m_pendingStart, -1)));
}

QCoro::Task<void> ReadAloud::loadChosenVoice()
{
    // The reader may be destroyed while the preference is being read.
    const QPointer<ReadAloud> self(this);
    const std::optional<QString> stored = co_await UserPref::readAloudVoice();
    if (self && stored)
        chooseVoice(*stored);
}

// The voice of that id when it is a Bengali one, else the first Bengali voice (or none).
void ReadAloud::chooseVoice(const QString &id)
{
    const auto known
        = std::find_if(m_voices.cbegin(), m_voices.cend(), [&](const SpeechVoice &v) { return v.id == id; });
    const QString chosen = known != m_voices.cend() ? id : (m_voices.isEmpty() ? QString() : m_voices.first().id);
    if (chosen == m_voiceId)
        return;
    m_voiceId = chosen;
    Q_EMIT voiceIdChanged();
}

void ReadAloud::setVoiceId(const QString &id)
{
    // An unknown id must stop here: chooseVoice() would answer it with the first voice, and the id
    // would still be stored.
    const bool known
        = std::any_of(m_voices.cbegin(), m_voices.cend(), [&](const SpeechVoice &v) { return v.id == id; });
    if (!known)
        return;
    for (ReadAloud *reader : instances())
        reader->chooseVoice(id);
    detach(storeVoice(id), QStringLiteral("storing the chosen voice"));
}

QVariantList ReadAloud::voices() const
{
    QVariantList out;
    for (const SpeechVoice &voice : m_voices) {
        // A name two locales share ("Bengali" of bn_BD and of bn_IN) is told apart by its locale.
        const bool shared = std::count_if(m_voices.cbegin(), m_voices.cend(), [&](const SpeechVoice &v) {
            return v.name == voice.name;
        }) > 1;
        // The count includes the voice itself, hence more than 1. "Bengali" found in two locales
        // becomes "Bengali (bn_BD)"; a name of its own stays bare.
        const QString label = shared ? voice.name + u" ("_qs + voice.locale.name() + u')' : voice.name;
        out.append(QVariantMap{
            {QStringLiteral("id"), voice.id}, {QStringLiteral("name"), voice.name}, {QStringLiteral("label"), label}});
    }
    return out;
}

// The clamp keeps zero and negative rates away from the logarithm and the result within -1 to 1:
// 1.5 gives about 0.58, and 3 counts as 2 and gives 1.
double ReadAloud::engineRate(double rate) { return std::log2(std::clamp(rate, minRate, maxRate)); }

QString ReadAloud::noVoiceMessage()
{
    return tr("কোনো বাংলা কণ্ঠ পাওয়া যায়নি। পড়ে শোনানোর জন্য speech-dispatcher-espeak-ng প্যাকেজটি "
              "ইনস্টল করুন: এটি espeak-ng-এর বাংলা কণ্ঠ (bn) আনে।");
}

void ReadAloud::setRate(double rate)
{
    rate = std::clamp(rate, minRate, maxRate);
    if (rate == m_rate)
        return;
    // The engine is not told here: speakCurrent() passes the rate along with each sentence.
    m_rate = rate;
    Q_EMIT rateChanged();
}

void ReadAloud::setBody(BodyTextState *body)
{
    if (body == m_body)
        return;
    if (m_body)
        m_body->disconnect(this);
    // Stops while the old body is still set, since the current utterance's range would mean
    // nothing in the new body's text.
    stop();
    m_body = body;
    m_text.clear();
    setReached(-1);
    if (m_body)
        connect(m_body, &BodyTextState::readyChanged, this, &ReadAloud::onBodyReady);
    Q_EMIT bodyChanged();
}

// A body laid out again has the same text: only a text of another item ends the reading.
void ReadAloud::onBodyReady()
{
    if (!m_body->ready() || m_body->text().text() == m_text)
        return;
    stop();
    m_text.clear();
    setReached(-1);
}

int ReadAloud::sentenceStart() const { return m_current < 0 ? -1 : int(m_utterances.at(m_current).range.start); }

int ReadAloud::sentenceEnd() const { return m_current < 0 ? -1 : int(m_utterances.at(m_current).range.end); }

int ReadAloud::sentenceBlock() const
{
    return m_current < 0 || !m_body ? -1 : int(m_body->text().blockAt(m_utterances.at(m_current).range.start));
}

QVariantMap ReadAloud::sentenceIn(int block) const
{
    if (m_current < 0 || !m_body)
        return {};
    const TextRange part = m_body->text().rangeIn(block, m_utterances.at(m_current).range);
    if (part.isEmpty())
        return {};
    return {{QStringLiteral("start"), int(part.start)}, {QStringLiteral("end"), int(part.end)}};
}

void ReadAloud::read(int topBlock)
{
    if (!m_body)
        return;
    if (m_body->hasSelection())
        startAt(m_body->selectionStart());
    else
        startAt(int(m_body->text().blockRange(topBlock).start));
}

QList<ReadAloud::Utterance> ReadAloud::utterancesFrom(qsizetype position) const
{
    const BodyText &text = m_body->text();
    QList<Utterance> out;
    for (Sentence sentence : SentenceSplit::split(text)) {
        // With position 25, a sentence over 0 to 20 is dropped and one over 21 to 40 is kept.
        if (sentence.range.end <= position || (sentence.arabic && m_arabicVoiceId.isEmpty()))
            continue;
        // The range itself is cut, so the highlight and the place reached begin at that word too.
        // The minimum keeps the start from landing after the position.
        if (sentence.range.start < position) // reading starts at the word there
            sentence.range.start = std::min(text.wordAt(position).start, position);
        QString spoken = SentenceSplit::spokenText(text, sentence);
        if (!spoken.isEmpty())
            out.append({sentence.range, std::move(spoken), sentence.arabic});
    }
    return out;
}

void ReadAloud::startAt(int position)
{
    ensureEngine();
    if (!m_body || !m_body->ready())
        return;
    // A later request replaces the one waiting, and stop() cancels it.
    if (!m_engine->voicesListed()) { // starts when they are
        m_pendingStart = position;
        return;
    }
    if (!hasVoice()) {
        setMessage(noVoiceMessage());
        return;
    }
    // Resets m_current before the list it indexes is replaced. It also lets moveTo(0) signal a new
    // sentence even if index 0 was already current.
    stop();
    m_text = m_body->text().text();
    // A negative position reads from the start; one at or past the end leaves no utterances, and
    // the reader stays stopped.
    m_utterances = utterancesFrom(std::clamp<qsizetype>(position, 0, m_body->length()));
    if (m_utterances.isEmpty())
        return;
    setMessage({});
    // Set before moveTo(), which speaks only while playing.
    setState(State::Playing);
    moveTo(0);
}

// Needs a valid m_current: moveTo() has just set it, and pause() leaves it in place for resume().
void ReadAloud::speakCurrent()
{
    const Utterance &utterance = m_utterances.at(m_current);
    m_engine->setRate(engineRate(m_rate)); // the engine may be another reading state's too
    m_engine->say(utterance.text, utterance.arabic ? m_arabicVoiceId : m_voiceId);
}

// Makes the sentence at `index` the current one, spoken at once while playing.
void ReadAloud::moveTo(qsizetype index)
{
    m_engine->stop();
    if (index >= m_utterances.size()) {
        finish();
        return;
    }
    // Previous on the first sentence asks for -1 and so says that sentence again.
    setCurrent(std::max<qsizetype>(index, 0));
    setReached(m_utterances.at(m_current).range.start);
    // While paused only the current sentence and the place reached move; resume() speaks it.
    if (m_state == State::Playing)
        speakCurrent();
}

void ReadAloud::finish()
{
    setCurrent(-1);
    setState(State::Stopped);
    setReached(m_body ? m_body->length() : -1);
    // Sent last, so that listeners find the reader stopped and the place reached at the body's
    // end.
    Q_EMIT endReached();
}

void ReadAloud::onFinished()
{
    // Stopped and paused readers hear the shared engine as well and must not move on.
    if (m_state == State::Playing)
        moveTo(m_current + 1);
}

void ReadAloud::onFailed(const QString &reason)
{
    logFailure(lcPage(), reason, u"reading aloud");
    // The failure is logged in any case, but an idle reader shows no message for it.
    if (!active())
        return;
    setCurrent(-1);
    setState(State::Stopped);
    setMessage(tr("পড়ে শোনানো গেল না: কণ্ঠ চালু হয়নি।"));
}

void ReadAloud::pause()
{
    if (m_state != State::Playing)
        return;
    m_engine->stop();
    setState(State::Paused);
}

void ReadAloud::resume()
{
    if (m_state != State::Paused)
        return;
    setState(State::Playing);
    speakCurrent();
}

void ReadAloud::togglePause()
{
    if (m_state == State::Playing)
        pause();
    else
        resume();
}

void ReadAloud::next()
{
    if (active())
        moveTo(m_current + 1);
}

void ReadAloud::previous()
{
    if (active())
        moveTo(m_current - 1);
}

void ReadAloud::stop()
{
    // Comes before the check for activity: a waiting start exists while the state is still Stopped
    // and would otherwise begin once the voices arrive.
    m_pendingStart = -1;
    if (!active())
        return;
    m_engine->stop();
    setCurrent(-1);
    setState(State::Stopped);
}

void ReadAloud::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void ReadAloud::setCurrent(qsizetype index)
{
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT sentenceChanged();
}

void ReadAloud::setReached(qsizetype position)
{
    if (position == m_reached)
        return;
    m_reached = position;
    Q_EMIT reachedPositionChanged();
}

void ReadAloud::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}
