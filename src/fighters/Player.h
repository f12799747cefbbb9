#pragma once
// One fighter: a ragdoll (Man) kept standing and swinging by PID controllers that push its
// pelvis, feet, head and sword hand towards goals every fixed step, and its hit points.

#include "engine/assets/Prefab.h"
#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "fighters/IArena.h"
#include "sound/IVibrator.h"
#include "fighters/Man.h"
#include "fighters/PlayerSettings.h"
#include "fighters/pid/PidController3.h"
#include "fighters/pid/PidControllerRotation.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class Player final : public Engine::Component {
public:
    using Settings = PlayerSettings;
    using Hp = PlayerHp;

    bool playable = false;
    Engine::Handle<Man> man;
    std::shared_ptr<Engine::Prefab> defaultSwordPrefab;
    static void DescribeFields(Engine::FieldBuilder<Player>& f);

    // settings and the arena must outlive the fighter; vibrator may be null. A null blade material
    // keeps the sword template's own.
    void ManualStart(IArena* level, int index, const Settings& settings, Morvek::HyperCasual::IVibrator* vibrator,
                     std::shared_ptr<Engine::Prefab> swordPrefabOverride, std::shared_ptr<Engine::Material> bladeMaterial,
                     std::shared_ptr<Engine::Prefab> helmetPrefab, std::shared_ptr<Engine::Prefab> lethalEffectPrefab);
    void ManualFixedUpdate(float deltaTime, Engine::Vector3 opponentCenter);
    void ManualUpdate(float deltaTime);
    void OnStartPlay(Engine::Vector3 startPoint);
    void MoveSword(Engine::Vector3 p) { swordPositionGoal = p; }
    void ReleaseSword();
    // Null keeps the current template or material; the held sword is always spawned afresh.
    void EquipSword(std::shared_ptr<Engine::Prefab> newSwordPrefab, std::shared_ptr<Engine::Material> newBladeMaterial);
    // Worn only when the fighter's renderers have a "Body" and a "Joint" material to colour it with.
    void EquipHelmet(std::shared_ptr<Engine::Prefab> helmetPrefab);
    Engine::SceneObject* HelmetObject() const { return helmet.get(); }

    Engine::Vector3 CenterPosition() const;
    Engine::Vector3 SwordHandPosition() const { return man->SwordHandPosition(); }
    Engine::Vector3 SwordTipPosition() const { return man->GetSwordTipPosition(); }
    Engine::SceneObject* SwordObject() const { return man->SwordObject(); }
    bool HasSword() const { return man->HasSword(); }
    float AttackFactor() const { return settings->attack; }
    bool ToRight() const;
    bool Playable() const { return playable; }
    const std::shared_ptr<Engine::Material>& BladeMaterial() const { return bladeMaterial; }
    int Index() const { return index; }
    Engine::Vector3 SwordPositionGoal() const { return swordPositionGoal; }
    Engine::Vector3 SwordControlPoint() const;
    bool SwordControlStarted() const { return swordControlStarted; }
    // The pelvis goal of the last fixed step (while the legs are whole).
    Engine::Vector3 LastPelvisGoal() const { return lastPelvisGoal; }

    // Damage.
    void OnSwordHit(const Engine::Collision& collision);
    void OnSwordStay(const Engine::Collision& collision);
    bool OnDamage(Engine::Rigidbody* rigidbody, float attackFactor);
    void Cut(Engine::Rigidbody* rigidbody);
    static Player* GetOwner(const Engine::Rigidbody* rigidbody);
    void GetBodyPartViewPositions(std::vector<Engine::Vector3>& pointsOut, float radius) const;
    bool Dead() const { return hp.main <= 0.0f; }
    float MainHp() const { return hp.main; }
    const Hp& HitPoints() const { return hp; }
    float DeadTimer() const { return deadTimer; }
    void DebugKill();

private:
    struct Controllers;
    // The pelvis goal for the given foot goals x and sword drop (scale applied).
    Engine::Vector3 PelvisGoal(float rearGoalX, float frontGoalX, float drop, float scale) const;
    // Shoulder to sword hand with the arm straight.
    float StraightArmReach() const;
    // The sword push with its outward part faded out as the arm nears straight.
    Engine::Vector3 GivingWayAlongTheArm(Engine::Vector3 push, Engine::Vector3 handPosition) const;

    std::unique_ptr<Controllers> controllers;
    Engine::Vector3 rearFootBasePosition;
    float frontFootZ = 0.0f;
    float legOffsetY = 0.0f;
    Engine::Vector3 swordPositionGoal;
    Engine::Vector3 lastPelvisGoal;
    std::optional<float> strideHandX;
    float armReach = 0.0f;
    bool stancePrimed = false;
    // Where the feet and pelvis stood when the stance first took hold, and for how long it has.
    std::optional<std::array<Engine::Vector3, 3>> stanceFrom;
    float stanceTime = 0.0f;
    bool swordControlStarted = false;
    IArena* level = nullptr;
    int index = 0;
    float deadTimer = 0.0f;
    const Settings* settings = nullptr;
    Hp hp;
    Morvek::HyperCasual::IVibrator* vibrator = nullptr;
    Engine::Vector3 swordControlOffset;
    Engine::Handle<Engine::SceneObject> helmet;
    std::shared_ptr<Engine::Material> bladeMaterial;
    std::shared_ptr<Engine::Prefab> swordPrefab;

public:
    Player();
    ~Player() override;
};
