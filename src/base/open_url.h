#pragma once

#include <QString>

// Hands http, https and mailto links to the system; anything else, or a link the system does
// not take, is printed and toasted as "Could not open " and the link. True when handed over.
bool openUrlInSystem(const QString &url);
