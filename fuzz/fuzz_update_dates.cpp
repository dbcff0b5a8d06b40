// The update-dates answer of the web API: {"i": id, "p": stamp} per listed item.
#include "base/failure.h"
#include "fuzz_input.h"
#include "sync/answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const std::optional<QList<SyncAnswers::UpdateDate>> dates
            = SyncAnswers::readUpdateDates(FuzzInput::bytes(data, size));
        if (dates)
            FUZZ_CHECK(dates->size() <= qsizetype(size));
    } catch (const Failure &) {
        // not JSON, or a mistyped entry: the synchronisation ends with this failure
    }
    return 0;
}
