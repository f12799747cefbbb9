/*
 * Runs one arena: it starts the fighters, passes them their fixed and frame updates, and turns
 * sword contacts into damage, bursts and sounds. ManualStart comes first, as it finds the fighters
 * and fills the effect pools. ManualFixedUpdate then goes before each physics step, because it
 * empties the lists that limit a strike to one per part and attacker in that step. Blade against
 * blade merely raises a flag, which the next ManualUpdate turns into a sound.
 */
#include "arena/Level.h"

#include "arena/LocusData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"
#include "fighters/RagdollJoint.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using Morvek::HyperCasual::SoundManager;

namespace {

constexpr const char* ZapSounds[] = {"sci-fi_weapon_blaster_laser_boom_zap_03",
                                     "sci-fi_weapon_blaster_laser_boom_zap_08",
                                     "sci-fi_weapon_blaster_laser_boom_zap_04"};

// A clip still loading counts as ending at once, so a busy mixer steals its channel first: the
// strike sounds, and the fighters' kill sound, are loaded before the first blow lands.
constexpr std::string_view StrikeSounds[] = {"sci-fi_weapon_blaster_laser_fun_04", "sci-fi_weapon_laser_small_03",
                                             "sci-fi_weapon_blaster_laser_boom_01", "手持ち花火2",
                                             "sci-fi_weapon_rifle_laser_shot_02",
                                             "hum_electric_sparks_interference_loop_01", "シーン切り替え2"};

float RandomPitch(float low, float high) { return Engine::Random::Range(low, high); }

// Where a burst starts and which way it flies, as EffectPool::PlayAt takes them.
struct Placement {
    Engine::Vector3 point;
    Engine::Vector3 direction;
};

// Where the blade meets the part, facing out of it towards the blade.
Placement AtContact(const Engine::Collision& collision)
{
    // Without contact points there is no normal either, so the burst starts at the body and flies
    // up.
    if (collision.contacts.empty()) return {collision.rigidbody->position(), Engine::Vector3::up()};
    return {collision.contacts.front().point, collision.contacts.front().normal};
}

// A part cut off this step bleeds from the joint it leaves, spraying out of the stump; a kill
// without a cut (the torso) bleeds where the blade is.
Placement Wound(const Engine::Collision& collision)
{
    const Engine::Rigidbody& part = *collision.rigidbody;
    const RagdollJoint* joint = part.GetComponent<RagdollJoint>();
    // A breakForce of 0 marks the joint as cut; anything else is treated as a wound at the blade.
    if (!joint || joint->breakForce != 0.0f) return AtContact(collision);
    // The anchor is stored in the part's own space and has to be brought into world space.
    const Engine::Vector3 anchor = part.transform().TransformPoint(joint->anchor);
    // The line from the body the part hung on to the joint points out of the stump. Without such a
    // body the part's own position serves.
    const Engine::Vector3 from = joint->connectedBody ? joint->connectedBody->position() : part.position();
    const Engine::Vector3 out = anchor - from;
    // Below a squared length of 1e-8, a distance of 0.0001, the offset gives no usable direction,
    // so the contact's is used.
    return {anchor, out.sqrMagnitude() > 1e-8f ? out : AtContact(collision).direction};
}

}  // namespace

void Level::DescribeFields(Engine::FieldBuilder<Level>& f) { f.Field("locusJson", &Level::locusJson).Field("locusAsset", &Level::locusAsset); }

void Level::ManualStart(const StartArgs& args)
{
    playerSettings = args.playerSettings;
    seVersion = args.seVersion;
    if (SoundManager* sound = SoundManager::Instance()) sound->Preload(StrikeSounds);
    if (seVersion == FullSeVersion) StartSounds();
    LoadEnemyLocus();
    lethalEffects.Create(args.lethalEffectPrefab, args.lethalEffectCapacity, transform());
    hitEffects.Create(args.hitEffectPrefab, args.hitEffectCapacity, transform());

    players.clear();
    // The list is complete before any fighter is started, and a fighter's place in it is the index
    // it is given.
    for (Player* p : gameObject().GetComponentsInChildren<Player>())
        players.emplace_back(p);
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        Player* p = players[i].get();
        const bool isHero = p->Playable();
        // If several fighters are playable, the last one found becomes the hero.
        if (isHero) hero = p;
        p->ManualStart(this, i, *playerSettings, args.vibrator, isHero ? args.heroSwordPrefab : args.enemySwordPrefab,
                       isHero ? args.heroBladeMaterial : args.enemyBladeMaterial,
                       isHero ? args.heroHelmetPrefab : args.enemyHelmetPrefab, args.lethalEffectPrefab);
    }
    if (Fighter(0) && Fighter(1)) {
        prevHeroSwordTipPosition = Fighter(0)->SwordTipPosition();
        prevEnemySwordTipPosition = Fighter(1)->SwordTipPosition();
    }
}

