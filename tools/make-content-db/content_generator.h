#pragma once

#include "content_model.h"
#include "generator_settings.h"

namespace ContentGenerator {

// The archive as the app ships it. The same settings always give the same content.
Content shipped(const GeneratorSettings &settings);

} // namespace ContentGenerator
