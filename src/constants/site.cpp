/*
 * Holds the tables of each site: lists derived from PostTypes and the drawer entries, built once
 * on first use. configs() compares the keys with LiveConfigs::site at each call and returns a
 * copy, so a changed site takes effect on the next call. The other public getters go through it
 * and give empty results when the site has no configuration.
 */
#include "constants/site.h"

#include "constants/post_types.h"

namespace {
Site::Config ruvoConfig()
{
    Site::Config c;
    c.postTypesInListsPage = PostTypes::namesWhere(&PostType::inListsPage);
    for (const PostType &type : PostTypes::all())
        c.postTypeNames.append({type.name, type.displayName});
    // The two flags are independent: "drive" gets a serial but no reading time, "episode" the
    // reverse.
    c.showPostSerials = PostTypes::namesWhere(&PostType::showsSerial);
    c.showPostEstimated = PostTypes::namesWhere(&PostType::showsEstimated);

    const auto archive = NavItemType::archive;
    const auto page = NavItemType::page;
    const auto custom = NavItemType::custom;
    // find() gives null for an unknown name and the result is used unchecked, so pass only names
    // from the PostTypes table.
    const auto named = [](const QString &type) { return PostTypes::find(type)->displayName; };
    // This order is independent of the PostTypes table. A divider is told by its slug, although
    // its kind says archive.
    c.navItems = {
        {u"post"_qs, named(u"post"_qs), archive},
        {u"poster"_qs, named(u"poster"_qs), archive},
        {u"gallery"_qs, named(u"gallery"_qs), archive},
        {u"history"_qs, named(u"history"_qs), archive},
        {u"pearl"_qs, named(u"pearl"_qs), archive},
        {u"series"_qs, named(u"series"_qs), archive},
        {u"parenting"_qs, named(u"parenting"_qs), archive},
        {u"poem"_qs, named(u"poem"_qs), archive},
        {u"drive"_qs, named(u"drive"_qs), archive},
        {u"divider"_qs, u"divider"_qs, archive},
        {u"lists"_qs, u"তালিকাসমুহ"_qs, page},
        {u"author"_qs, u"লেখকগণ"_qs, page},
        {u"links"_qs, u"প্র\u09DFোজনী\u09DF লিংক"_qs, page},
        {u"contact"_qs, u"যোগাযোগ"_qs, page},
        {u"divider"_qs, u"divider"_qs, archive},
        {u"share"_qs, u"শে\u09DFার"_qs, custom},
        {u"rate"_qs, u"এপ রেটিং"_qs, custom},
        {u"visit-blog"_qs, u"ভিজিট ব্লগ"_qs, custom},
    };
    return c;
}
} // namespace

const QList<std::pair<QString, std::optional<Site::Config>>> &Site::_configs()
{
    // A site can be listed without a configuration: "oruk" gives the same absent result as a key
    // that is not listed.
    static const QList<std::pair<QString, std::optional<Config>>> configs = {
        {u"ruvo"_qs, ruvoConfig()},
        {u"oruk"_qs, std::nullopt},
    };
    return configs;
}

std::optional<Site::Config> Site::configs()
{
    for (const auto &[key, config] : _configs())
        if (key == LiveConfigs::site)
            return config;
    return std::nullopt;
}

Site::PostTypeNames Site::postTypeNames()
{
    const auto c = configs();
    return c ? c->postTypeNames : PostTypeNames{};
}

QList<NavItem> Site::navItems()
{
    const auto c = configs();
    return c ? c->navItems : QList<NavItem>{};
}

QString Site::postTypeName(const QString &postType)
{
    for (const auto &[type, name] : postTypeNames())
        if (type == postType)
            return name;
    return {};
}