void Level::StartSounds()
{
    PlaySe(ZapSounds[Engine::Random::Range(0, 3)], -9.0f, false, false, RandomPitch(0.75f, 1.25f));
    PlaySe(ZapSounds[Engine::Random::Range(0, 3)], -9.0f, false, false, RandomPitch(0.75f, 1.25f), 0.1f);
    // The two blade hums start at -60 as loops, and their channels are kept. Without a sound
    // manager both hold InvalidChannelIndex.
    heroSwordSeChannelIndex = PlaySe("hum_electric_light_neon_loop_02", -60.0f, true, false, 0.1f);
    enemySwordSeChannelIndex = PlaySe("hum_electric_light_neon_loop_02", -60.0f, true, false, 0.1f);
}

void Level::LoadEnemyLocus()
{
    enemyLocusPoints.clear();
    // A locus asset takes precedence: the JSON is not tried even if the asset yields no data.
    if (locusAsset) {
        if (const LocusData* data = locusAsset->LocusData()) enemyLocusPoints = data->points;
        return;
    }
    if (!locusJson) return;
    std::optional<LocusData> data;
    // The file name decides the format: "Arena03_bin.bytes" is read as binary, a path without
    // "_bin" as JSON text.
    if (locusJson->path().find("_bin") != std::string::npos) {
        const std::string& bytes = locusJson->bytes();
        data = LocusData::ReadBinary({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    } else {
        data = LocusData::ParseJson(locusJson->text());
    }
    // A path that can't be parsed leaves the list empty, as cleared above, and the round still
    // starts.
    if (data) enemyLocusPoints = std::move(data->points);
    else Engine::Log::Warning("Level: no enemy path from " + locusJson->path());
}

// An index out of range gives null, so callers test the pointer and not the count.
Player* Level::Fighter(int index) const
{
    return index >= 0 && index < static_cast<int>(players.size()) ? players[static_cast<size_t>(index)].get() : nullptr;
}

Player* Level::Hero() const { return hero.get(); }

Player* Level::HeroOpponent() const
{
    Player* opponent = nullptr;
    for (const auto& p : players) {
        if (!p || p->Playable()) continue;
        // The first enemy is taken even if dead, then each living one replaces it. For dead,
        // living, dead the second is returned; if all are dead, the first; if several live, the
        // last living one.
        if (!opponent || !p->Dead()) opponent = p.get();
    }
    return opponent;
}

void Level::ManualFixedUpdate(float deltaTime)
{
    // The contacts of the physics step that follows.
    hitsThisStep.clear();
    woundsThisStep.clear();
    // Chosen once, before any fighter updates, so every playable fighter gets the same opponent in
    // this step.
    Player* enemy = HeroOpponent();
    for (const auto& p : players) {
        if (!p) continue;
        Player* opponent = p->Playable() ? enemy : hero.get();
        // With no opponent a fighter is given its own centre as the target.
        p->ManualFixedUpdate(deltaTime, opponent ? opponent->CenterPosition() : p->CenterPosition());
    }
}

void Level::ManualUpdate(float deltaTime)
{
    for (const auto& p : players) {
        if (p) p->ManualUpdate(deltaTime);
    }
    if (bladeContact) {
        // However many blade contacts came in since the last frame, they make one sound. The flag
        // drops even when this sound version plays nothing.
        bladeContact = false;
        if (seVersion == FullSeVersion) {
            PlaySe(Engine::Random::value() < 0.5f ? "sci-fi_weapon_blaster_laser_fun_04" : "sci-fi_weapon_laser_small_03",
                   -6.0f, false, true, RandomPitch(0.75f, 1.25f));
        }
    }
    if (seVersion == FullSeVersion) UpdateSwordSe(deltaTime);
}

void Level::CollectViewPositions(std::vector<Engine::Vector3>& pointsOut, float radius) const
{
    Engine::Vector3 centre;
    int count = 0;
    for (const auto& p : players) {
        if (!p) continue;
        p->GetBodyPartViewPositions(pointsOut, radius);
        centre += p->CenterPosition();
        ++count;
    }
    // Leaving here also avoids dividing by zero below.
    if (count == 0) return;
    // Remains in a heap on the ground would otherwise fill the screen as a close-up.
    constexpr float HalfWidth = 0.75f, Height = 1.2f;
    centre = centre / static_cast<float>(count);
    // Adds the corners of a 1.5 by 1.2 upright rectangle standing at height 0: for a centre at x =
    // 2, x runs from 1.25 to 2.75.
    for (float x : {-HalfWidth, HalfWidth})
        for (float y : {0.0f, Height}) pointsOut.push_back({centre.x + x, y, centre.z});
}

// A dead playable fighter settles the round at once, whatever the enemies' state. Otherwise it is
// settled when no enemy lives, which includes an arena without enemies.
bool Level::IsSettled() const
{
    bool anyEnemy = false;
    bool enemyAlive = false;
    for (const auto& p : players) {
        if (!p) continue;
        if (p->Playable()) {
            if (p->Dead()) return true;
        } else {
            anyEnemy = true;
            enemyAlive = enemyAlive || !p->Dead();
        }
    }
    return !anyEnemy || !enemyAlive;
}

void Level::OnSwordHit(Player& owner, const Engine::Collision& collision)
{
    Player* victim = Player::GetOwner(collision.rigidbody);
    // FirstThisStep also records the strike, so it must stay last: contacts with the owner's own
    // body or with something that is no fighter are not recorded.
    if (!victim || victim == &owner || !FirstThisStep(hitsThisStep, {collision.rigidbody, &owner})) return;
    const Placement spark = AtContact(collision);
    hitEffects.PlayAt(spark.point, spark.direction);
    if (seVersion == SparkOnlySeVersion) PlaySe("手持ち花火2", -6.0f, false, true, RandomPitch(0.8f, 1.2f));
    else if (seVersion == FullSeVersion)
        PlaySe("sci-fi_weapon_blaster_laser_boom_01", -15.0f, false, true, RandomPitch(0.75f, 1.25f));
}

void Level::OnSwordStay(Player& owner, const Engine::Collision& collision)
{
    Player* victim = Player::GetOwner(collision.rigidbody);
    // Wounds have their own list, so the same part can spark and be wounded in one step. The pair
    // is recorded even if OnDamage then refuses it, and is not tried again until the next step.
    if (!victim || victim == &owner || !FirstThisStep(woundsThisStep, {collision.rigidbody, &owner})) return;
    // Has to be read before OnDamage, which may kill the victim.
    const bool wasDead = victim->Dead();
    if (!victim->OnDamage(collision.rigidbody, owner.AttackFactor())) return;
    if (seVersion == FullSeVersion) {
        // The killing blow is loudest at -6, a wound to a living fighter gets -9, and a cut into
        // one already dead -12.
        const float volume = wasDead ? -12.0f : (victim->Dead() ? -6.0f : -9.0f);
        PlaySe("sci-fi_weapon_rifle_laser_shot_02", volume, false, true, RandomPitch(0.75f, 1.25f));
        if (!wasDead)
            PlaySe("hum_electric_sparks_interference_loop_01", -9.0f, true, true, RandomPitch(0.75f, 1.25f));
    }
    // Worked out after OnDamage, because a cut shows in the joint's breakForce only once the
    // damage is done.
    const Placement wound = Wound(collision);
    lethalEffects.PlayAt(wound.point, wound.direction);
}

// Not a plain query: a strike seen for the first time is added, so asking twice gives true and
// then false.
bool Level::FirstThisStep(std::vector<Strike>& seen, Strike strike)
{
    if (std::find(seen.begin(), seen.end(), strike) != seen.end()) return false;
    seen.push_back(strike);
    return true;
}

void Level::OnBladeContact(const Engine::Collision&) { bladeContact = true; }

// Without a sound manager the arena runs silently and callers get InvalidChannelIndex.
int Level::PlaySe(const char* name, float volume, bool loop, bool stopSame, float pitch, float delay) const
{
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return SoundManager::InvalidChannelIndex;
    return sound->PlaySe(name, volume, loop, stopSame, pitch, delay);
}
