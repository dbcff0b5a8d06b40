/*
 * Runs the generator from the command line: parse the arguments, build the content in memory,
 * optionally turn it into the site variant, write the database and print a one-line summary. The
 * exit code is 0 for success or help, 1 when writing fails and 2 for bad arguments.
 */
#include "command_line.h"
#include "content_generator.h"
#include "database_writer.h"
#include "gen_types.h"
#include "site_variant.h"
#include "writer_roster.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace {
QString summary(const QString &path, const Content &content)
{
    QHash<QString, int> perType;
    for (const Post &p : content.posts)
        ++perType[p.type];
    QStringList counts;
    // Going through the type table rather than the hash keeps the order fixed and shows absent
    // types as 0.
    for (const auto &info : GenTypes::all())
        counts.append(info.type + u' ' + QString::number(perType.value(info.type)));
    qsizetype writers = 0;
    for (const Writer &w : content.users)
        writers += w.nicename != WriterRoster::placeholderName;
    // Read from disk, so the file must already be written.
    const qint64 bytes = QFileInfo(path).size();
    return u"%1: %2 items (%3), %4 writers, %5 series, %6 bytes (%7 MiB)"_qs.arg(path,
        QString::number(content.posts.size()), counts.join(u", "_qs), QString::number(writers),
        QString::number(perType.value(GenTypes::series)), QString::number(bytes),
        QString::number(double(bytes) / (1024 * 1024), 'f', 1));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const CommandLine commandLine = CommandLineParsing::parse(app.arguments());
    if (commandLine.helpRequested) {
        out << commandLine.helpText;
        return 0;
    }
    if (!commandLine.error.isEmpty()) {
        err << "make-content-db: " << commandLine.error << '\n';
        return 2;
    }

    Content content = ContentGenerator::shipped(commandLine.settings);
    // Must come before the write, as it changes `content` in place.
    if (commandLine.siteVariant)
        SiteVariant::apply(content, commandLine.settings);

    const QString error = DatabaseWriter::write(content, commandLine.settings.siteBaseUrl, commandLine.out);
    if (!error.isEmpty()) {
        err << "make-content-db: " << error << '\n';
        return 1;
    }
    out << summary(commandLine.out, content) << '\n';
    return 0;
}
