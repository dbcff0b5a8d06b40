// Folder colours as text ("#fff44336"), from the bookmark database or an import text.
#include "base/failure.h"
#include "bookmarks/hex_color.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    QColor color;
    try {
        color = HexColor::fromHex(text);
    } catch (const Failure &) {
        return 0;
    }
    // Only hexadecimal digits, once the first "#" is gone, are taken.
    QString digits = text;
    if (const qsizetype hash = digits.indexOf(u'#'); hash >= 0)
        digits.remove(hash, 1);
    FUZZ_CHECK(!digits.isEmpty());
    for (const QChar c : std::as_const(digits))
        FUZZ_CHECK((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    // The written form is always nine characters and reads back as the same colour.
    const QString written = HexColor::toHex(color);
    FUZZ_CHECK(written.size() == 9);
    FUZZ_CHECK(HexColor::fromHex(written).rgba() == color.rgba());
    return 0;
}
