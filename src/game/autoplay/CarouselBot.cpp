/*
 * Compares the newest unlocked sword and blade with the ones in use and turns a difference into
 * mouse records, at most one per call. NextEvent first sends the release owed from an earlier tap,
 * then hands over to Choose while the carousel is open, and otherwise decides whether to open it.
 * The wanted names and the ones in use are stored before the opening tap, and Choose works from
 * them until the carousel is gone. Frame counts bound the waits for the carousel and for the
 * sword.
 */
#include "game/autoplay/CarouselBot.h"

#include "arena/tables/SaveData.h"
#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/ScreenPoint.h"
#include "game/Main.h"
#include "game/autoplay/MouseRecord.h"
#include "game/autoplay/RewardBot.h"
#include "screens/MainUi.h"
#include "screens/SwordSelection.h"

#include <cmath>

namespace {

// Waits longer than these mean the carousel did not come or the sword cannot be reached.
constexpr int OpeningFrames = 30;
// Counted from the tap that opens the carousel, since nothing resets frames when it appears.
constexpr int ChoosingFrames = 600;

} // namespace

// The place is kept because the release must follow later: a tap's goes out on the next NextEvent
// call, a held press stays down until Choose ends it.
std::optional<Engine::InputEvent> CarouselBot::Press(Engine::Vector2 at, bool holdUntilReleased)
{
    if (holdUntilReleased)
        holding = at;
    else
        pressedAt = at;
    return MouseRecord(Engine::EventType::MouseDown, at);
}

std::optional<Engine::InputEvent> CarouselBot::NextEvent(Main& main)
{
    if (!enabled) return std::nullopt;
    // The owed release comes before any look at the game, so a tap is completed even if it has
    // just closed the carousel.
    if (pressedAt) {
        const Engine::Vector2 at = *pressedAt;
        pressedAt.reset();
        return MouseRecord(Engine::EventType::MouseUp, at);
    }
    ++frames;
    if (SwordSelection* carousel = main.OpenedSwordSelection()) {
        phase = Phase::Choosing;
        return Choose(*carousel);
    }
    // With OpeningFrames at 30, the count of 31 without a carousel gives up. Control then falls
    // through, and lastTried keeps the same change from being started again.
    if (phase == Phase::Choosing || (phase == Phase::Opening && frames > OpeningFrames)) {
        phase = Phase::Idle; // closed, or it never came
        holding.reset();
    }
    if (phase != Phase::Idle || main.GetState() != Main::State::Drawing || !main.CurrentLevel()) return std::nullopt;

    const SaveData& save = main.GetSaveData();
    // The last entry of each list is taken as the newest. An empty list falls back to the name in
    // use, so that half asks for no change.
    wantedSword = save.unlockedSwordNames.empty() ? save.UsingSwordName() : save.unlockedSwordNames.back();
    wantedBlade = save.unlockedBladeMaterialNames.empty() ? save.UsingBladeMaterialName()
                                                          : save.unlockedBladeMaterialNames.back();
    const std::string change = wantedSword + " " + wantedBlade;
    if ((wantedSword == save.UsingSwordName() && wantedBlade == save.UsingBladeMaterialName()) || change == lastTried)
        return std::nullopt;
    const MainUi* hud = main.mainUi.get();
    const auto button = hud && hud->swordSelectButton ? Engine::UI::ScreenPointOf(hud->swordSelectButton->gameObject()) : std::nullopt;
    // An ad still on screen is closed first.
    if (!button || !RewardBot::Uncovered(*hud->swordSelectButton, *button)) return std::nullopt;
    // Recorded only once the button can be tapped, so a covered button leaves the change open for
    // a later frame.
    lastTried = change;
    usingSword = save.UsingSwordName();
    usingBlade = save.UsingBladeMaterialName();
    phase = Phase::Opening;
    frames = 0;
    return Press(*button);
}

std::optional<Engine::InputEvent> CarouselBot::Choose(SwordSelection& carousel)
{
    // Out of time with a cursor button down: let go first, and the next call turns to the sword in
    // use.
    if (holding && frames > ChoosingFrames) {
        const Engine::Vector2 at = *holding;
        holding.reset();
        return MouseRecord(Engine::EventType::MouseUp, at);
    }
    const ColorSelectionItem* colour = nullptr;
    const SwordSelectionItem* wanted = nullptr;
    const SwordSelectionItem* inUse = nullptr;
    for (const auto& item : carousel.colorItems) {
        if (item && !item->Locked() && item->BladeMaterialName() == wantedBlade) colour = item.get();
    }
    for (const auto& item : carousel.items) {
        if (!item) continue;
        if (!item->Locked() && item->SwordName() == wantedSword) wanted = item.get();
        if (item->SwordName() == usingSword) inUse = item.get();
    }
    // The colour goes before the sword, because a tap on a sword can close the carousel. It is
    // tapped until the carousel reports it as selected; a locked colour was never matched, so this
    // step is skipped.
    if (colour && wantedBlade != usingBlade && carousel.SelectedBladeMaterialName() != wantedBlade) {
        if (const auto at = Engine::UI::ScreenPointOf(colour->button->gameObject())) return Press(*at);
    }
    // A sword it cannot reach is given up: the one in use closes the carousel unchanged.
    const SwordSelectionItem* target = wanted && frames <= ChoosingFrames ? wanted : inUse;
    const auto at = target && target->button ? Engine::UI::ScreenPointOf(target->button->gameObject()) : std::nullopt;
    if (!at) return std::nullopt;
    const float width = static_cast<float>(Engine::Application::screenWidth());
    // The middle is a band of 20% of the width to each side of the centre: between 300 and 700 on
    // a screen 1000 wide.
    const bool middle = std::fabs(at->x - width * 0.5f) < width * 0.2f;
    // The cursor button stays down until the sword enters the band. The release goes where the
    // press was, and the sword itself is tapped on a later call.
    if (holding) {
        if (!middle) return std::nullopt;
        const Engine::Vector2 cursorAt = *holding;
        holding.reset();
        return MouseRecord(Engine::EventType::MouseUp, cursorAt);
    }
    if (middle) return Press(*at);
    // The left cursor turns the arc so that the swords move left.
    const Morvek::DownButton* cursor = at->x > width * 0.5f ? carousel.leftCursor.get() : carousel.rightCursor.get();
    const auto cursorAt = cursor ? Engine::UI::ScreenPointOf(cursor->gameObject()) : std::nullopt;
    if (!cursorAt) return std::nullopt;
    return Press(*cursorAt, true);
}
