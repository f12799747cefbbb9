#pragma once
// What the desktop ad SDK draws on its overlay canvas: a full-screen placeholder ad (card,
// close control, countdown for a rewarded ad, call to action), the bottom banner and the two
// debugging screens. Refresh brings it in line with the SDK's state.

#include <string>

namespace Engine {
class SceneObject;
namespace UI {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Engine::Services {

class AdMediationSdk;

class AdPlaceholderView {
public:
    explicit AdPlaceholderView(AdMediationSdk& sdk);
    void Refresh();

    // The full-screen ad's close control while it is offered, else null (the bot aims at it).
    SceneObject* CloseControl() const;

private:
    void BuildFullScreen(SceneObject* root);
    void BuildBanner(SceneObject* root);
    void BuildDebugger(SceneObject* root);
    void RefreshFullScreen();
    void RefreshDebugger();

    AdMediationSdk& sdk;
    UI::Canvas* canvas = nullptr;
    SceneObject* fullScreen = nullptr;
    UI::Image* art = nullptr;
    UI::Text* title = nullptr;
    UI::Text* detail = nullptr;
    UI::Text* status = nullptr;
    SceneObject* progress = nullptr;
    UI::RectTransform* progressFill = nullptr;
    UI::Image* closeCircle = nullptr;
    UI::Text* closeGlyph = nullptr;
    SceneObject* banner = nullptr;
    UI::Image* bannerStrip = nullptr;
    SceneObject* debugger = nullptr;
    UI::Text* debuggerTitle = nullptr;
    UI::Text* debuggerBody = nullptr;
};

}  // namespace Engine::Services
