// The web API's answer about the latest build, as Net::_appUpdate decodes it.
#include "base/failure.h"
#include "fuzz_input.h"
#include "sync/update.h"
#include <QtGlobal>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const Update update = Update::fromStr(FuzzInput::text(data, size));
        Q_UNUSED(update);
    } catch (const Failure &) {
        // not a JSON object, or no boolean "should_update": the check ends with this failure
    }
    return 0;
}
