/*
 * Turns the program's arguments into a CommandLine, checking them in a fixed order and stopping at
 * the first problem, whose text goes into error. It neither prints nor exits: the caller must look
 * at helpRequested and error before using the settings. Help is answered before the value checks,
 * so it works without --out.
 */
#include "command_line.h"

#include "type_plan.h"

#include <QCommandLineParser>
#include <QUrl>

namespace {
constexpr int maximumItems = 100'000;

// Returns an empty string for a usable URL. Paths are appended to the text as it stands, so a
// trailing slash would double up, and after a query or fragment an added /id/7/ would become part
// of that instead of the path.
QString checkSiteBaseUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.scheme() == u"https" || url.scheme() == u"http";
    if (!url.isValid() || !web || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || text.endsWith(u'/'))
        return u"--site-base-url must be an http(s) URL without a trailing slash, got \"%1\""_qs.arg(text);
    return {};
}
} // namespace

CommandLine CommandLineParsing::parse(const QStringList &arguments)
{
    CommandLine result;
    // The option defaults come from here, so an omitted option passes through the same checks as a
    // typed one.
    const GeneratorSettings defaults;

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Writes the app's content database: a deterministic archive of the site."_qs);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption out(u"out"_qs, u"Path of the database file to write."_qs, u"path"_qs);
    const QCommandLineOption seed(
        u"seed"_qs, u"Seed of the generated content."_qs, u"n"_qs, QString::number(defaults.seed));
    const QCommandLineOption items(u"items"_qs, u"Total number of items."_qs, u"n"_qs, QString::number(defaults.items));
    const QCommandLineOption variant(u"variant"_qs,
        u"\"shipped\": the copy the app ships; \"site\": the live site later on."_qs, u"name"_qs, u"shipped"_qs);
    const QCommandLineOption site(
        u"site-base-url"_qs, u"The site's base URL, without a trailing slash."_qs, u"url"_qs, defaults.siteBaseUrl);
    parser.addOptions({out, seed, items, variant, site});

    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.helpRequested = true;
        result.helpText = parser.helpText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = u"unexpected argument \"%1\""_qs.arg(parser.positionalArguments().first());
        return result;
    }

    result.out = parser.value(out);
    if (result.out.isEmpty()) {
        result.error = u"--out is required"_qs;
        return result;
    }

    bool ok = false;
    // Text that is no number, or one above 2^64-1, leaves ok false.
    result.settings.seed = parser.value(seed).toULongLong(&ok);
    if (!ok) {
        result.error = u"--seed must be a whole number from 0 to 2^64-1, got \"%1\""_qs.arg(parser.value(seed));
        return result;
    }

    result.settings.items = parser.value(items).toInt(&ok);
    // ok is tested first because a failed conversion yields 0, which says nothing about what was
    // typed.
    if (!ok || result.settings.items < TypePlanning::minimumItems() || result.settings.items > maximumItems) {
        result.error = u"--items must be a whole number from %1 to %2, got \"%3\""_qs.arg(
            QString::number(TypePlanning::minimumItems()), QString::number(maximumItems), parser.value(items));
        return result;
    }

    const QString variantName = parser.value(variant);
    if (variantName != u"shipped" && variantName != u"site") {
        result.error = u"--variant must be \"shipped\" or \"site\", got \"%1\""_qs.arg(variantName);
        return result;
    }
    result.siteVariant = variantName == u"site";

    result.settings.siteBaseUrl = parser.value(site);
    // An empty result means success and leaves error empty. On failure the settings already hold
    // the rejected URL, so error has to be checked first.
    result.error = checkSiteBaseUrl(result.settings.siteBaseUrl);
    return result;
}
