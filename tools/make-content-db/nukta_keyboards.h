#pragma once

struct Content;

namespace NuktaKeyboards {

// Rewrites the text of each writer whose keyboard types letter + nukta into that form.
// Idempotent, so it can run again after items are added or edited.
void apply(Content &content);

} // namespace NuktaKeyboards
