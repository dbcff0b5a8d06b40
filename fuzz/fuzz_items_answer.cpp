// The items answer of the web API: {"post", "author", "post_meta"?} per item, read into the
// rows to write.
#include "base/failure.h"
#include "fuzz_input.h"
#include "sync/answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const std::optional<QList<ItemRows>> items = SyncAnswers::readItems(FuzzInput::bytes(data, size));
        if (items) {
            FUZZ_CHECK(items->size() <= qsizetype(size));
            for (const ItemRows &item : *items) {
                FUZZ_CHECK(item.size() == 2 || item.size() == 3);
                for (const RowWrite &write : item)
                    FUZZ_CHECK(write.table == u"posts" || write.table == u"users" || write.table == u"postmeta");
            }
        }
    } catch (const Failure &) {
        // not JSON: the download ends with this failure
    }
    return 0;
}
