#include "Figures.h"
#include "Scenarios.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/JointGaps.h"
#include "fighters/lab/SwingingDuel.h"
#include "fighters/lab/SwordPaths.h"
#include "fighters/lab/SwordTracking.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

using namespace Engine;

// How the ragdolls hold together and behave as bodies: joint gaps in swings, a long clash and
// bot-like rounds; a fighter whose legs are cut; standing drift and the first step; a drop; scaled
// fighters; a severed head on the ground.

namespace {

constexpr float kStep = 0.02f;

void PrintSpread(const std::string& name, const Spread& s)
{
    PrintFigure(name + "_p50", s.Quantile(0.5f));
    PrintFigure(name + "_p99", s.Quantile(0.99f));
    PrintFigure(name + "_max", s.Max());
}

bool LegsWhole(const Player& p)
{
    const Player::Hp& hp = p.HitPoints();
    return hp.leftLeg > 0 && hp.rightLeg > 0 && hp.leftFoot > 0 && hp.rightFoot > 0;
}

// How a fighter's body behaves while it should be standing: feet off the ground, pelvis tilt.
struct Bearing {
    float liftMax = 0, tiltMax = 0;
    void Sample(const Player& p)
    {
        if (p.Dead() || !LegsWhole(p)) return;
        const Man::BodyParts& parts = p.man->Parts();
        liftMax = std::max(liftMax, std::min(parts.LeftFoot()->position().y, parts.RightFoot()->position().y) - 0.03f);
        tiltMax = std::max(tiltMax, Vector3::Angle(parts.Pelvis()->rotation() * Vector3::up(), Vector3::up()));
    }
};

float FastestBody(const Player& p)
{
    float fastest = 0;
    for (const Man::Body& b : p.man->Rigidbodies())
        if (b) fastest = std::max(fastest, b->velocity().magnitude());
    return fastest;
}

// The gaps broken down by the limb they hold on to the body, and how often a wide gap (over 5 cm)
// comes while a sword is touching something.
struct LimbGaps {
    using Limb = JointGaps::Limb;
    static constexpr Limb kLimbs[] = {Limb::SwordArm, Limb::FreeArm, Limb::Legs, Limb::Torso};
    static constexpr const char* kNames[] = {"sword_arm", "free_arm", "legs", "torso"};
    Spread byLimb[4];
    int wide = 0, wideTouching = 0;

