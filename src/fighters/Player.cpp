/*
 * Brings a fighter to its starting state and changes its equipment. ManualStart stores the shared
 * services, starts the Man, puts its bodies in their collision group, records the stance from the
 * feet and finally builds the controllers and the helmet. The chosen sword template and blade
 * material are remembered, so later equipment changes can replace one and reuse the other. Sword
 * work and hand geometry are passed on to Man.
 */
#include "fighters/Player.h"

#include "engine/scene/FieldTable.h"
#include "fighters/FighterLayers.h"
#include "fighters/PlayerControllers.h"

#include "engine/core/Log.h"
#include "engine/render/scene/MeshRenderer.h"
#include "fighters/Helmet.h"

#include <fmt/format.h>

using namespace Engine;

// Constructor and destructor are defined here because Controllers is incomplete in the header, and
// unique_ptr needs the full type to delete it.
Player::Player() = default;
Player::~Player() = default;

void Player::DescribeFields(FieldBuilder<Player>& f)
{
    f.Field("playable", &Player::playable).Field("man", &Player::man).Field("defaultSwordPrefab", &Player::defaultSwordPrefab);
}

void Player::ManualStart(IArena* arena, int fighterIndex, const Settings& sharedSettings, Morvek::HyperCasual::IVibrator* vibratorService,
                         std::shared_ptr<Prefab> swordPrefabOverride, std::shared_ptr<Material> newBladeMaterial,
                         std::shared_ptr<Prefab> helmetPrefab, std::shared_ptr<Prefab> lethalEffectPrefab)
{
    settings = &sharedSettings;
    level = arena;
    index = fighterIndex;
    hp = Hp(settings->hp);
    vibrator = vibratorService;
    bladeMaterial = std::move(newBladeMaterial);
    // The override wins over the prefab's own default, and the choice is kept for later EquipSword
    // calls.
    swordPrefab = swordPrefabOverride ? std::move(swordPrefabOverride) : defaultSwordPrefab;
    if (!man) {
        Log::Error(fmt::format("{}: Player has no Man; the fighter cannot start", gameObject().name()));
        return;
    }
    man->ManualStart(this, swordPrefab, bladeMaterial, std::move(lethalEffectPrefab));
    // Has to follow the Man's start, which fills the body list; before that there would be nothing
    // to assign.
    FighterLayers::Assign(*man, index);
    deadTimer = 0.0f;
    const Man::BodyParts& parts = man->Parts();
    const Vector3 leftFoot = parts.LeftFoot()->position();
    // Splits the left foot into a ground point and a height: a foot at (-0.2, 0.1, 0.3) gives the
    // base (-0.2, 0, 0.3) and legOffsetY 0.1.
    rearFootBasePosition = {leftFoot.x, 0.0f, leftFoot.z};
    legOffsetY = leftFoot.y;
    frontFootZ = parts.RightFoot()->position().z;
    strideHandX.reset();
    stancePrimed = false;
    armReach = StraightArmReach();
    // Built anew at each start, so nothing carries over from the controllers of an earlier one.
    controllers = std::make_unique<Controllers>(*settings);
    EquipHelmet(std::move(helmetPrefab));
}

void Player::ManualUpdate(float deltaTime)
{
    if (man) man->ManualUpdate(deltaTime);
}

void Player::ReleaseSword() { man->ReleaseSword(); }

void Player::EquipSword(std::shared_ptr<Prefab> newSwordPrefab, std::shared_ptr<Material> newBladeMaterial)
{
    if (newSwordPrefab) swordPrefab = std::move(newSwordPrefab);
    if (newBladeMaterial) bladeMaterial = std::move(newBladeMaterial);
    // Passes the remembered template, not the argument, so a change of material alone also
    // respawns the sword.
    if (man) man->EquipSword(swordPrefab, bladeMaterial);
}

void Player::EquipHelmet(std::shared_ptr<Prefab> helmetPrefab)
{
    if (!helmetPrefab || !man || !man->Parts().Head()) return;
    std::shared_ptr<Material> body, joint;
    for (const MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        for (const std::shared_ptr<Material>& m : renderer->sharedMaterials()) {
            if (!m) continue;
            // The search is case-sensitive and the last match wins. A name holding both words
            // counts as body, since that test comes first.
            if (m->name.find("Body") != std::string::npos) body = m;
            else if (m->name.find("Joint") != std::string::npos) joint = m;
        }
    }
    // Leaves before the old helmet is destroyed, so a failed change keeps the one being worn.
    if (!body || !joint) return;
    if (helmet) Destroy(helmet.get());
    SceneObject* copy = Instantiate(*helmetPrefab, &man->Parts().Head()->transform());
    // Kept even when the copy has no Helmet: it stays on in its own materials, and the next change
    // can still destroy it.
    helmet = copy;
    if (Helmet* worn = copy ? copy->GetComponent<Helmet>() : nullptr) worn->SetMaterials(body, joint);
    else if (copy) Log::Error(fmt::format("{}: the helmet template has no Helmet", helmetPrefab->path()));
}

Vector3 Player::CenterPosition() const { return man->Parts().Pelvis()->position(); }

// Judged by the sign of x of the pelvis's forward axis in the world; exactly zero counts as not
// right.
bool Player::ToRight() const { return (man->Parts().Pelvis()->rotation() * Vector3::forward()).x > 0.0f; }

// The offset lives in the hand's frame, so this point moves and turns with the hand.
Vector3 Player::SwordControlPoint() const { return man->ConvertSwordHandLocalOffsetToWorldPoint(swordControlOffset); }

