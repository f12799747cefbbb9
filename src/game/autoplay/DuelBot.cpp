#include "game/autoplay/DuelBot.h"


#include "arena/Level.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/events/PointerEventData.h"
#include "fighters/Player.h"
#include "game/Main.h"

namespace {

constexpr int MovesPerStroke = 24;

}  // namespace

void DuelBot::Configure(Main& driver, Strategy s)
{
    main = &driver;
    strategy = s;
}

std::vector<Engine::Vector2> DuelBot::PlanStroke() const
{
    const Level* level = main ? main->CurrentLevel() : nullptr;
    Engine::Camera* camera = Engine::Camera::main();
    if (!level || !camera || !level->Hero() || !level->HeroOpponent()) return {};
    const Engine::Vector3 hero = level->Hero()->CenterPosition();
    const Engine::Vector3 enemy = level->HeroOpponent()->CenterPosition();
    std::vector<Engine::Vector3> world;
    const float shift = 0.12f * static_cast<float>(attemptsOnLevel % 3 == 2 ? -1 : attemptsOnLevel % 3);
    if (strategy == Strategy::Aim) {
        // From above the hero's sword down through the enemy's neck and chest to its far hip.
        world = {{hero.x + 0.3f, enemy.y + 1.3f + shift, 0.0f},
                 {enemy.x - 0.25f, enemy.y + 0.75f + shift, 0.0f},
                 {enemy.x + 0.05f, enemy.y + 0.35f + shift, 0.0f},
                 {enemy.x + 0.45f, enemy.y - 0.25f + shift, 0.0f}};
    } else {
        // Far above both fighters and away from the enemy.
        world = {{hero.x - 0.5f, hero.y + 2.6f, 0.0f}, {hero.x - 1.4f, hero.y + 2.9f, 0.0f}};
    }
    std::vector<Engine::Vector2> points;
    for (int i = 0; i <= MovesPerStroke; ++i) {
        const float t = static_cast<float>(i) / MovesPerStroke * static_cast<float>(world.size() - 1);
        const size_t k = std::min(static_cast<size_t>(t), world.size() - 2);
        const Engine::Vector3 p = world[k] + (world[k + 1] - world[k]) * (t - static_cast<float>(k));
        const Engine::Vector3 s = camera->WorldToScreenPoint(p);
        points.push_back({s.x, s.y});
    }
    return points;
}

void DuelBot::Update()
{
    if (!main) return;
    Level* level = main->CurrentLevel();
    if (nextStep < 0) {
        if (!level || level == strokeLevel.get() || main->GetState() != Main::State::Drawing) return;
        // A replayed round spawns a fresh arena, so each arena gets exactly one stroke.
        attemptsOnLevel = main->LevelIndex() == lastLevelIndex ? attemptsOnLevel + 1 : 0;
        lastLevelIndex = main->LevelIndex();
        stroke = PlanStroke();
        if (stroke.empty()) return;
        strokeLevel = level;
        nextStep = 0;
    }
    Deliver(nextStep++);
    if (nextStep > static_cast<int>(stroke.size())) nextStep = -1;
}

void DuelBot::Deliver(int step)
{
    Engine::UI::PointerEventData data;
    if (step == 0) {
        data.position = data.pressPosition = stroke.front();
        main->OnPointerDown(data);
    } else if (step < static_cast<int>(stroke.size())) {
        data.position = stroke[step];
        data.delta = stroke[step] - stroke[step - 1];
        main->OnDrag(data);
    } else {
        data.position = stroke.back();
        main->OnPointerUp(data);
    }
}
