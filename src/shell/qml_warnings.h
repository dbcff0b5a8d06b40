#pragma once

class QQmlEngine;

// The QML engine's warnings, printed as the engine prints them, except an image element's
// warning about a fetch that failed: the image cache has reported its host once already
// (ImageCacheFactory), and a screen of cards whose image host is unreachable would otherwise
// print a line per image.
namespace QmlWarnings {

void install(QQmlEngine *engine);

} // namespace QmlWarnings
