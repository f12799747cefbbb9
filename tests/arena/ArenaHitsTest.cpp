// The arena between two real fighters, through real contacts: damage from a blade of several
// colliders, where the spark and the wound go, what a kill makes the player hear and feel, effect
// reuse and the hero's choice of opponent.

#include "../engine/audio/AudioTestSupport.h"
#include "arena/lab/ArenaStage.h"
#include "engine/assets/Resources.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Physics.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"
#include "fighters/RagdollJoint.h"
#include "fighters/SwordBlade.h"
#include "sound/SoundChannel.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

using namespace Engine;

namespace {

// Sits on a struck part and sees the contacts the part sees: which blade colliders touch it in
// one step (cleared by the caller), and the first of them.
class BladeProbe final : public Component, public CollisionHandler {
public:
    // A touch that starts in this step is noted here too, so it lands in touching as well as
    // setting begun. begun stays true until Clear, however many colliders of the blade arrive
    // later.
    void OnCollisionEnter(const Collision& c) override
    {
        Note(c);
        begun = begun || IsBlade(c);
    }
    void OnCollisionStay(const Collision& c) override { Note(c); }
    void Clear()
    {
        touching.clear();
        begun = false;
    }
    std::set<const Collider*> touching;
    bool begun = false;
    ContactPoint first;

private:
    static bool IsBlade(const Collision& c)
    {
        // The check for an empty contact list matters to Note, which reads contacts.front()
        // without testing again.
        return c.collider && c.collider->GetComponent<SwordBlade>() && !c.contacts.empty();
    }
    void Note(const Collision& c)
    {
        if (!IsBlade(c)) return;
        // Taken only while the set is empty, so it is the first blade contact since the last
        // Clear. Clear leaves the old point in place, which means first may be read only while
        // touching is not empty.
        if (touching.empty()) first = c.contacts.front();
        touching.insert(c.collider);
    }
};

class CountingVibrator final : public Morvek::HyperCasual::IVibrator {
public:
    bool HasVibrator() const override { return true; }
    bool VibrationEnabled() const override { return true; }
    void SetEnableVibration(bool) override {}
    void VibrateWeak() override { ++weak; }
    void VibrateStrong() override { ++strong; }
    int weak = 0, strong = 0;
};

// Holds the enemy's blade in the hero's part until the arena's wound effect starts (a cut or a
// kill) or limit steps pass; the number of steps taken.
int HoldUntilWound(ArenaStage& stage, Rigidbody& part, int limit = 60)
{
    // The test relies on a fresh stage whose wound pool has not played yet: its next index starts
    // at 0 and moves off it with the first wound. The blade is put back into the part before every
    // step, because the step itself may move either of them. Running out of steps gives -1, so
    // callers ask for a result above 0.
    for (int i = 1; i <= limit; ++i) {
        stage.HoldBladeIn(*stage.Enemy(), part);
        stage.Step();
        if (stage.Arena()->LethalEffects().NextIndex() != 0) return i;
    }
    return -1;
}

const ParticleSystem* Burst(const EffectPool& pool, int index)
{
    return pool.At(index)->GetComponent<ParticleSystem>();
}

TEST(ArenaHits, ABladeOfSeveralCollidersDrainsTheChestOneStepAtATime)
{
    ArenaStage stage("Levels/Arena01", {.enemySword = "Swords/DefaultSword"});
    ASSERT_NE(stage.Enemy(), nullptr);
    Player& hero = *stage.Hero();
    Rigidbody& chest = *hero.man->Parts().Chest();
    // Every body of both fighters gets a probe, not just the chest, because the spark count below
    // covers the whole arena: a blade held in the chest may strike arms on its way.
    std::vector<BladeProbe*> probes;
    for (Player* fighter : {stage.Hero(), stage.Enemy()})
        for (const auto& part : fighter->man->Rigidbodies())
            probes.push_back(part->gameObject().AddComponent<BladeProbe>());
    BladeProbe& onChest = *chest.GetComponent<BladeProbe>();
    size_t mostColliders = 0;
    int steps = 0;
    // The limit of 60 steps ends the loop even if the hero never dies; the time check at the end
    // then fails, as 60 steps make 1.2 s.
    while (!hero.Dead() && steps < 60) {
        // Clearing has to come before the step. Otherwise begun would still be set from an earlier
        // step, and a part that is merely still being touched would be counted as newly struck.
        for (BladeProbe* p : probes)
            p->Clear();
        const int sparksBefore = stage.Arena()->HitEffects().NextIndex();
        stage.HoldBladeIn(*stage.Enemy(), chest);
        stage.Step();
        // The number of colliders in the chest may change from step to step, so the highest count
        // is kept.
        mostColliders = std::max(mostColliders, onChest.touching.size());
        const auto partsStruck =
            std::count_if(probes.begin(), probes.end(), [](const BladeProbe* p) { return p->begun; });
        const EffectPool& sparks = stage.Arena()->HitEffects();
        // The pool's next index wraps round, so the difference is taken modulo its size. With 8
        // copies, going from 7 to 1 gives (1 - 7 + 8) % 8 = 2 sparks. This holds as long as one
        // step plays fewer sparks than the pool has copies, since a full round would read as 0.
        EXPECT_EQ((sparks.NextIndex() - sparksBefore + sparks.Size()) % sparks.Size(), partsStruck)
            << "one spark per part struck, step " << steps;
        ++steps;
    }
    // Without this the time check would prove nothing, as a single collider drains once a step
    // anyway. The tolerance below lets 15, 16 or 17 steps pass (0.30 to 0.34 s); two colliders
    // draining separately would need only about half of that.
    ASSERT_GE(mostColliders, 2u) << "the blade must touch the chest with more than one collider";
    // 0.3 main at 0.02 a step after the contact's first step, give or take the float sums.
    EXPECT_NEAR(steps * 0.02f, 0.32f, 0.021f);
}

TEST(ArenaHits, EffectsGoWhereTheBladeMeetsAPartHoweverThePartIsTurned)
{
    ArenaStage stage("Levels/Arena01", {.enemySword = "Swords/DefaultSword"});
    Rigidbody& chest = *stage.Hero()->man->Parts().Chest();
    // A turned part: an effect posed in the part's frame would point elsewhere.
    chest.SetKinematic(true);
    // The turn is multiplied on the left, so it is added to the pose the chest already has. The
    // chest is kinematic by now, so the step does not swing it back.
    chest.transform().SetRotation(Quaternion::Euler(70, 30, 0) * chest.rotation());
    auto* probe = chest.gameObject().AddComponent<BladeProbe>();
    stage.HoldBladeIn(*stage.Enemy(), chest);
    stage.Step();
    // Guards the reads of probe->first below, which holds no contact until a blade has been noted.
    ASSERT_FALSE(probe->touching.empty());
    // The spark of the chest's strike (the arms may be struck too) sits on the chest's contact.
    const EffectPool& sparks = stage.Arena()->HitEffects();
    const Transform* spark = nullptr;
    for (int i = 0; i < sparks.NextIndex(); ++i)
        if ((sparks.At(i)->transform().position() - probe->first.point).magnitude() < 1e-4f)
            spark = &sparks.At(i)->transform();
    // The pointer stays null if no spark lies within 1e-4 of the contact, and the checks below
    // dereference it.
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->parent(), &stage.Arena()->transform()) << "effects stay off the tumbling parts";
    // The chest sees the normal pointing into itself; the burst flies out of it.
    EXPECT_GT(Vector3::Dot(spark->up(), -probe->first.normal), 0.99f);
    EXPECT_GT(spark->gameObject().GetComponent<ParticleSystem>()->particleCount(), 0) << "started";
}

