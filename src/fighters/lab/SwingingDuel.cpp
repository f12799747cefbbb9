/*
 * Drives two fighters through a repeatable sword fight and replays recorded body motion. The
 * constructor starts both, lets them stand and then begins play; each Step moves the sword goals,
 * runs the stage and advances the counter that sets their phase. MotionReplay stores states frame
 * after frame in the order of its bodies, and Apply reads them back in that order.
 */
#include "fighters/lab/SwingingDuel.h"

#include "engine/physics/scene/Rigidbody.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

SwingingDuel::SwingingDuel(bool swinging) : swinging(swinging)
{
    // Nobody is hurt: every contact is still classified and dispatched, but no limb comes off and
    // nobody dies, so every step timed is the same kind of fight.
    stage.MutableSettings().attack = 0.0f;
    hero = stage.Spawn("Fighters/Hero", -0.95f);
    enemy = stage.Spawn("Fighters/Enemy", 0.95f, "Swords/Katana");
    stage.Start();
    // Done before the first step, because JointGaps takes the present pose as gap zero.
    for (Player* p : {hero, enemy})
        if (p) gaps.emplace_back(*p);
    for (int i = 0; i < 50; ++i) stage.Step();
    if (!swinging || !hero || !enemy) return;
    for (Player* p : {hero, enemy}) {
        const Vector3 hand = p->SwordHandPosition();
        p->OnStartPlay(hand + (p->SwordTipPosition() - hand) * 0.7f);
    }
}

void SwingingDuel::MoveSwords()
{
    if (!swinging || !hero || !enemy) return;
    // Speed 10 on a radius of 0.6 is about 16.7 rad/s; at 0.02 s a step the goal turns a third of
    // a radian, so a round takes about 19 steps.
    const float a = 10.0f / 0.6f * static_cast<float>(step) * 0.02f;
    hero->MoveSword(Vector3(-0.25f, 1.4f, 0) + Vector3(std::sin(a), std::cos(a), 0) * 0.6f);
    enemy->MoveSword(Vector3(0.25f, 1.4f, 0) + Vector3(-std::sin(a + 1.0f), std::cos(a + 1.0f), 0) * 0.6f);
}

void SwingingDuel::Step()
{
    MoveSwords();
    stage.Step();
    ++step;
}

float SwingingDuel::WidestJointGap() const
{
    float widest = 0;
    for (const JointGaps& g : gaps) widest = std::max(widest, g.Widest());
    return widest;
}

float SwingingDuel::WidestJointGap(JointGaps::Limb limb) const
{
    float widest = 0;
    for (const JointGaps& g : gaps) widest = std::max(widest, g.Widest(limb));
    return widest;
}

std::vector<BodyId> SwingingDuel::Bodies() const
{
    std::vector<BodyId> ids;
    for (const Player* p : {hero, enemy})
        if (p)
            for (const Man::Body& b : p->man->Rigidbodies())
                if (b) ids.push_back(b->bodyId());
    return ids;
}

void MotionReplay::Record(const PhysicsWorld& world)
{
    for (BodyId b : bodies)
        states.push_back({world.GetPosition(b), world.GetVelocity(b), world.GetAngularVelocity(b), world.GetRotation(b)});
}

void MotionReplay::Apply(PhysicsWorld& world, size_t frame) const
{
    // Also keeps the modulo below from dividing by zero.
    if (Frames() == 0) return;
    // With 30 bodies and 100 frames, frame 205 wraps to 5 and starts at state 150.
    const BodyState* s = &states[(frame % Frames()) * bodies.size()];
    for (BodyId b : bodies) {
        world.SetPose(b, s->position, s->rotation);
        world.SetVelocity(b, s->velocity);
        world.SetAngularVelocity(b, s->angularVelocity);
        ++s;
    }
}
