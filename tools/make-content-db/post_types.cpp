#include "post_types.h"

const QList<PostTypeInfo> &PostTypes::all()
{
    // Names are kept code point for code point: "pearl" has the precomposed U+09DC,
    // "poster" spells its ya-nukta as U+09AF U+09BC, as the site has them.
    static const QList<PostTypeInfo> types = {
        {post, u"মুলপাতা"_qs, 0, 1},
        {u"pearl"_qs, u"ছ\u09DCানো মুক্তা"_qs, 100, 1},
        {u"history"_qs, u"ইতিহাসের পাতা"_qs, 80, 1},
        {gallery, u"গ্যালারী"_qs, 50, 1},
        {series, u"সিরিজ"_qs, 7, 3},
        {page, QString(), 0, 3},
        {episode, u"পর্ব"_qs, 80, 6},
        {u"parenting"_qs, u"প্যারেন্টীং"_qs, 70, 1},
        {poem, u"কবিতা"_qs, 90, 1},
        {u"drive"_qs, u"ড্রাইভ"_qs, 50, 1},
        {poster, u"দেও\u09AF\u09BCাল চিত্র"_qs, 60, 1},
    };
    return types;
}

QString PostTypes::displayName(const QString &type)
{
    for (const auto &info : all())
        if (info.type == type)
            return info.displayName;
    return {};
}

bool PostTypes::isArticle(const QString &type)
{
    return type != page && type != gallery && type != poster && type != poem;
}

bool PostTypes::isNumbered(const QString &type) { return type == gallery || type == poster; }

bool PostTypes::hasWordTitle(const QString &type) { return type != page && !isNumbered(type); }