TEST(ArenaHits, CutsBleedFromTheJointAndKillsAreHeardAndFelt)
{
    // Opened once for all cases: each sound manager lives and dies inside the loop, so the device
    // outlasts them all.
    ASSERT_TRUE(AudioDevice::Open(false));
    struct Case {
        // A pointer to the getter rather than to a body, because the fighter whose part it names
        // is built anew inside the loop.
        Rigidbody* (Man::BodyParts::*part)() const;
        bool kills;
        bool severs;
    };
    // The three cases keep killing and severing apart: the chest kills without a cut, the forearm
    // is cut without a kill, and the head does both. Sound and vibration must follow the kill, the
    // place of the wound must follow the cut.
    for (const Case& c : {Case{&Man::BodyParts::Chest, true, false}, Case{&Man::BodyParts::LeftForearm, false, true},
                          Case{&Man::BodyParts::Head, true, true}}) {
        // As many channels as the game's service mixes.
        Morvek::HyperCasual::SoundManager sound({.seChannelCount = 8});
        sound.ManualStart();
        CountingVibrator vibrator;
        // Built after the vibrator and the sound manager, so it is destroyed before them and its
        // pointer to the vibrator stays valid to the end.
        ArenaStage stage("Levels/Arena01", {.enemySword = "Swords/DefaultSword", .vibrator = &vibrator});
        // The arena's start sounds end and its strike sounds finish loading before the blow.
        for (int frame = 0; frame < 2000 && sound.IsClipLoading("シーン切り替え2"); ++frame) {
            // Loading takes real time, so the loop really sleeps, at most 2000 times. The updates
            // in between pass zero seconds, which lets the manager look at the load without moving
            // its clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sound.ManualUpdate(0.0f);
        }
        // The device is moved on first, then the manager is told of the same half second, so that
        // it can see which channels have run out.
        AudioDevice::Advance(0.5f);
        sound.ManualUpdate(0.5f);
        Player& hero = *stage.Hero();
        Rigidbody& part = *(hero.man->Parts().*c.part)();
        const std::string name = part.gameObject().name();
        // Stops at the first wound, so the counts and the effect at index 0 read below belong to
        // that one blow.
        ASSERT_GT(HoldUntilWound(stage, part), 0) << name;
        EXPECT_EQ(hero.Dead(), c.kills) << name;

        bool killSound = false;
        // Which channel gets the clip is not fixed, so all of them are searched by clip name.
        for (int i = 0; i < sound.SeChannelCount(); ++i)
            killSound = killSound || sound.SeChannel(i).ClipName() == "シーン切り替え2";
        EXPECT_EQ(killSound, c.kills) << name;
        // Exactly one strong pulse for a kill, even if the blade touches with several colliders; a
        // cut alone gives none.
        EXPECT_EQ(vibrator.strong, c.kills ? 1 : 0) << name;

        const Transform& wound = stage.Arena()->LethalEffects().At(0)->transform();
        EXPECT_GT(Burst(stage.Arena()->LethalEffects(), 0)->particleCount(), 0) << name;
        if (c.severs) {
            const auto* joint = part.GetComponent<RagdollJoint>();
            ASSERT_NE(joint, nullptr);
            // The anchor is stored in the part's own frame and is turned into a world point here.
            // The joint is read after the cut, so its component has to outlive the severing.
            const Vector3 anchor = part.transform().TransformPoint(joint->anchor);
            EXPECT_LT((wound.position() - anchor).magnitude(), 1e-3f) << name << " bleeds at its joint";
            // From the centre of the body the part hung on, through the joint: the way the blood
            // should leave the stump.
            const Vector3 outOfStump = (anchor - joint->connectedBody->position()).normalized();
            EXPECT_GT(Vector3::Dot(wound.up(), outOfStump), 0.99f) << name;
        } else {
            // Without a cut there is no joint to measure from. The wound lies where the blade
            // touches rather than at the body's centre, hence the wide margin.
            EXPECT_LT((wound.position() - part.position()).magnitude(), 0.3f) << name << " bleeds where the blade is";
        }
    }
    AudioDevice::Close();
}

