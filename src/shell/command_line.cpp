/*
 * Turns the program's arguments into a Result and, once a window can be shown, opens the item they
 * named. parse() itself neither prints nor looks anything up: it fills in text, an exit status or
 * an item and leaves the rest to its caller, which can write the text with print(). openAtStart()
 * uses openItem() for the look-up and the navigation and adds only the message for an absent item.
 * OPENING_HOME ties two steps together: parse() ends its complaints with it, and print()
 * recognises a complaint by that ending.
 */
#include "shell/command_line.h"

#include "catalogue/methods.h"
#include "constants/app_version.h"
#include "constants/const.h"
#include "shell/router.h"
#include "shell/util.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>

namespace {
// The end of every complaint about the arguments of a start that opens its own window.
const QString OPENING_HOME = QStringLiteral(" Opening the home screen.\n");

// The same bound on an item number as in a link: at most 18 decimal digits.
const QRegularExpression &itemNumber()
{
    // Eighteen digits stay below the qint64 limit of about 9.2e18, so the conversion in itemOf()
    // cannot overflow. The anchoring makes the whole argument count: "4126x" does not match.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,18}")));
    return re;
}

QString programName(const QStringList &arguments)
{
    // The part after the last slash: "/usr/bin/reader" gives "reader", and a name without a slash
    // is kept whole.
    return arguments.isEmpty() ? QStringLiteral("velmora") : arguments.constFirst().section(u'/', -1);
}

QString describe(const ItemLink &item)
{
    // Tests whether an id is present, not its value, so an id of 0 is still described as a number.
    return item.id
        ? QStringLiteral("number ") + QString::number(*item.id)
        : QStringLiteral("post type \"") + item.postType + QStringLiteral("\" and slug \"") + item.slug + u'"';
}

void printTo(FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    // Encoded for the user's locale, and flushed at once so that the text does not wait in the
    // stream's buffer.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
} // namespace

std::optional<ItemLink> CommandLine::itemOf(const QString &argument)
{
    if (itemNumber().match(argument).hasMatch())
        return ItemLink{argument.toLongLong(), {}, {}};
    std::optional<ItemLink> link = Util::itemLinkOf(argument);
    if (link && !link->id && link->slug.isEmpty())
        return std::nullopt; // the site itself, no item of it
    return link;
}

void CommandLine::Result::print(bool handedOver) const
{
    printTo(stdout, output);
    // "x: one item at a time, not 2. Opening the home screen." becomes "x: one item at a time, not
    // 2. The running reader keeps its screen." An empty error lacks the ending and prints nothing.
    if (handedOver && error.endsWith(OPENING_HOME))
        printTo(stderr, error.chopped(OPENING_HOME.size()) + QStringLiteral(" The running reader keeps its screen.\n"));
    else
        printTo(stderr, error);
}

CommandLine::Result CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-stylesheet" is one unknown option, not "-s -t -y …" with a "-h" among them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("An offline reader for the whole content of %1.").arg(Const::siteBaseUrl()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Displays the version and build number."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("item"),
        QStringLiteral("An item to open at start: its number (4126) or its link (%1/id/4126/ or "
                       "%1/<post type>/<slug>/).")
            .arg(Const::siteBaseUrl()),
        QStringLiteral("[item]"));
    // parse() reports failure by its return value, where process() would end the program. The
    // failure is held back until help and version have been checked, so "--help" beside an unknown
    // option still gives the help.
    const bool parsed = parser.parse(arguments);
    const QString name = programName(arguments);

    Result result;
    if (parser.isSet(help)) {
        // Without an application object Qt cannot name the program in the usage line.
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"), name);
        result.exitCode = 0;
        return result;
    }
    if (parser.isSet(version)) {
        result.output = QStringLiteral("%1 %2 (build %3)\n").arg(name, AppVersion::version).arg(AppVersion::build);
        result.exitCode = 0;
        return result;
    }
    const QString &home = OPENING_HOME;
    const QStringList positional = parser.positionalArguments();
    // At most one complaint is made, and none sets exitCode, so the start goes on. With no
    // positional argument the Result stays empty.
    if (!parsed) {
        result.error = name + QStringLiteral(": ") + parser.errorText() + home;
    } else if (positional.size() > 1) {
        result.error
            = name + QStringLiteral(": one item at a time, not ") + QString::number(positional.size()) + u'.' + home;
    } else if (positional.size() == 1) {
        result.item = itemOf(positional.constFirst());
        // The argument is kept only when it named an item, so a rejected one never reaches
        // itemArgument.
        if (result.item)
            result.itemArgument = positional.constFirst();
        else
            result.error = name + QStringLiteral(": \"") + positional.constFirst()
                + QStringLiteral("\" is neither an item number nor a link to an item of ") + Const::siteBaseUrl() + u'.'
                + home;
    }
    return result;
}

QCoro::Task<void> CommandLine::openAtStart(ItemLink item)
{
    // The item is a by-value parameter, so the coroutine owns it and can still name it after the
    // wait.
    const std::optional<Post> post = co_await openItem(item);
    if (!post)
        printTo(stderr, notFoundText(item));
}

QCoro::Task<std::optional<Post>> CommandLine::openItem(ItemLink item)
{
    std::optional<Post> post;
    if (item.id)
        post = co_await Methods::getSingleByID(*item.id);
    else
        post = co_await Methods::getSingle(item.postType, item.slug);
    // Called for an absent post too; the router then uses the second argument, such as "4126" or
    // "type/slug", to tell what was missing.
    XRoute::instance()->openSingle(post, item.id ? QString::number(*item.id) : item.postType + u'/' + item.slug);
    co_return post;
}

QString CommandLine::notFoundText(const ItemLink &item)
{
    return QCoreApplication::applicationName() + QStringLiteral(": no stored item has the ") + describe(item)
        + QStringLiteral(".\n");
}
