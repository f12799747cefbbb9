/*
 * Plans one stroke per arena as screen points and plays it back as one mouse record per call.
 * NextEvent lets the reward bot answer first; between strokes it also waits for ads and the
 * carousel bot before it plans anything. The scatter and the attempt count are set just before
 * PlanStroke, which reads them, and Step then turns each index into a press, a move or a release.
 * A negative nextStep means that no stroke is under way.
 */
#include "game/autoplay/DuelBot.h"

#include "arena/Level.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/events/BaseInput.h"
#include "fighters/Player.h"
#include "game/Main.h"

#include <algorithm>
#include <cmath>

namespace {

// 24 moves need 25 points and make 26 records: the press, the moves and the release.
constexpr int MovesPerStroke = 24;

}  // namespace

// Empty when the level, the camera or either fighter is absent; NextEvent then leaves strokeLevel
// alone and can plan again on the next call.
std::vector<Engine::Vector2> DuelBot::PlanStroke() const
{
    const Level* level = main->CurrentLevel();
    Engine::Camera* camera = Engine::Camera::main();
    if (!level || !camera || !level->Hero() || !level->Fighter(1)) return {};
    const Engine::Vector3 hero = level->Hero()->CenterPosition();
    // Fighter 1 is the one the round is judged by, in arenas with two enemies too.
    const Engine::Vector3 enemy = level->Fighter(1)->CenterPosition();
    std::vector<Engine::Vector3> world;
    // Attempts 0, 1 and 2 shift the chop by 0, 0.12 and -0.12, and attempt 3 starts over at 0.
    // Only the aimed stroke uses it.
    const float shift = 0.12f * static_cast<float>(attemptsOnLevel % 3 == 2 ? -1 : attemptsOnLevel % 3);
    if (strategy == Strategy::Aim) {
        // A vertical chop from above the enemy's head down through its neck and chest.
        world = {{enemy.x - 0.1f, enemy.y + 1.4f + shift, 0.0f},
                 {enemy.x, enemy.y + 0.6f + shift, 0.0f},
                 {enemy.x, enemy.y - 0.2f + shift, 0.0f}};
    } else {
        // Far above both fighters and away from the enemy.
        world = {{hero.x - 0.5f, hero.y + 2.6f, 0.0f}, {hero.x - 1.4f, hero.y + 2.9f, 0.0f}};
    }
    // Each point is turned about the enemy's centre in the x-y plane, then moved, with z
    // unchanged. A quarter turn would take a point 1 above the centre to 1 on its negative x side.
    if (Scattering()) {
        const float c = std::cos(aimTilt), s = std::sin(aimTilt);
        for (Engine::Vector3& p : world) {
            const Engine::Vector3 r = p - enemy;
            p = {enemy.x + c * r.x - s * r.y + aimOffset.x, enemy.y + s * r.x + c * r.y + aimOffset.y, p.z};
        }
    }
    const auto width = static_cast<float>(Engine::Application::screenWidth());
    const auto height = static_cast<float>(Engine::Application::screenHeight());
    std::vector<Engine::Vector2> points;
    for (int i = 0; i <= MovesPerStroke; ++i) {
        const float t = static_cast<float>(i) / MovesPerStroke * static_cast<float>(world.size() - 1);
        // Three world points let t run from 0 to 2: step 18 gives t = 1.5, halfway along the
        // second segment. At the last step t is 2, and the cap keeps k at 1 so that k + 1 still
        // exists. The path therefore needs at least two points.
        const size_t k = std::min(static_cast<size_t>(t), world.size() - 2);
        const Engine::Vector3 p = world[k] + (world[k + 1] - world[k]) * (t - static_cast<float>(k));
        const Engine::Vector3 s = camera->WorldToScreenPoint(p);
        // A finger stays on the glass: points past the edge are drawn along it.
        points.push_back({std::clamp(s.x, 1.0f, width - 2.0f), std::clamp(s.y, 1.0f, height - 2.0f)});
    }
    return points;
}

std::optional<Engine::InputEvent> DuelBot::NextEvent()
{
    // Asked even in the middle of a stroke. Returning here leaves nextStep as it was, so the
    // stroke goes on later without losing a point.
    if (auto answer = rewardBot.NextEvent(*main)) return answer;
    if (nextStep < 0) {
        // An ad still on screen (one left by the game's NEXT button) is closed before the next move.
        if (const auto* ads = Engine::Services::AdMediationSdk::Current(); ads && ads->ShowingFullScreen())
            return std::nullopt;
        if (auto change = carouselBot.NextEvent(*main)) return change;
        // The carousel bot can be waiting without a record to send; a stroke begun now would mix
        // with its taps.
        if (carouselBot.Busy()) return std::nullopt;
    }
    Level* level = main->CurrentLevel();
    if (nextStep < 0) {
        if (!level || level == strokeLevel.get() || main->GetState() != Main::State::Drawing) return std::nullopt;
        // A replayed round spawns a fresh arena, so each arena gets exactly one stroke.
        attemptsOnLevel = main->LevelIndex() == lastLevelIndex ? attemptsOnLevel + 1 : 0;
        lastLevelIndex = main->LevelIndex();
        // Drawn once per stroke and kept in members, so PlanStroke can be called repeatedly and
        // give the same scatter.
        if (Scattering()) {
            aimOffset = random.InsideUnitCircle() * scatter.offset;
            aimTilt = random.Range(-scatter.tiltDegrees, scatter.tiltDegrees) * Engine::Mathf::Deg2Rad;
        }
        stroke = PlanStroke();
        if (stroke.empty()) return std::nullopt;
        strokeLevel = level;
        nextStep = 0;
    }
    const Engine::InputEvent event = Step(nextStep++);
    // Step equal to the stroke's size is the release: with 25 points, step 25 ends the stroke and
    // nextStep, now 26, goes back to -1.
    if (nextStep > static_cast<int>(stroke.size())) nextStep = -1;
    return event;
}

int DuelBot::FeedEachFrame(Engine::Runtime& runtime)
{
    return runtime.AddHook(Engine::RuntimePhase::Platform, [this] {
        if (const auto event = NextEvent()) Engine::UI::BaseInput::Shared().Feed(*event);
    });
}

// Only moves carry a delta, the distance from the previous point. The release repeats the last
// point, so the pointer does not jump as it lifts.
Engine::InputEvent DuelBot::Step(int step) const
{
    Engine::InputEvent event;
    event.button = 0;
    if (step == 0) {
        event.type = Engine::EventType::MouseDown;
        event.position = stroke.front();
    } else if (step < static_cast<int>(stroke.size())) {
        event.type = Engine::EventType::MouseMove;
        event.position = stroke[static_cast<size_t>(step)];
        event.delta = stroke[static_cast<size_t>(step)] - stroke[static_cast<size_t>(step) - 1];
    } else {
        event.type = Engine::EventType::MouseUp;
        event.position = stroke.back();
    }
    return event;
}
