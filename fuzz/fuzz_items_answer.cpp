// The items answer of the web API: {"post", "author", "post_meta"?} per item, read into the
// rows to write.
#include "base/failure.h"
#include "fuzz_input.h"
#include "sync/answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const std::optional<QList<RowWrite>> writes = SyncAnswers::readItems(FuzzInput::bytes(data, size));
        if (writes) {
            FUZZ_CHECK(writes->size() <= 3 * qsizetype(size));
            for (const RowWrite &write : *writes)
                FUZZ_CHECK(write.table == u"posts" || write.table == u"users" || write.table == u"postmeta");
        }
    } catch (const Failure &) {
        // not JSON: the download ends with this failure
    }
    return 0;
}