    template <class WidestOf>
    void Add(WidestOf widestOf, float widest, bool swordTouching)
    {
        for (int i = 0; i < 4; ++i)
            byLimb[i].Add(widestOf(kLimbs[i]));
        if (widest <= 0.05f) return;
        ++wide;
        if (swordTouching) ++wideTouching;
    }
    void Print(const std::string& name) const
    {
        for (int i = 0; i < 4; ++i)
            PrintFigure(fmt::format("{}_{}_p99", name, kNames[i]), byLimb[i].Quantile(0.99f));
        PrintFigure(name + "_wide_sword_touching_share", wide ? static_cast<double>(wideTouching) / wide : 0.0);
    }
};

// Whether either sword hand (and so its blade) is in a contact this step.
bool SwordsTouch(std::initializer_list<const Player*> fighters)
{
    for (const ContactReport& r : Physics::World().Contacts()) {
        if (r.phase == ContactPhase::End) continue;
        for (const Player* p : fighters) {
            const BodyId hand = p->man->SwordHandRigidbody()->bodyId();
            if (r.bodyA == hand || r.bodyB == hand) return true;
        }
    }
    return false;
}

void StartSwordAt(Player& p, float along)
{
    const Vector3 hand = p.SwordHandPosition();
    p.OnStartPlay(hand + (p.SwordTipPosition() - hand) * along);
}

// The hero alone at the centre, started and given a second to settle on its feet.
Player* SettledHero(DuelStage& stage)
{
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    if (!fighter) return nullptr;
    stage.Start();
    for (int i = 0; i < 50; ++i)
        stage.Step();
    return fighter;
}

void Swings()
{
    Spread gaps = SwordTracking::FollowCircle().jointGaps;
    float duration = 0;
    gaps.Add(SwordTracking::FollowStroke(0.0f, duration).jointGaps);
    PrintSpread("gap_swing", gaps);
}

void Clash()
{
    SwingingDuel duel(true);
    Spread gaps, pelvisSpeeds;
    LimbGaps limbs;
    Bearing bearing;
    float depth = 0;
    for (int i = 0; i < static_cast<int>(60.0f / kStep); ++i) {
        duel.Step();
        gaps.Add(duel.WidestJointGap());
        limbs.Add([&](JointGaps::Limb l) { return duel.WidestJointGap(l); }, duel.WidestJointGap(),
                  SwordsTouch({duel.hero, duel.enemy}));
        for (const Player* p : {duel.hero, duel.enemy})
            pelvisSpeeds.Add(p->man->Parts().Pelvis()->velocity().magnitude());
        bearing.Sample(*duel.hero);
        bearing.Sample(*duel.enemy);
        depth = std::max(depth, duel.stage.DeepestIntoGround());
    }
    PrintSpread("gap_clash", gaps);
    limbs.Print("gap_clash");
    // The stance follows the sword hand: how fast the whole body is thrown about with it.
    PrintFigure("clash_pelvis_speed_p99", pelvisSpeeds.Quantile(0.99f));
    PrintFigure("clash_lift_max", bearing.liftMax);
    PrintFigure("clash_tilt_deg_max", bearing.tiltMax);
    PrintFigure("clash_ground_depth_max", depth);
}

// Rounds as the bot plays them: both fighters 1.9 m apart stroke across each other with damage on;
// every third round the hero only taps (its goal stays where it touched).
void BotRounds()
{
    Spread gaps;
    LimbGaps limbs;
    Bearing bearing;
    float depth = 0;
    int cuts = 0;
    for (int round = 0; round < 30; ++round) {
        DuelStage stage;
        Player* hero = stage.Spawn("Fighters/Hero", -0.95f);
        Player* enemy = stage.Spawn("Fighters/Enemy", 0.95f);
        if (!hero || !enemy) return;
        stage.Start();
        const JointGaps heroGaps(*hero), enemyGaps(*enemy);
        for (int i = 0; i < 50; ++i)
            stage.Step();
        const float lift = 0.05f * static_cast<float>(round % 5) - 0.1f;
        float heroDuration = 0, enemyDuration = 0;
        std::vector<Vector3> heroArc = SwordPaths::ArcAcross(-0.95f, 0.95f),
                             enemyArc = SwordPaths::ArcAcross(0.95f, -0.95f);
        for (Vector3& v : heroArc)
            v.y += lift;
        const bool tap = round % 3 == 0;
        if (tap) heroArc = {Vector3(0.2f, 1.1f + lift, 0), Vector3(0.2f, 1.1f + lift, 0)};
        const SwordPaths::Path heroPath = tap ? SwordPaths::Path([p = heroArc[0]](float) { return p; })
                                              : SwordPaths::Stroke(heroArc, SwordPaths::kSwordSpeed, heroDuration);
        const SwordPaths::Path enemyPath = SwordPaths::Stroke(enemyArc, SwordPaths::kSwordSpeed, enemyDuration);
        hero->OnStartPlay(heroPath(0));
        enemy->OnStartPlay(enemyPath(0));
        const float duration = std::max(heroDuration, enemyDuration);
        for (float t = 0; t < duration + 3.0f; t += kStep) {
            if (!hero->Dead()) hero->MoveSword(heroPath(std::min(t, heroDuration)));
            if (!enemy->Dead()) enemy->MoveSword(enemyPath(std::min(t, enemyDuration)));
            stage.Step();
            const float widest = std::max(heroGaps.Widest(), enemyGaps.Widest());
            gaps.Add(widest);
            limbs.Add([&](JointGaps::Limb l) { return std::max(heroGaps.Widest(l), enemyGaps.Widest(l)); }, widest,
                      SwordsTouch({hero, enemy}));
            bearing.Sample(*hero);
            bearing.Sample(*enemy);
            depth = std::max(depth, stage.DeepestIntoGround());
        }
        cuts += stage.Events().cuts;
    }
    PrintSpread("gap_bot", gaps);
    limbs.Print("gap_bot");
    PrintFigure("bot_lift_max", bearing.liftMax);
    PrintFigure("bot_tilt_deg_max", bearing.tiltMax);
    PrintFigure("bot_ground_depth_max", depth);
    PrintFigure("bot_cuts", cuts);
}

// Both legs cut while the sword is held high and keeps swinging: the body must fall and stay down.
void Legless()
{
    DuelStage stage;
    Player* fighter = SettledHero(stage);
    if (!fighter) return;
    StartSwordAt(*fighter, 0.7f);
    const Man::BodyParts& parts = fighter->man->Parts();
    fighter->OnDamage(parts.LeftLeg(), 100.0f);
    fighter->OnDamage(parts.RightLeg(), 100.0f);
    const SwordPaths::Path circle = SwordPaths::Circle({0.5f, 1.5f, 0}, 0.5f, 5.0f);
    float bodyMax = 0, pelvisMax = 0;
    for (float t = 0; t < 4.0f; t += kStep) {
        fighter->MoveSword(circle(t));
        stage.Step();
        if (t < 1.5f) continue;
        pelvisMax = std::max(pelvisMax, parts.Pelvis()->position().y);
        for (const Rigidbody* b :
             {parts.Pelvis(), parts.Chest(), parts.Head(), parts.RightUpperArm(), parts.RightForearm(),
              parts.RightHand(), parts.LeftUpperArm(), parts.LeftForearm(), parts.LeftHand()})
            bodyMax = std::max(bodyMax, b->position().y);
    }
    PrintFigure("legless_pelvis_y_max", pelvisMax);
    PrintFigure("legless_body_y_max", bodyMax);
}

void StandAndStart()
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    if (!fighter) return;
    stage.Start();
    const Vector3 start = fighter->CenterPosition();
    stage.Step();
    PrintFigure("start_lurch_speed", FastestBody(*fighter));
    float drift = 0;
    for (int i = 0; i < static_cast<int>(60.0f / kStep); ++i) {
        stage.Step();
        const Vector3 d = fighter->CenterPosition() - start;
        drift = std::max(drift, std::sqrt(d.x * d.x + d.z * d.z));
    }
    PrintFigure("stand_drift_max", drift);
}

