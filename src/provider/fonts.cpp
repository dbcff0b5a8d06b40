#include "provider/fonts.h"

#include "base/log.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QResource>
#include <algorithm>

namespace {
struct FontFiles {
    QString name;
    QStringList files;
};

// Resource files behind each family name; ":/fonts/" holds what the build embedded.
const QList<FontFiles> &table()
{
    static const QList<FontFiles> fonts{
        {QStringLiteral("NotoSans"),
            {QStringLiteral("NotoSansBengali-Regular.ttf"), QStringLiteral("NotoSansBengali-Bold.ttf")}},
        {QStringLiteral("Atma"), {QStringLiteral("Atma-Regular.ttf"), QStringLiteral("Atma-Bold.ttf")}},
        {QStringLiteral("Bornomala"), {QStringLiteral("Bornomala-Regular.ttf"), QStringLiteral("Bornomala-Bold.ttf")}},
        {QStringLiteral("Galada"), {QStringLiteral("Galada-Regular.ttf")}},
        {QStringLiteral("HindSiliguri"),
            {QStringLiteral("HindSiliguri-Regular.ttf"), QStringLiteral("HindSiliguri-Bold.ttf")}},
        {QStringLiteral("Material Icons"), {QStringLiteral("MaterialIcons-Regular.ttf")}},
    };
    return fonts;
}

QHash<QString, QString> &families()
{
    static QHash<QString, QString> map;
    return map;
}
} // namespace

void Fonts::registerAll()
{
    for (const FontFiles &font : table())
        ensure(font.name);
}

void Fonts::ensure(const QString &name)
{
    if (families().contains(name))
        return;
    const auto font = std::find_if(table().begin(), table().end(), [&](const FontFiles &f) { return f.name == name; });
    if (font == table().end())
        return;
    QString family;
    for (const QString &file : font->files) {
        // The resource is stored uncompressed: the font database reads it in place
        // instead of keeping a copy of every file on the heap.
        const QResource resource(QStringLiteral(":/fonts/") + file);
        const int id = resource.isValid() ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                           reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())))
                                          : -1;
        if (id < 0) {
            qCWarning(lcProvider).noquote() << QStringLiteral("Error: font not loaded: ") + file;
            continue;
        }
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (family.isEmpty())
        return;
    families().insert(name, family);
    // A QFont asking for the reader's name for the font finds the embedded family.
    if (family != name)
        QFont::insertSubstitution(name, family);
}

QString Fonts::familyOf(const QString &name) { return families().value(name, name); }
