/*
 * Chooses slug and title by post type: pages copy the catalogue, numbered types use their serial,
 * and the rest draw words. Naming a series stores its slug, title and episode style under its
 * index, and naming an episode reads them back, which is why the series must come first. Slugs put
 * together here are reserved in the shared SlugMaker.
 */
#include "item_naming.h"

#include "bengali_script.h"
#include "content_model.h"
#include "gen_types.h"
#include "page_catalogue.h"
#include "random_source.h"
#include "slug_maker.h"
#include "text_builder.h"

namespace {
const QString episodeWord = QStringLiteral("পর্ব");
}

ItemNaming::ItemNaming(SlugMaker &slugs) : m_slugs(slugs) { }

// Empty for a series that has not been named yet.
QString ItemNaming::seriesSlug(int series) const { return m_series.value(series).slug; }

QString ItemNaming::episodeTitle(RandomSource &random, const SeriesName &series, int episode) const
{
    const QString number = BengaliScript::digits(episode);
    switch (series.style) {
    case 0:
        return series.title + u" ("_qs + episodeWord + u'-' + number + u')';
    case 1:
        return series.title + u": "_qs + episodeWord + u' ' + number;
    default:
        // This style leaves out the series title and draws a fresh one for each episode.
        return episodeWord + u' ' + number + u" \u2013 "_qs + TextBuilder::title(random, false, 4);
    }
}

void ItemNaming::name(RandomSource &random, Post &post, bool longTitle)
{
    if (post.type == GenTypes::page) {
        // menuOrder counts from 1, so page 1 is catalogue entry 0; 0 or a value past the end is
        // out of range.
        const PageInfo &info = PageCatalogue::all().at(post.menuOrder - 1);
        post.name = info.slug;
        post.title = info.title;
        m_slugs.reserve(post.type, post.name);
    } else if (GenTypes::isNumbered(post.type)) {
        // The serial is dereferenced unchecked, so it must be set before this call.
        post.name = QString::number(*post.serial);
        post.title = BengaliScript::digits(*post.serial);
        m_slugs.reserve(post.type, post.name);
    } else if (post.type == GenTypes::series) {
        // Episode titles add a word to the series title, so series titles stay shorter.
        SeriesName series{m_slugs.series(random), TextBuilder::title(random, post.nuktaTitle, 6), int(random.below(3))};
        post.name = series.slug;
        post.title = series.title;
        m_series.insert(post.series, series);
    } else if (post.type == GenTypes::episode) {
        const SeriesName series = m_series.value(post.series);
        Q_ASSERT(!series.slug.isEmpty());
        // Episode 3 of a series slugged "abc" becomes "abc-3".
        post.name = series.slug + u'-' + QString::number(post.episode);
        post.title = episodeTitle(random, series, post.episode);
        m_slugs.reserve(post.type, post.name);
    } else {
        post.name = m_slugs.ordinary(random, post.type);
        // A long title ignores nuktaTitle.
        post.title = longTitle ? TextBuilder::longTitle(random) : TextBuilder::title(random, post.nuktaTitle);
    }
}
