// Link recognition: which item of the site, if any, a followed link names.
#include "fuzz_input.h"
#include "shell/util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString url = FuzzInput::text(data, size);
    const std::optional<ItemLink> link = Util::itemLinkOf(url);
    if (!link)
        return 0;
    // Only whole links to the site are read.
    FUZZ_CHECK(url.startsWith(u"http://") || url.startsWith(u"https://"));
    if (link->id) {
        // The digits of the link, never a sign or a second number run into them.
        FUZZ_CHECK(*link->id >= 0);
        FUZZ_CHECK(url.contains(QString::number(*link->id)));
    } else {
        FUZZ_CHECK(!link->postType.isEmpty());
        FUZZ_CHECK(!link->slug.contains(u'/'));
    }
    return 0;
}
