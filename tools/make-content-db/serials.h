#pragma once

#include <QList>

struct Post;

namespace Serials {

// post_serial: 1..N per post type in publishing order. Episodes are numbered across the
// whole type series by series (in the series' order), so each series' episodes carry
// consecutive serials. Pages have none.
void number(QList<Post> &posts);

} // namespace Serials
