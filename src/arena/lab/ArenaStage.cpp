/*
 * Spawns an arena prefab into a freshly reset scene and physics world, starts it by hand and
 * advances it in fixed steps. The constructor does the whole setup, and Step and the two fighter
 * accessors then work on the level it found, doing without it when there is none. The scene and
 * physics resets are global, so building or destroying a stage clears whatever either world holds
 * at that moment.
 */
#include "arena/lab/ArenaStage.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/scene/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"

using namespace Engine;

namespace {

std::shared_ptr<Prefab> LoadOrNull(std::string_view path)
{
    return path.empty() ? nullptr : Resources::Load<Prefab>(path);
}

} // namespace

ArenaStage::ArenaStage(std::string_view arenaPath, const ArenaEquipment& equipment)
{
    settings = PlayerSettings::Load("Fighters/PlayerSettings");
    SceneManager::Reset();
    Physics::Reset();
    auto arena = Resources::Load<Prefab>(arenaPath);
    SceneObject* copy = arena ? Instantiate(*arena) : nullptr;
    level = copy ? copy->GetComponent<Level>() : nullptr;
    if (!level) return;
    Level::StartArgs args;
    args.lethalEffectPrefab = LoadOrNull(equipment.lethalEffect);
    args.hitEffectPrefab = LoadOrNull(equipment.hitEffect);
    // The level gets the address of a member. It stays valid because a stage can't be copied and
    // the destructor resets the scene before its members go.
    args.playerSettings = &settings;
    args.heroSwordPrefab = LoadOrNull(equipment.heroSword);
    args.enemySwordPrefab = LoadOrNull(equipment.enemySword);
    args.vibrator = equipment.vibrator;
    level->ManualStart(args);
}

ArenaStage::~ArenaStage()
{
    SceneManager::Reset();
    Physics::Reset();
}

Player* ArenaStage::Hero() const { return level && !level->Players().empty() ? level->Players()[0].get() : nullptr; }

Player* ArenaStage::Enemy() const { return level && level->Players().size() > 1 ? level->Players()[1].get() : nullptr; }

void ArenaStage::Step()
{
    if (level) level->ManualFixedUpdate(Time::fixedDeltaTime());
    Physics::Simulate();
}

void ArenaStage::HoldBladeIn(Player& attacker, Rigidbody& target)
{
    Rigidbody* hand = attacker.man->SwordHandRigidbody();
    if (!hand) return;
    hand->SetKinematic(true);
    target.SetKinematic(true);
    // Level and across the fighter, so the blade stays clear of the parts above and below.
    const Vector3 handToTip = attacker.SwordTipPosition() - attacker.SwordHandPosition();
    // Keeps the blade's length and its left or right sense: a hand-to-tip vector of (-0.3, 0.4, 0)
    // becomes (-0.5, 0, 0).
    const Vector3 across = Vector3(handToTip.x < 0.0f ? -1.0f : 1.0f, 0, 0) * handToTip.magnitude();
    // In that example the hand goes 0.3 to the +x side of the target, which puts the target 60% of
    // the way from hand to tip.
    hand->transform().SetPositionAndRotation(target.position() - across * 0.6f,
                                             Quaternion::FromToRotation(handToTip, across) * hand->rotation());
}
