/*
 * Sets up what a drawn scene needs in three steps: the platform, then the style, fonts and
 * appearance, then the caller's engine.
 */
#include "app_scene.h"

#include "components/tinted_image_provider.h"
#include "provider/fonts.h"
#include "provider/theme_provider.h"
#include "shell/image_cache.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QTest>

void AppScene::useOffscreenByDefault()
{
    // A variable set to an empty string counts as unset here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool AppScene::prepare(Fonts fonts, int timeoutMs)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (fonts == Fonts::All)
        ::Fonts::registerAll();
    // qWaitFor keeps processing events, so loading that depends on the event loop can finish
    // meanwhile.
    return QTest::qWaitFor([] { return ThemeProvider::instance()->isLoaded(); }, timeoutMs);
}

void AppScene::setUpEngine(QQmlEngine &engine)
{
    // The module lives at qrc:/Velmora/, which Qt 6.4 does not search by default.
    engine.addImportPath(QStringLiteral("qrc:/"));
    ImageCacheFactory::install(&engine);
    TintedImageProvider::install(&engine);
}
