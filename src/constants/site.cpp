#include "constants/site.h"

namespace {
Site::Config ruvoConfig()
{
    Site::Config c;
    c.postTypesInListsPage = {u"post"_qs, u"pearl"_qs, u"history"_qs, u"episode"_qs,
                              u"parenting"_qs, u"poem"_qs, u"drive"_qs};
    // Bengali names are kept code point for code point: the name of "pearl" uses the
    // precomposed U+09DC, the name of "poster" spells its "য়" as U+09AF U+09BC.
    c.postTypeNames = {
        {u"post"_qs, u"মুলপাতা"_qs},
        {u"pearl"_qs, u"ছ\u09DCানো মুক্তা"_qs},
        {u"history"_qs, u"ইতিহাসের পাতা"_qs},
        {u"gallery"_qs, u"গ্যালারী"_qs},
        {u"series"_qs, u"সিরিজ"_qs},
        {u"page"_qs, QString()},
        {u"episode"_qs, u"পর্ব"_qs},
        {u"parenting"_qs, u"প্যারেন্টীং"_qs},
        {u"poem"_qs, u"কবিতা"_qs},
        {u"drive"_qs, u"ড্রাইভ"_qs},
        {u"poster"_qs, u"দেও\u09AF\u09BCাল চিত্র"_qs},
    };
    c.showPostSerials = {u"post"_qs, u"history"_qs, u"pearl"_qs, u"parenting"_qs, u"poem"_qs, u"drive"_qs};
    c.showPostEstimated = {u"post"_qs, u"history"_qs, u"pearl"_qs, u"episode"_qs, u"parenting"_qs, u"poem"_qs};

    const auto archive = NavItemType::archive;
    const auto page = NavItemType::page;
    const auto custom = NavItemType::custom;
    c.navItems = {
        {u"post"_qs, u"মুলপাতা"_qs, archive},
        {u"poster"_qs, u"দেও\u09AF\u09BCাল চিত্র"_qs, archive},
        {u"gallery"_qs, u"গ্যালারী"_qs, archive},
        {u"history"_qs, u"ইতিহাসের পাতা"_qs, archive},
        {u"pearl"_qs, u"ছ\u09DCানো মুক্তা"_qs, archive},
        {u"series"_qs, u"সিরিজ"_qs, archive},
        {u"parenting"_qs, u"প্যারেন্টীং"_qs, archive},
        {u"poem"_qs, u"কবিতা"_qs, archive},
        {u"drive"_qs, u"ড্রাইভ"_qs, archive},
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
