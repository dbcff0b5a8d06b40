/*
 * Backs the QML tests with static methods, so whatever must last between calls is kept in this
 * source: one API server process and one fake speech engine. The speech calls form a cycle:
 * useFakeVoices() resets the engine and can hand it to a ReadAloud, say() records what is
 * requested, and finishSpeaking() plays the end of an utterance. The remaining methods mostly turn
 * plain QML values into records, files or key events.
 */
#include "test_support_qml.h"

#include "api_server_process.h"

#include "storage/pref_store.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

namespace {
// The key is taken by value so that the coroutine's frame owns it across both co_await points.
QCoro::Task<void> writeBool(QString key, bool value)
{
    PrefStore *store = co_await UserPref::prefs();
    co_await store->setBool(key, value);
}
std::unique_ptr<ApiServerProcess> s_apiServer;
} // namespace

QStringList TestSupport::moduleQmlFiles()
{
    const QDir source(QStringLiteral(VELMORA_QML_SOURCE_DIR));
    QStringList urls;
    QDirIterator it(source.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        urls.append(QStringLiteral("qrc:/Velmora/") + source.relativeFilePath(it.next()));
    // The iterator promises no order, so sorting keeps the list the same from run to run.
    urls.sort();
    return urls;
}

void TestSupport::setBool(const QString &key, bool value) { await(writeBool(key, value)); }

Post TestSupport::post(const QVariantMap &fields) { return changedPost(Post(), fields); }

Post TestSupport::changedPost(const Post &base, const QVariantMap &changes)
{
    Post post = base;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString &field = it.key();
        if (field == u"postTitle")
            post.postTitle = it.value().toString();
        else if (field == u"postContent")
            post.postContent = it.value().toString();
        else if (field == u"thumbnailUrl")
            post.thumbnailUrl = it.value().toString();
        else if (field == u"originalContentLink")
            post.originalContentLink = it.value().toString();
        else if (field == u"author") {
            // Both names are replaced together: a map with only displayName leaves userNicename
            // empty, not as it was in base.
            const QVariantMap author = it.value().toMap();
            post.author.displayName = author.value(QStringLiteral("displayName")).toString();
            post.author.userNicename = author.value(QStringLiteral("userNicename")).toString();
        } else
            qFatal("TestSupport::changedPost: no field %s", qPrintable(field));
    }
    return post;
}

HtmlBlock TestSupport::htmlBlock(int kind, const QString &text) { return HtmlBlock{HtmlBlock::Kind(kind), text}; }

QString TestSupport::homePath() { return QDir::homePath(); }

bool TestSupport::writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // write() counts bytes, so the UTF-8 size is compared: a Bengali letter is one QChar but three
    // bytes.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString TestSupport::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TestSupport::makeFolder(const QString &path) { return QDir().mkpath(path); }

QStringList TestSupport::entriesOf(const QString &folder)
{
    // System adds broken symbolic links and special files, which the listing would otherwise leave
    // out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QVariant TestSupport::pdfText(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // The dash sends the text to standard output. A conversion that prints nothing gives an empty
    // string, distinct from the null for a missing tool.
    process.start(tool, {path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

QUrl TestSupport::fileUrl(const QString &path) { return QUrl::fromLocalFile(path); }

QVariantList TestSupport::htmlBlocks(const QString &html)
{
    QVariantList blocks;
    for (const HtmlBlock &block : HtmlBlocks::split(html))
        blocks.append(QVariant::fromValue(block));
    return blocks;
}

void TestSupport::typeText(QQuickItem *item, const QString &text)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return;
    // The window passes key events to the item with active focus, so the target must have it
    // first; `item` only selects the window.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &release);
    }
}

bool TestSupport::startApiServer(const QStringList &options)
{
    stopApiServer();
    s_apiServer = std::make_unique<ApiServerProcess>(QStringLiteral(VELMORA_FIXTURE_DB), options);
    if (!s_apiServer->isRunning())
        return false;
    // Set only once the server runs; after a failed start the variable stays unset, as
    // stopApiServer() left it.
    qputenv("VELMORA_API_BASE_URL", s_apiServer->baseUrl().toUtf8());
    return true;
}

void TestSupport::stopApiServer()
{
    qunsetenv("VELMORA_API_BASE_URL");
    s_apiServer.reset();
}

namespace {
// say() reports the start at once, and the utterance then lasts until finishSpeaking(), stop() or
// a reset by useFakeVoices(). Of these only finishSpeaking() emits finished().
class FakeSpeech : public SpeechEngine {
public:
    QList<SpeechVoice> offered;
    QStringList said;
    bool speaking = false;

    [[nodiscard]] QList<SpeechVoice> voices() const override { return offered; }
    void say(const QString &text, const QString &) override
    {
        said.append(text);
        speaking = true;
        Q_EMIT started();
    }
    void stop() override { speaking = false; }
    void setRate(double) override { }
};

FakeSpeech &fakeSpeech()
{
    static FakeSpeech engine;
    return engine;
}
} // namespace

void TestSupport::useFakeSpeech(ReadAloud *readAloud, bool withVoice)
{
    useFakeVoices(readAloud, withVoice ? QStringList{u"Bengali"_qs} : QStringList());
}

void TestSupport::useFakeVoices(ReadAloud *readAloud, const QStringList &names)
{
    FakeSpeech &engine = fakeSpeech();
    engine.said.clear();
    engine.speaking = false;
    engine.offered.clear();
    for (const QString &name : names)
        engine.offered.append({u"bn_BD/"_qs + name, name, QLocale(QLocale::Bengali, QLocale::Bangladesh)});
    // Emitted once the list is complete, so that a listener calling voices() reads the new one. A
    // null readAloud skips only the attaching, which lets a test change the voices of an engine
    // already in use.
    Q_EMIT engine.voicesChanged();
    if (readAloud != nullptr)
        readAloud->setEngine(&engine);
}

QStringList TestSupport::spokenTexts() { return fakeSpeech().said; }

bool TestSupport::speaking() { return fakeSpeech().speaking; }

void TestSupport::finishSpeaking()
{
    FakeSpeech &engine = fakeSpeech();
    if (!engine.speaking)
        return;
    // Cleared before the signal, because a directly connected slot may call say() for the next
    // text; clearing afterwards would mark that new utterance as ended.
    engine.speaking = false;
    Q_EMIT engine.finished();
}
