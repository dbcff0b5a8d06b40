#pragma once

#include <QHash>
#include <QString>

class RandomSource;
class SlugMaker;
struct Post;

// Gives items their post_name and post_title.
class ItemNaming {
public:
    explicit ItemNaming(SlugMaker &slugs);

    // Series must be named before their episodes, and numbered types need their serial.
    void name(RandomSource &random, Post &post, bool longTitle = false);

    [[nodiscard]] QString seriesSlug(int series) const;

private:
    struct SeriesName {
        QString slug;
        QString title;
        int style = 0; // how the series' episode titles are written
    };

    QString episodeTitle(RandomSource &random, const SeriesName &series, int episode) const;

    SlugMaker &m_slugs;
    QHash<int, SeriesName> m_series;
};
