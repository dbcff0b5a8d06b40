#pragma once

#include "components/body_text_state.h"

#include <QTest>
#include <memory>

// The reader's model of a body over `blocks`, once its text is made (on a worker thread).
inline std::unique_ptr<BodyTextState> builtBodyText(const QList<HtmlBlock> &blocks)
{
    auto state = std::make_unique<BodyTextState>();
    state->setBlocks(blocks);
    if (!QTest::qWaitFor([&] { return state->ready(); }))
        qFatal("the body's text was not built");
    return state;
}
