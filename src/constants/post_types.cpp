#include "constants/post_types.h"

const QList<PostType> &PostTypes::all()
{
    using AP = ArchivePage;
    // Bengali names and endings are kept code point for code point: the name of "pearl" uses
    // the precomposed U+09DC, the name of "poster" spells its "য়" as U+09AF U+09BC; U+09DF is
    // the precomposed letter and U+09C7 the vowel sign alone.
    //  name, display name, archive, ending, lists, serial, estimated, by number, searched
    static const QList<PostType> types = {
        {u"post"_qs, u"মুলপাতা"_qs, AP::post, u"\u09DF"_qs, true, true, true, false, true},
        {u"pearl"_qs, u"ছ\u09DCানো মুক্তা"_qs, AP::pearl, u"\u09DF"_qs, true, true, true, false, true},
        {u"history"_qs, u"ইতিহাসের পাতা"_qs, AP::history, u"\u09DF"_qs, true, true, true, false, true},
        {u"gallery"_qs, u"গ্যালারী"_qs, AP::gallery, u"\u09A4\u09C7"_qs, false, false, false, true, true},
        {u"series"_qs, u"সিরিজ"_qs, AP::series, u"\u09C7"_qs, false, false, false, false, true},
        {u"page"_qs, QString(), std::nullopt, QString(), false, false, false, false, false},
        {u"episode"_qs, u"পর্ব"_qs, std::nullopt, QString(), true, false, true, false, true},
        {u"parenting"_qs, u"প্যারেন্টীং"_qs, AP::parenting, u"-\u098F"_qs, true, true, true, false, true},
        {u"poem"_qs, u"কবিতা"_qs, AP::poem, u"\u09DF"_qs, true, true, true, false, true},
        {u"drive"_qs, u"ড্রাইভ"_qs, AP::drive, u"\u09C7"_qs, true, true, false, false, true},
        {u"poster"_qs, u"দেও\u09AF\u09BCাল চিত্র"_qs, AP::poster, u"\u09C7"_qs, false, false, false, true, true},
    };
    return types;
}

const PostType *PostTypes::find(const QString &name)
{
    for (const PostType &type : all())
        if (type.name == name)
            return &type;
    return nullptr;
}

QStringList PostTypes::namesWhere(bool PostType::*flag)
{
    QStringList names;
    for (const PostType &type : all())
        if (type.*flag)
            names.append(type.name);
    return names;
}
