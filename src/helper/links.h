#pragma once

#include "model/post.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QString>
#include <optional>

// Following links: a link that names an item of the site opens in the reader from the local
// content database; any other link goes to the system.
class Links {
public:
    // "http(s)://<site host>/id/<digits>" with an optional "/"; not anchored.
    // Groups: 1 the scheme, 2 the digits.
    [[nodiscard]] static const QRegularExpression &regexUrlRuvoID();
    // "http(s)://<site host>/<rest>" with an optional "/"; not anchored. Group 2 is the rest:
    // either a word (3), "/" and everything after it (4), or everything (5).
    [[nodiscard]] static const QRegularExpression &regexUrlRuvoSlug();

    // The stored item a link names, or absent. A link to an id followed by more text (a query,
    // say) does not read as a number: that is a Failure.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> _ruvoPostFromUrl(QString url);
    // Opens a stored item in the reader, anything else in the system.
    static QCoro::Task<void> launchURL(QString url);
    // Hands http, https and mailto links to the system; anything else, or a link the system
    // does not take, is printed and toasted as "Could not open " and the link.
    static void launchURLInOS(const QString &url);
};
