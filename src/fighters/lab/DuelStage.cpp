/*
 * Runs fighters in a bare scene and tallies what their swords touch. Spawn appends a fighter and
 * an empty equipment slot, Equip fills the newest slot, Start hands each fighter its slot by
 * index, and Step then drives the controls and the physics. Contacts come back through the IArena
 * callbacks, which count them in events and pass lasting ones on as damage. Scene and physics are
 * global, so building or destroying a stage resets both, and a second stage would wipe the first.
 */
#include "fighters/lab/DuelStage.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {
constexpr float kGroundHalfSize = 20.0f;
}

DuelStage::DuelStage()
{
    settings = PlayerSettings::Load("Fighters/PlayerSettings");
    SceneManager::Reset();
    Physics::Reset();
    SceneObject* floor = SceneObject::Create("Ground");
    // The box is 1 thick and centred at y = -0.5, which puts its top at y = 0, the level
    // DeepestIntoGround measures from.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {kGroundHalfSize * 2, 1, kGroundHalfSize * 2};
}

float DuelStage::DeepestIntoGround() const
{
    const PhysicsWorld& world = Physics::World();
    float deepest = 0;
    for (const Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
        const BodyBounds bounds = world.GetBounds(body->bodyId());
        const bool overGround = std::abs(bounds.min.x) < kGroundHalfSize && std::abs(bounds.min.z) < kGroundHalfSize;
        // A body clear of the ground gives a negative depth and leaves the result at 0: a lowest
        // point at y = -0.03 counts as 0.03, one at y = 0.2 as nothing.
        if (overGround) deepest = std::max(deepest, -bounds.min.y);
    }
    return deepest;
}

DuelStage::~DuelStage()
{
    SceneManager::Reset();
    Physics::Reset();
}

Player* DuelStage::Spawn(std::string_view prefabPath, float x, std::string_view swordPath, float scale)
{
    auto prefab = Resources::Load<Prefab>(prefabPath);
    if (!prefab) return nullptr;
    const Transform& t = prefab->root().transform();
    SceneObject* copy = Instantiate(prefab->root(), t.localPosition() + Vector3(x, 0, 0), t.localRotation());
    Player* player = copy ? copy->GetComponent<Player>() : nullptr;
    if (!player) return nullptr;
    if (scale != 1.0f) {
        // Asleep while scaled, so bodies and joints wake at the new size.
        copy->SetActive(false);
        copy->transform().SetLocalScale(Vector3::one() * scale);
        copy->SetActive(true);
    }
    if (!swordPath.empty()) {
        if (auto sword = Resources::Load<Prefab>(swordPath)) player->defaultSwordPrefab = sword;
    }
    fighters.emplace_back(player);
    // Keeps equipment parallel to fighters: Start reads both with one index, and Equip writes to
    // the last entry.
    equipment.emplace_back();
    return player;
}

void DuelStage::Equip(std::string_view bladeMaterialPath, std::string_view helmetPath)
{
    if (equipment.empty()) return;
    if (!bladeMaterialPath.empty()) equipment.back().bladeMaterial = Resources::Load<Material>(bladeMaterialPath);
    if (!helmetPath.empty()) equipment.back().helmet = Resources::Load<Prefab>(helmetPath);
}

void DuelStage::Start()
{
    for (size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i])
            fighters[i]->ManualStart(this, static_cast<int>(i), settings, nullptr, nullptr, equipment[i].bladeMaterial,
                                     equipment[i].helmet, nullptr);
}

Vector3 DuelStage::OpponentCenter(size_t index) const
{
    if (fighters.size() < 2) {
        Player* self = Fighter(index);
        return self ? self->CenterPosition() + Vector3(1, 0, 0) : Vector3::zero();
    }
    // The index wraps round: of three fighters, 0 faces 1, 1 faces 2 and 2 faces 0.
    Player* opponent = Fighter((index + 1) % fighters.size());
    return opponent ? opponent->CenterPosition() : Vector3::zero();
}

void DuelStage::Step()
{
    const float dt = Time::fixedDeltaTime();
    // Controls come before the simulation, so the physics step already runs with this step's
    // control applied.
    for (size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i]) fighters[i]->ManualFixedUpdate(dt, OpponentCenter(i));
    Physics::Simulate();
    time += dt;
}

void DuelStage::OnSwordHit(Player&, const Collision& collision)
{
    ++events.hits;
    events.hitBodies.push_back(collision.rigidbody);
}

void DuelStage::OnSwordStay(Player& owner, const Collision& collision)
{
    Player* victim = Player::GetOwner(collision.rigidbody);
    // A body without an owner, or the striker's own, leaves nobody to damage, so the contact is
    // only counted.
    if (!victim || victim == &owner) {
        ++events.selfContacts;
        return;
    }
    ++events.stays;
    // The striker supplies the attack factor and the victim decides the outcome; a cut is counted
    // only when OnDamage returns true.
    if (victim->OnDamage(collision.rigidbody, owner.AttackFactor())) ++events.cuts;
}

void DuelStage::OnBladeContact(const Collision&) { ++events.clashes; }
