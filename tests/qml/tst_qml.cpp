// Qt Quick Test runner for the interface: offscreen, Material style, the reader's fonts, a
// throw-away home directory and the generated test fixture as the content database.
#include "components/tinted_image_provider.h"
#include "provider/fonts.h"
#include "shell/image_cache.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// Every QML file of the module as the URL it is loaded from ("qrc:/Velmora/…").
QStringList moduleQmlFiles()
{
    const QDir source(QStringLiteral(VELMORA_QML_SOURCE_DIR));
    QStringList urls;
    QDirIterator it(source.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        urls.append(QStringLiteral("qrc:/Velmora/") + source.relativeFilePath(it.next()));
    urls.sort();
    return urls;
}

QCoro::Task<void> writeBool(QString key, bool value)
{
    PrefStore *store = co_await UserPref::prefs();
    co_await store->setBool(key, value);
}
} // namespace

// Writes preferences the way the settings screen does, before the theme provider rereads
// them (`testPreferences` in the tests).
class TestPreferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void setBool(const QString &key, bool value) { await(writeBool(key, value)); }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // Preferences, databases and the image cache all live under a fresh home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/cache")));
        QStandardPaths::setTestModeEnabled(true);
        m_testHome = std::make_unique<TestHome>();
        QQuickStyle::setStyle(QStringLiteral("Material"));
        Fonts::registerAll();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(VELMORA_QML_IMPORT_DIR));
        ImageCacheFactory::install(engine);
        TintedImageProvider::install(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("moduleQmlFiles"), moduleQmlFiles());
        engine->rootContext()->setContextProperty(QStringLiteral("testPreferences"), &m_preferences);
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<TestHome> m_testHome;
    TestPreferences m_preferences;
};

QUICK_TEST_MAIN_WITH_SETUP(qml, Setup)

#include "tst_qml.moc"
