/*
 * Collects the IDs of writers flagged decomposedNukta while rewriting their display names, then
 * rewrites title, content and excerpt of the posts they authored. Slugs and other writers' posts
 * keep their form.
 */
#include "nukta_keyboards.h"

#include "bengali_script.h"
#include "content_model.h"

#include <QSet>

void NuktaKeyboards::apply(Content &content)
{
    QSet<int> decomposing;
    for (Writer &w : content.users) {
        if (w.decomposedNukta) {
            decomposing.insert(w.id);
            w.displayName = BengaliScript::withDecomposedNukta(w.displayName);
        }
    }
    for (Post &p : content.posts) {
        if (!decomposing.contains(p.author))
            continue;
        p.title = BengaliScript::withDecomposedNukta(p.title);
        p.content = BengaliScript::withDecomposedNukta(p.content);
        p.excerpt = BengaliScript::withDecomposedNukta(p.excerpt);
    }
}
