/*
 * Plain values that steer one generator run, each with a default.
 */
#pragma once

#include <QString>
#include <cstdint>

struct GeneratorSettings {
    std::uint64_t seed = 20161;
    int items = 4400;
    QString siteBaseUrl = QStringLiteral("https://ruvo.example");
};
