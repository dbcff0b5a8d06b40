// Qt Quick Test runner for the interface: offscreen, Material style, the reader's fonts, a
// throw-away home directory and the generated test fixture as the content database. What the
// tests take from C++ is the singleton TestSupport of the module VelmoraTest.
#include "components/tinted_image_provider.h"
#include "provider/fonts.h"
#include "shell/image_cache.h"
#include "test_support.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraTestPlugin)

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
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<TestHome> m_testHome;
};

QUICK_TEST_MAIN_WITH_SETUP(qml, Setup)

#include "tst_qml.moc"
