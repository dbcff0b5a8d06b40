#pragma once

#include "content_model.h"
#include "generator_settings.h"

namespace SiteVariant {

// Turns the shipped archive into what the live site holds some weeks later: about 2% of
// items edited (newer post_modified, touched title or body), about 1% deleted and about
// 1.5% new items above the highest ID, with new dates, continued serials, maybe new
// writers. Demo IDs stay. Deterministic for the same settings.
void apply(Content &content, const GeneratorSettings &settings);

} // namespace SiteVariant
