#pragma once

#include "generator_settings.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    GeneratorSettings settings;
    QString out;
    bool siteVariant = false;
    bool helpRequested = false;
    QString helpText;
    QString error; // set when the arguments are unusable
};

namespace CommandLineParsing {

CommandLine parse(const QStringList &arguments);

} // namespace CommandLineParsing
