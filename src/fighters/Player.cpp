#include "fighters/Player.h"

#include "fighters/FighterLayers.h"
#include "fighters/PlayerControllers.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

using namespace Engine;

Player::Player() = default;
Player::~Player() = default;

void Player::DescribeFields(FieldBuilder<Player>& f)
{
    f.Field("playable", &Player::playable).Field("man", &Player::man).Field("defaultSwordPrefab", &Player::defaultSwordPrefab);
}


void Player::ManualStart(IArena* arena, int fighterIndex, const Settings& sharedSettings, IVibrator* vibratorService,
                         std::shared_ptr<Prefab> swordPrefabOverride, std::shared_ptr<Prefab> helmetPrefab,
                         std::shared_ptr<Prefab> lethalEffectPrefab)
{
    settings = &sharedSettings;
    level = arena;
    index = fighterIndex;
    hp = Hp(settings->hp);
    vibrator = vibratorService;
    swordPrefab = swordPrefabOverride ? std::move(swordPrefabOverride) : defaultSwordPrefab;
    if (!man) {
        Log::Error(fmt::format("{}: Player has no Man; the fighter cannot start", gameObject().name()));
        return;
    }
    man->ManualStart(this, swordPrefab, std::move(lethalEffectPrefab));
    FighterLayers::Assign(*man, index);
    deadTimer = 0.0f;
    const Man::BodyParts& parts = man->Parts();
    const Vector3 leftFoot = parts.LeftFoot()->position();
    rearFootBasePosition = {leftFoot.x, 0.0f, leftFoot.z};
    legOffsetY = leftFoot.y;
    frontFootZ = parts.RightFoot()->position().z;
    controllers = std::make_unique<Controllers>(*settings);
    EquipHelmet(std::move(helmetPrefab));
}

void Player::ManualUpdate(float deltaTime)
{
    if (man) man->ManualUpdate(deltaTime);
}

void Player::ReleaseSword() { man->ReleaseSword(); }

void Player::EquipSword(std::shared_ptr<Prefab> newSwordPrefab)
{
    if (newSwordPrefab) swordPrefab = std::move(newSwordPrefab);
    man->EquipSword(swordPrefab);
}

void Player::EquipHelmet(std::shared_ptr<Prefab> helmetPrefab)
{
    if (!helmetPrefab || !man || !man->Parts().Head()) return;
    if (helmet) Destroy(helmet.get());
    helmet = Instantiate(*helmetPrefab, &man->Parts().Head()->transform());
}

Vector3 Player::CenterPosition() const { return man->Parts().Pelvis()->position(); }

bool Player::ToRight() const { return (man->Parts().Pelvis()->rotation() * Vector3::forward()).x > 0.0f; }

Vector3 Player::SwordControlPoint() const { return man->ConvertSwordHandLocalOffsetToWorldPoint(swordControlOffset); }
