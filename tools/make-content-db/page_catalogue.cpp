/*
 * Holds the fixed page list, built on first use. ItemNaming looks pages up by menuOrder, so moving
 * an entry changes which page a given number names.
 */
#include "page_catalogue.h"

const QList<PageInfo> &PageCatalogue::all()
{
    static const QList<PageInfo> pages = {
        {u"about"_qs, u"আমাদের সম্পর্কে"_qs},
        {u"links"_qs, u"প্র\u09DFোজনী\u09DF লিংক"_qs},
        {u"privacy-policy"_qs, u"গোপনী\u09DFতা নীতি"_qs},
        {u"contact"_qs, u"যোগাযোগ"_qs},
        {u"terms"_qs, u"ব্যবহারের শর্তাবলী"_qs},
        {u"faq"_qs, u"সচরাচর জিজ্ঞাসা"_qs},
        {u"write-for-us"_qs, u"লেখা পাঠান"_qs},
        {u"donate"_qs, u"সহযোগিতা করুন"_qs},
    };
    return pages;
}
