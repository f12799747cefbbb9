/*
 * Answers an open reward screen with a tap on one of its two buttons, spread over two calls by
 * pressedAt. Uncovered is independent of that state and lets other bots test whether a tap would
 * land.
 */
#include "game/autoplay/RewardBot.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "game/Main.h"
#include "game/autoplay/MouseRecord.h"
#include "engine/ui/layout/ScreenPoint.h"
#include "screens/NewSwordUi.h"

#include <vector>

// Takes the front raycast hit and climbs its parents, so a label inside a button counts as the
// button. Without an event system or a hit the answer is false.
bool RewardBot::Uncovered(const Engine::Component& element, Engine::Vector2 at)
{
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::current();
    if (!events) return false;
    Engine::UI::PointerEventData probe;
    probe.position = at;
    std::vector<Engine::UI::RaycastResult> hits;
    events->RaycastAll(probe, hits);
    for (const Engine::Transform* t = hits.empty() ? nullptr : &hits.front().gameObject->transform(); t; t = t->parent())
        if (t == &element.transform()) return true;
    return false;
}

std::optional<Engine::InputEvent> RewardBot::NextEvent(const Main& main)
{
    // Released at the stored place before the screen is looked up, as the press itself may have
    // closed it.
    if (pressedAt) {
        const Engine::Vector2 at = *pressedAt;
        pressedAt.reset();
        return MouseRecord(Engine::EventType::MouseUp, at);
    }
    const NewSwordUi* screen = main.OpenedRewardScreen();
    // While the advertisement plays the offer waits for it.
    if (!screen || screen->Accepted()) return std::nullopt;
    const Engine::Component* button = nullptr;
    // A button that is still loading leaves button null, and the next call looks again.
    if (choice == Choice::Decline) button = screen->declineButton.get();
    else if (screen->acceptButton && !screen->acceptButton->Loading()) button = screen->acceptButton.get();
    pressedAt = button ? Engine::UI::ScreenPointOf(button->gameObject()) : std::nullopt;
    if (!pressedAt) return std::nullopt;
    return MouseRecord(Engine::EventType::MouseDown, *pressedAt);
}
