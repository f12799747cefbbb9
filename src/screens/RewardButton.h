#pragma once
// The button that pays with an advertisement: a face, a movie icon (hidden when the reward is
// free), a label and a spinner that turns while the advertisement is still loading. While it
// loads, or once pressed, the face is tinted and presses are ignored.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

#include <functional>
#include <string>

namespace Morvek::HyperCasual {
class SoundManager;
}

namespace Morvek {

class RewardButton final : public Engine::Component,
                           public Engine::UI::IPointerDownHandler,
                           public Engine::UI::IPointerClickHandler,
                           public Engine::UI::IBeginDragHandler,
                           public Engine::UI::IDragHandler,
                           public Engine::UI::IEndDragHandler {
public:
    using FireHandler = std::function<void(int id)>;
    using PointerCallback = std::function<void(Engine::UI::PointerEventData&)>;

    std::string soundName;
    Engine::Color inactiveColorTint{0.55f, 0.55f, 0.55f, 1.0f};
    Engine::Handle<Engine::UI::Image> baseImage;
    Engine::Handle<Engine::UI::Image> movieIcon;
    Engine::Handle<Engine::UI::Image> loadingIcon;
    Engine::Handle<Engine::UI::Text> text;
    bool useInactiveColorWhenLocked = false;
    bool useClick = false;
    static void DescribeFields(Engine::FieldBuilder<RewardButton>& f);

    // Set once it fired; presses are ignored until Reset.
    bool Pressed() const { return pressed; }
    int Id() const { return id; }
    bool Loading() const { return loading; }
    bool Free() const;

    void ManualStart(FireHandler onFire, bool free, const std::string& textOverride, int id,
                     HyperCasual::SoundManager* soundManager);
    void ToFree();
    void EnableClick(PointerCallback onBeginDrag, PointerCallback onEndDrag);
    void ManualUpdate(bool rewardedReady, float deltaTime);
    void Reset() { pressed = false; }

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData&) override {}
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

private:
    void Fire();
    void Tint(Engine::Color face, Engine::Color icon);

    bool pressed = false;
    int id = 0;
    bool loading = false;
    bool dragging = false;
    FireHandler onFire;
    PointerCallback onBeginDrag;
    PointerCallback onEndDrag;
    Engine::Color originalMovieIconColor = Engine::Color::white();
    Engine::Color originalBaseColor = Engine::Color::white();
    HyperCasual::SoundManager* soundManager = nullptr;
};

}  // namespace Morvek
