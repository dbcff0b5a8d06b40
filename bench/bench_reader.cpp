// Opening the longest item of the shipped content database in the reader until its body is
// drawn, against drawing the same HTML in one plain rich-text item, in the same window and run.
#include "await.h"
#include "bench_util.h"
#include "catalogue/methods_db.h"
#include "components/tinted_image_provider.h"
#include "provider/fonts.h"
#include "provider/theme_provider.h"
#include "shell/image_cache.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
QCoro::Task<qint64> longestItemId()
{
    Database *db = co_await Repo::dbMain();
    auto query = [](QSqlDatabase &sql) {
        const auto row
            = Sql::selectOne(sql, QStringLiteral("SELECT ID FROM posts ORDER BY length(post_content) DESC LIMIT 1"));
        return row ? row->value(QStringLiteral("ID")).toLongLong() : qint64(0);
    };
    const qint64 id = co_await db->run(std::move(query));
    co_return id;
}

// Creates the item in the window and waits for the frame that shows it.
void drawOnce(QQuickWindow &window, QQmlComponent &component, const QVariantMap &properties)
{
    bool swapped = false;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; }, Qt::SingleShotConnection);
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item)
        qFatal("%s", qPrintable(component.errorString()));
    item->setParentItem(window.contentItem());
    window.update();
    if (!QTest::qWaitFor([&] { return swapped; }, 10000))
        qFatal("no frame");
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    Fonts::registerAll();
    if (!QTest::qWaitFor([] { return ThemeProvider::instance()->isLoaded(); }, 10000))
        qFatal("the appearance did not load");

    const qint64 id = await(longestItemId());
    const std::optional<Post> post = await(Methods::getSingleByID(id));
    if (!post)
        qFatal("no item");

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ImageCacheFactory::install(&engine);
    TintedImageProvider::install(&engine);
    QQmlComponent reader(&engine);
    reader.setData("import Velmora\nPageSingle { width: 700; height: 1000 }", QUrl());
    QQmlComponent plain(&engine);
    plain.setData("import QtQuick\nText { width: 680; wrapMode: Text.Wrap; textFormat: Text.RichText }", QUrl());

    QQuickWindow window;
    window.resize(700, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");

    const QVariantMap readerProps{{QStringLiteral("post"), QVariant::fromValue(*post)}};
    const QVariantMap plainProps{
        {QStringLiteral("text"), ThemeProvider::instance()->htmlStyleSheet() + post->postContent}};
    drawOnce(window, reader, readerProps); // warm both: compile the components, fill glyph caches
    drawOnce(window, plain, plainProps);
    const auto [readerMs, plainMs] = pairedMediansMs(
        9, [&] { drawOnce(window, reader, readerProps); }, [&] { drawOnce(window, plain, plainProps); });
    report(QStringLiteral("open item %1 (%2 KB of HTML) until drawn")
               .arg(id)
               .arg(post->postContent.toUtf8().size() / 1024),
        readerMs, plainMs);

    // The same body repeated to a megabyte of HTML.
    Post big = *post;
    while (big.postContent.toUtf8().size() < 1'000'000)
        big.postContent += post->postContent;
    const QVariantMap bigReaderProps{{QStringLiteral("post"), QVariant::fromValue(big)}};
    const QVariantMap bigPlainProps{
        {QStringLiteral("text"), ThemeProvider::instance()->htmlStyleSheet() + big.postContent}};
    const auto [bigReaderMs, bigPlainMs] = pairedMediansMs(
        3, [&] { drawOnce(window, reader, bigReaderProps); }, [&] { drawOnce(window, plain, bigPlainProps); });
    report(QStringLiteral("the same repeated to %1 KB").arg(big.postContent.toUtf8().size() / 1024), bigReaderMs,
        bigPlainMs);
    return 0;
}