// A standing fighter lifted 2 m with its control on, then let go.
void Drop()
{
    DuelStage stage;
    Player* fighter = SettledHero(stage);
    if (!fighter) return;
    fighter->transform().SetPosition(fighter->transform().position() + Vector3(0, 2, 0));
    for (const Man::Body& b : fighter->man->Rigidbodies()) {
        b->SetVelocity(Vector3::zero());
        b->SetAngularVelocity(Vector3::zero());
    }
    float fastest = 0, depth = 0;
    for (int i = 0; i < 150; ++i) {
        stage.Step();
        fastest = std::max(fastest, FastestBody(*fighter));
        depth = std::max(depth, stage.DeepestIntoGround());
    }
    PrintFigure("drop_speed_max", fastest);
    PrintFigure("drop_ground_depth_max", depth);
    PrintFigure("drop_fell", fighter->CenterPosition().y < 0.5f ? 1 : 0);
}

// A scaled fighter stands, strokes and settles; its joints must hold as an unscaled one's.
void Scaled(float scale)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f, {}, scale);
    if (!fighter) return;
    stage.Start();
    const JointGaps joints(*fighter);
    Spread gaps;
    for (int i = 0; i < 50; ++i) {
        stage.Step();
        gaps.Add(joints.Widest());
    }
    StartSwordAt(*fighter, 0.7f);
    std::vector<Vector3> arc = SwordPaths::ArcAcross(0.0f, 1.6f);
    for (Vector3& v : arc)
        v = v * scale;
    float duration = 0;
    const SwordPaths::Path stroke = SwordPaths::Stroke(arc, SwordPaths::kSwordSpeed, duration);
    for (float t = 0; t < duration + 1.0f; t += kStep) {
        fighter->MoveSword(stroke(std::min(t, duration)));
        stage.Step();
        gaps.Add(joints.Widest());
    }
    const std::string name = fmt::format("gap_scale_{:g}", scale);
    PrintFigure(name + "_p99", gaps.Quantile(0.99f));
    PrintFigure(name + "_max", gaps.Max());
}

// A head cut off a standing fighter: how far it rolls in 3.5 s.
void SeveredHead()
{
    DuelStage stage;
    Player* fighter = SettledHero(stage);
    if (!fighter) return;
    Rigidbody& head = *fighter->man->Parts().Head();
    fighter->OnDamage(&head, 100.0f);
    const Vector3 at = head.position();
    for (int i = 0; i < 175; ++i)
        stage.Step();
    const Vector3 d = head.position() - at;
    PrintFigure("head_roll_m", std::sqrt(d.x * d.x + d.z * d.z));
    PrintFigure("head_speed_end", head.velocity().magnitude());
}

}  // namespace

void RunRagdoll()
{
    Swings();
    Clash();
    BotRounds();
    Legless();
    StandAndStart();
    Drop();
    for (float scale : {0.8f, 1.0f, 1.3f})
        Scaled(scale);
    SeveredHead();
}
