/*
 * Clears all serials, numbers each type except pages and episodes by date, then numbers the
 * episodes using the serials their series just got. It works through pointers into `posts`, so the
 * list must not grow or shrink meanwhile.
 */
#include "serials.h"

#include "content_model.h"
#include "gen_types.h"

#include <QHash>
#include <algorithm>
#include <tuple>

void Serials::number(QList<Post> &posts)
{
    QHash<QString, QList<Post *>> byType;
    for (Post &p : posts) {
        p.serial.reset();
        if (p.type != GenTypes::page)
            byType[p.type].append(&p);
    }
    // The ID breaks ties between equal dates, which keeps the order definite.
    const auto byDate
        = [](const Post *a, const Post *b) { return std::tie(a->date, a->id) < std::tie(b->date, b->id); };
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        if (it.key() != GenTypes::episode) {
            std::sort(it->begin(), it->end(), byDate);
            for (qsizetype i = 0; i < it->size(); ++i)
                (*it)[i]->serial = int(i + 1);
        }
    }

    QHash<int, int> seriesSerial;
    for (const Post *s : byType.value(GenTypes::series))
        seriesSerial.insert(s->series, *s->serial);
    QList<Post *> episodes = byType.value(GenTypes::episode);
    // If the first series has three episodes and the second two, they get 1 to 3 and 4 to 5,
    // whatever their dates across series.
    std::sort(episodes.begin(), episodes.end(), [&](const Post *a, const Post *b) {
        return std::tuple(seriesSerial.value(a->series), a->date, a->id)
            < std::tuple(seriesSerial.value(b->series), b->date, b->id);
    });
    for (qsizetype i = 0; i < episodes.size(); ++i)
        episodes[i]->serial = int(i + 1);
}
