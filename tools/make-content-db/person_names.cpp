/*
 * Supplies two fixed lists of name parts, each pairing a Bengali spelling with its romanised form.
 * Both are built on first use and returned by reference, so callers share one copy that lives
 * until the program ends. A given and a family name can be combined freely, which makes 41 * 19 =
 * 779 pairs.
 */
#include "person_names.h"

const QList<NamePart> &PersonNames::givenNames()
{
    static const QList<NamePart> names = {
        {u"আব্দুল্লাহ"_qs, u"abdullah"_qs},
        {u"রহিম"_qs, u"rahim"_qs},
        {u"করিম"_qs, u"karim"_qs},
        {u"হাসান"_qs, u"hasan"_qs},
        {u"হোসাইন"_qs, u"hossain"_qs},
        {u"মাহমুদ"_qs, u"mahmud"_qs},
        {u"রাফি"_qs, u"rafi"_qs},
        {u"তানভীর"_qs, u"tanvir"_qs},
        {u"সাকিব"_qs, u"sakib"_qs},
        {u"আরিফ"_qs, u"arif"_qs},
        {u"নাসির"_qs, u"nasir"_qs},
        {u"জুবা\u09DFের"_qs, u"zubayer"_qs},
        {u"ফাহিম"_qs, u"fahim"_qs},
        {u"ইমরান"_qs, u"imran"_qs},
        {u"শফিক"_qs, u"shafiq"_qs},
        {u"মাসুদ"_qs, u"masud"_qs},
        {u"সাইফুল"_qs, u"saiful"_qs},
        {u"রাশেদ"_qs, u"rashed"_qs},
        {u"নুসরাত"_qs, u"nusrat"_qs},
        {u"ফাতেমা"_qs, u"fatema"_qs},
        {u"আ\u09DFেশা"_qs, u"ayesha"_qs},
        {u"সুমাই\u09DFা"_qs, u"sumaiya"_qs},
        {u"তাসনিম"_qs, u"tasnim"_qs},
        {u"মারি\u09DFাম"_qs, u"mariam"_qs},
        {u"খাদিজা"_qs, u"khadija"_qs},
        {u"জাহিদ"_qs, u"zahid"_qs},
        {u"মুনির"_qs, u"munir"_qs},
        {u"ওমর"_qs, u"omar"_qs},
        {u"উসমান"_qs, u"usman"_qs},
        {u"বিলাল"_qs, u"bilal"_qs},
        {u"হামজা"_qs, u"hamza"_qs},
        {u"ই\u09DFাসিন"_qs, u"yasin"_qs},
        {u"আনাস"_qs, u"anas"_qs},
        {u"রিদও\u09DFান"_qs, u"ridwan"_qs},
        {u"সালমান"_qs, u"salman"_qs},
        {u"তারেক"_qs, u"tarek"_qs},
        {u"মেহেদী"_qs, u"mehedi"_qs},
        {u"শাহরি\u09DFার"_qs, u"shahriar"_qs},
        {u"নাঈম"_qs, u"naim"_qs},
        {u"সাদি\u09DFা"_qs, u"sadia"_qs},
        {u"রুকাই\u09DFা"_qs, u"rukaiya"_qs},
    };
    return names;
}

const QList<NamePart> &PersonNames::familyNames()
{
    // RandomSource::pick selects by position and list length, so inserting, removing or moving an
    // entry in such a list changes what a given seed yields. The romanised forms are plain
    // lowercase ASCII without spaces.
    static const QList<NamePart> names = {
        {u"আহমেদ"_qs, u"ahmed"_qs},
        {u"ইসলাম"_qs, u"islam"_qs},
        {u"হক"_qs, u"haque"_qs},
        {u"চৌধুরী"_qs, u"chowdhury"_qs},
        {u"রহমান"_qs, u"rahman"_qs},
        {u"উদ্দিন"_qs, u"uddin"_qs},
        {u"হোসেন"_qs, u"hossen"_qs},
        {u"আলম"_qs, u"alam"_qs},
        {u"খান"_qs, u"khan"_qs},
        {u"মি\u09DFা"_qs, u"mia"_qs},
        {u"সিদ্দিকী"_qs, u"siddiqui"_qs},
        {u"ভূঁই\u09DFা"_qs, u"bhuiyan"_qs},
        {u"সরকার"_qs, u"sarkar"_qs},
        {u"তালুকদার"_qs, u"talukdar"_qs},
        {u"মজুমদার"_qs, u"majumder"_qs},
        {u"শিকদার"_qs, u"sikder"_qs},
        {u"কবির"_qs, u"kabir"_qs},
        {u"মোল্লা"_qs, u"molla"_qs},
        {u"জামান"_qs, u"zaman"_qs},
    };
    return names;
}
