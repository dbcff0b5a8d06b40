// The block splitter on an item's body, as it comes from the content database or an
// items answer.
#include "components/html_blocks.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = FuzzInput::text(data, size);
    const QList<HtmlBlock> blocks = HtmlBlocks::split(html);
    // Output stays linear in the input: escaping and the tags around each block make it
    // larger, never by more than a constant factor.
    qsizetype written = 0;
    for (const HtmlBlock &block : blocks)
        written += block.text.size();
    FUZZ_CHECK(written <= 32 * html.size() + 65'536);
    FUZZ_CHECK(blocks.size() <= html.size() + 1);
    return 0;
}
