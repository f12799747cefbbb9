#pragma once
// One arena: finds its fighters, equips and starts them, holds the stored enemy path, plays the
// sword effects and sounds, and tells the driver when the duel is settled.

#include "arena/EffectPool.h"
#include "arena/LocusDataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Handle.h"
#include "fighters/IArena.h"
#include "fighters/PlayerSettings.h"

#include <memory>
#include <vector>

namespace Engine {
class Rigidbody;
}
namespace Morvek::HyperCasual {
class IVibrator;
}
class Player;

class Level final : public Engine::Component, public IArena {
public:
    static constexpr int FullSeVersion = 17;
    static constexpr int SparkOnlySeVersion = 0;

    // Stored enemy path: binary when the asset's name contains "_bin", JSON otherwise.
    std::shared_ptr<Engine::TextAsset> locusJson;
    // Preferred over locusJson when set.
    std::shared_ptr<LocusDataAsset> locusAsset;
    static void DescribeFields(Engine::FieldBuilder<Level>& f);

    struct StartArgs {
        std::shared_ptr<Engine::Prefab> lethalEffectPrefab;
        int lethalEffectCapacity = 8;
        std::shared_ptr<Engine::Prefab> hitEffectPrefab;
        int hitEffectCapacity = 16;
        const PlayerSettings* playerSettings = nullptr;  // must outlive the arena
        std::shared_ptr<Engine::Prefab> heroSwordPrefab;
        std::shared_ptr<Engine::Prefab> enemySwordPrefab;
        std::shared_ptr<Engine::Material> heroBladeMaterial;  // null keeps the sword's own
        std::shared_ptr<Engine::Material> enemyBladeMaterial;
        std::shared_ptr<Engine::Prefab> heroHelmetPrefab;
        std::shared_ptr<Engine::Prefab> enemyHelmetPrefab;
        Morvek::HyperCasual::IVibrator* vibrator = nullptr;
        int seVersion = FullSeVersion;
    };
    void ManualStart(const StartArgs& args);
    void ManualFixedUpdate(float deltaTime);
    void ManualUpdate(float deltaTime);
    bool IsSettled() const;

    // Element 0 is the hero, element 1 the enemy.
    const std::vector<Engine::Handle<Player>>& Players() const { return players; }
    // The fighter at index, or null (no such fighter, or destroyed).
    Player* Fighter(int index) const;
    Player* Hero() const;
    // The hero's opponent: the last living enemy, or the first enemy when none lives.
    Player* HeroOpponent() const;
    const std::vector<Engine::Vector3>& EnemyLocusPoints() const { return enemyLocusPoints; }
    int EnemyLocusPointCount() const { return static_cast<int>(enemyLocusPoints.size()); }
    // What the camera keeps in view: every fighter's attached parts (radius around each), and
    // never less than a standing fighter's height and a duel's width around them.
    void CollectViewPositions(std::vector<Engine::Vector3>& pointsOut, float radius) const;
    const EffectPool& HitEffects() const { return hitEffects; }
    const EffectPool& LethalEffects() const { return lethalEffects; }

    // IArena
    void OnSwordHit(Player& owner, const Engine::Collision& collision) override;
    void OnSwordStay(Player& owner, const Engine::Collision& collision) override;
    void OnBladeContact(const Engine::Collision& collision) override;

    // Hum loops: pitch and loudness follow the sword tip's speed.
    static float SwordSePitch(float speed);
    static float SwordSeVolume(float speed);

private:
    void StartSounds();
    void LoadEnemyLocus();
    void UpdateSwordSe(float deltaTime);
    void UpdateSwordSe(int channelIndex, Engine::Vector3 velocity);
    int PlaySe(const char* name, float volume, bool loop, bool stopSame, float pitch, float delay = 0.0f) const;
    // A blade of several colliders reports each of them touching a part: one (struck part,
    // attacker) pair counts once per fixed step. A fighter holds one sword at a time, so the
    // attacker stands for its sword.
    struct Strike {
        const Engine::Rigidbody* part;
        const Player* attacker;
        bool operator==(const Strike&) const = default;
    };
    static bool FirstThisStep(std::vector<Strike>& seen, Strike strike);

    std::vector<Engine::Vector3> enemyLocusPoints;
    std::vector<Engine::Handle<Player>> players;
    Engine::Handle<Player> hero;
    EffectPool lethalEffects;
    EffectPool hitEffects;
    std::vector<Strike> hitsThisStep;
    std::vector<Strike> woundsThisStep;
    bool bladeContact = false;
    int seVersion = FullSeVersion;
    const PlayerSettings* playerSettings = nullptr;
    int heroSwordSeChannelIndex = -1;
    int enemySwordSeChannelIndex = -1;
    Engine::Vector3 heroSwordTipVelocity;
    Engine::Vector3 enemySwordTipVelocity;
    Engine::Vector3 prevHeroSwordTipPosition;
    Engine::Vector3 prevEnemySwordTipPosition;
};