TEST(ArenaHits, TheHeadCutEffectStartsOnTheSeveredHead)
{
    ArenaStage stage("Levels/Arena01", {.enemySword = "Swords/DefaultSword"});
    Man& man = *stage.Hero()->man;
    ASSERT_GT(HoldUntilWound(stage, *man.Parts().Head()), 0);
    ASSERT_TRUE(man.headCutEffectRoot);
    const auto bursts = man.headCutEffectRoot->GetComponentsInChildren<ParticleSystem>();
    ASSERT_FALSE(bursts.empty());
    EXPECT_GT(bursts.front()->particleCount(), 0);
}

TEST(ArenaHits, EffectPoolReusesTheOldestCopyAndPointsItsBurstAlongTheDirection)
{
    // This test makes its objects without an ArenaStage, so it empties the scene itself, before
    // and after.
    SceneManager::Reset();
    SceneObject* parent = SceneObject::Create("Pool");
    EffectPool pool;
    pool.Create(Resources::Load<Prefab>("Scenes/Effects/HitSpark"), 3, parent->transform());
    ASSERT_EQ(pool.Size(), 3);
    // Four plays on three copies use 0, 1, 2 and then 0 again. The directions include straight
    // down, the exact opposite of up, where the shortest turn has no single axis.
    const struct {
        Vector3 at, direction;
        int copy;
    } plays[] = {
        {{0, 1, 0}, {0, 1, 0}, 0}, {{1, 1, 0}, {1, 0, 0}, 1}, {{2, 1, 0}, {0, -1, 0}, 2}, {{3, 1, 0}, {0, 0, -1}, 0}};
    for (const auto& p : plays) {
        pool.PlayAt(p.at, p.direction);
        const Transform& t = pool.At(p.copy)->transform();
        EXPECT_EQ(t.position(), p.at);
        EXPECT_GT(Vector3::Dot(t.up(), p.direction), 0.999f) << p.copy;
        EXPECT_GT(pool.At(p.copy)->GetComponent<ParticleSystem>()->particleCount(), 0) << "restarted";
    }
    EXPECT_EQ(pool.At(1)->transform().position(), Vector3(1, 1, 0)) << "the others keep playing where they were";
    // Four plays modulo three copies leave copy 1 as the next and oldest.
    EXPECT_EQ(pool.NextIndex(), 1);
    SceneManager::Reset();
}

