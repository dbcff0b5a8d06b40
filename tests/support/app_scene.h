#pragma once

class QQmlEngine;

// How the tests and benchmarks that draw the app's screens start, as the app itself does: the
// offscreen platform unless the caller chose one, the Material style, the fonts, the
// appearance loaded, and an engine that finds the module "Velmora" and the image providers.
// Their user folders come from the test environment (velmora_testenv) or a TestHome.
namespace AppScene {
enum class Fonts {
    AsChosen, // registered as the app does, when the appearance asks for them
    All, // every reader font at once, so that a timing never includes registering one
};

// Before the application object is made.
void useOffscreenByDefault();
// After it: the style and the fonts, then waits for the appearance; false if it did not load.
[[nodiscard]] bool prepare(Fonts fonts = Fonts::AsChosen, int timeoutMs = 20000);
// The app's module and image providers on an engine of the caller's own.
void setUpEngine(QQmlEngine &engine);
} // namespace AppScene
