#include "components/speech_engine.h"

namespace {
// The language's name anywhere in the voice's name ("Bengali+Adam"), or its code as one of
// the name's words of letters ("mb-bn1", "bn").
bool nameSays(const QString &name, QStringView language, QStringView code)
{
    if (name.contains(language, Qt::CaseInsensitive))
        return true;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= name.size(); ++at) {
        if (at < name.size() && name.at(at).isLetter())
            continue;
        if (QStringView(name).sliced(from, at - from).compare(code, Qt::CaseInsensitive) == 0)
            return true;
        from = at + 1;
    }
    return false;
}
} // namespace

bool SpeechVoice::isBengali() const
{
    return locale.language() == QLocale::Bengali || nameSays(name, u"bengali", u"bn");
}

bool SpeechVoice::isArabic() const { return locale.language() == QLocale::Arabic || nameSays(name, u"arabic", u"ar"); }