TEST(ArenaHits, TheViewNeverClosesInOnAHeapOfRemains)
{
    ArenaStage stage;
    for (Player* fighter : {stage.Hero(), stage.Enemy()})
        for (const auto& part : fighter->man->Rigidbodies()) {
            part->SetKinematic(true);
            part->transform().SetPosition({0.3f, 0.1f, 0});
        }
    std::vector<Vector3> points;
    stage.Arena()->CollectViewPositions(points, 0.3f);
    // The bounds start inside out, so an empty list of points gives a width of -2e9 and fails the
    // checks instead of passing them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Vector3& p : points)
        left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y),
        top = std::max(top, p.y);
    EXPECT_GE(right - left, 1.5f);
    EXPECT_GE(top - bottom, 1.2f);
}

TEST(ArenaHits, TheHeroFacesTheLastLivingEnemyOrElseTheFirst)
{
    // With both enemies dead the answer is still a fighter, index 1, and not null.
    const struct {
        bool firstDead, secondDead;
        int opponent; // index among the fighters
    } cases[] = {{false, false, 2}, {false, true, 1}, {true, false, 2}, {true, true, 1}};
    // Loaded once outside the loop, because the start arguments only point to it and it has to
    // outlive every arena started here.
    const PlayerSettings settings = PlayerSettings::Load("Fighters/PlayerSettings");
    for (const auto& c : cases) {
        // Each case starts from an empty scene and physics world, so fighters killed in the case
        // before cannot be found again.
        SceneManager::Reset();
        Physics::Reset();
        Level* arena = Instantiate(*Resources::Load<Prefab>("Levels/Arena01"))->GetComponent<Level>();
        // A second enemy, further along, joins before the arena starts.
        Instantiate(*Resources::Load<Prefab>("Fighters/Enemy"), &arena->transform())
            ->transform()
            .SetLocalPosition({2.5f, 0, 0});
        Level::StartArgs args;
        args.playerSettings = &settings;
        arena->ManualStart(args);
        const auto& fighters = arena->Players();
        // Shows that the added enemy was picked up at the start, and makes the indices 1 and 2
        // below valid.
        ASSERT_EQ(fighters.size(), 3u);
        if (c.firstDead) fighters[1]->DebugKill();
        if (c.secondDead) fighters[2]->DebugKill();
        EXPECT_EQ(arena->HeroOpponent(), fighters[c.opponent]) << c.firstDead << c.secondDead;
    }
    SceneManager::Reset();
    Physics::Reset();
}

} // namespace
