/*
 * Gives each test its own directory tree and the means to inspect it from outside the app.
 * TestHome redirects the data and config paths, then drops cached handles so that later opens land
 * in the new tree. LogCapture diverts the app's log into a static buffer shared with its message
 * handler. The database helpers use a short-lived connection of their own for each call.
 */
#include "test_support.h"

#include "catalogue/methods.h"
#include "catalogue/search_index.h"
#include "storage/file_util.h"
#include "storage/reading_log.h"
#include "storage/repo.h"
#include "storage/user_pref.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <stdexcept>

TestHome::TestHome()
{
    // Both names are part of the AppDataLocation path, so they must be set before paths are asked
    // for; names a test has already set are kept.
    if (QCoreApplication::applicationName().isEmpty() || QCoreApplication::organizationName().isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    Repo::closeAll();
    UserPref::resetForTesting();
    FileUtil::setAssetDirForTesting(QStringLiteral(VELMORA_FIXTURE_DIR));
    FileUtil::setRowCarrier(&Methods::carryOverRows);
}

TestHome::~TestHome()
{
    // A start leaves the index preparation running detached; it ends before its files go.
    const QDeadlineTimer deadline(60'000);
    // qWait keeps the event loop turning, so work that reports back through it can finish. After
    // 60 seconds the teardown goes on regardless.
    while ((SearchIndex::isPreparing() || ReadingLog::instance()->isBusy()) && !deadline.hasExpired())
        QTest::qWait(10);
    ReadingLog::instance()->resetForTesting();
    // Handles are closed here because m_dir, a member, deletes the tree right after this body.
    Repo::closeAll();
    UserPref::resetForTesting();
}

QString TestHome::databasesDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases");
}

QString TestHome::contentPath() const { return databasesDir() + QStringLiteral("/ruvo.db"); }

QString TestHome::prefsPath() const { return UserPref::storePath(); }

namespace {
// The handler is a plain function without an object, so its state is static; the mutex is there
// because messages can come from any thread.
QMutex s_logMutex;
QString s_log;
QtMessageHandler s_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrncmp(context.category, "velmora.", 8) == 0) {
        const QMutexLocker lock(&s_logMutex);
        s_log += message + u'\n';
        return;
    }
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}
} // namespace

// One capture may live at a time: a second would clear the log and save captureLog as its own
// previous handler, which would then call itself.
LogCapture::LogCapture(Lines lines)
{
    const QMutexLocker lock(&s_logMutex);
    s_log.clear();
    s_previousHandler = qInstallMessageHandler(captureLog);
    if (lines == Lines::WithDebug)
        QLoggingCategory::setFilterRules(u"velmora.*.debug=true"_qs);
}

LogCapture::~LogCapture()
{
    // Empty rules drop whatever was set through setFilterRules, in either mode.
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(s_previousHandler);
    // Show what was captured, so a failing test still has its log.
    const QMutexLocker lock(&s_logMutex);
    fputs(s_log.toLocal8Bit().constData(), stdout);
}

QString LogCapture::text()
{
    const QMutexLocker lock(&s_logMutex);
    return s_log;
}

void copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy refuses to overwrite, so an old target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
    // The copy inherits the source's permissions; a read-only fixture would otherwise give a
    // database that cannot be written.
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
// The inner lambda ends the lives of db and q before removeDatabase(), which needs the connection
// to be out of use. The callback must return a value that does not depend on the query, as it is
// passed on afterwards. Calls must not be nested, since they share one connection name.
template <typename F> auto withDb(const QString &dbPath, F f)
{
    const QString name = QStringLiteral("test-direct");
    auto result = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        return f(q);
    }();
    QSqlDatabase::removeDatabase(name);
    return result;
}
} // namespace

void execOn(const QString &dbPath, const QString &statement)
{
    withDb(dbPath, [&](QSqlQuery &q) {
        if (!q.exec(statement))
            throw std::runtime_error(q.lastError().text().toStdString());
        // withDb() stores the callback's result, so it cannot be void.
        return 0;
    });
}

QVariant scalarOn(const QString &dbPath, const QString &statement)
{
    return withDb(dbPath, [&](QSqlQuery &q) {
        if (!q.exec(statement))
            throw std::runtime_error(q.lastError().text().toStdString());
        // No row gives an invalid QVariant; a failing statement throws instead.
        return q.next() ? q.value(0) : QVariant();
    });
}

QList<qint64> fixturePosts(int count)
{
    QList<qint64> ids;
    // A count of 3 reads offsets 0, 1 and 2. Past the last post there is no row, and the id
    // becomes 0.
    for (int i = 0; i < count; ++i)
        ids.append(scalarOn(QStringLiteral(VELMORA_FIXTURE_DB),
            QStringLiteral("SELECT ID FROM posts ORDER BY ID LIMIT 1 OFFSET %1").arg(i))
                       .toLongLong());
    return ids;
}
