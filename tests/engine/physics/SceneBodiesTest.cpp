/*
 * Builds small scenes from objects with colliders and rigidbodies, steps them with
 * Physics::Simulate and checks what scene code reads back: transforms, ray hits, attached bodies
 * and collision callbacks. Physics is reset before a test and both scene and physics after it,
 * because they are global and would otherwise carry objects from one test into the next. Collision
 * tests attach a recorder component next to the body and read its log once the steps are done.
 */
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Logs each callback as a pair of phase and touched collider, with the contact count at the same
// index in the second list. Record pushes to both, so back() on either one describes the latest
// call.
struct Recorder final : Component, CollisionHandler {
    std::vector<std::pair<ContactPhase, Collider*>> seen;
    // Only the count is kept, since the contact storage is reused between deliveries and could not
    // be read later.
    std::vector<size_t> points;  // contact points of each call
    void OnCollisionEnter(const Collision& c) override { Record(ContactPhase::Begin, c); }
    void OnCollisionStay(const Collision& c) override { Record(ContactPhase::Stay, c); }
    void OnCollisionExit(const Collision& c) override { Record(ContactPhase::End, c); }
    void Record(ContactPhase phase, const Collision& c)
    {
        seen.push_back({phase, c.collider});
        points.push_back(c.contacts.size());
    }
};

class SceneBodies : public ::testing::Test {
protected:
    void SetUp() override { Physics::Reset(); }
    void TearDown() override
    {
        // The scene goes first, so physics is emptied last, when the objects that used it have
        // been reset.
        SceneManager::Reset();
        Physics::Reset();
    }

    static BoxCollider* AddGround()
    {
        SceneObject* ground = SceneObject::Create("Ground");
        // The centre at -1 and a height of 2 put the top face at -1 + 2/2 = 0, so heights in these
        // tests are heights above the ground.
        ground->transform().SetPosition({0, -1, 0});
        auto* box = ground->AddComponent<BoxCollider>();
        box->size = {40, 2, 40};
        return box;
    }
};

TEST_F(SceneBodies, ChildCollidersJoinTheBodyUntilTheChildGetsItsOwn)
{
    BoxCollider* ground = AddGround();
    SceneObject* hand = SceneObject::Create("Hand");
    hand->transform().SetPosition({0, 3, 0});
    auto* handBody = hand->AddComponent<Rigidbody>();
    hand->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    auto* recorder = hand->AddComponent<Recorder>();
    SceneObject* sword = SceneObject::Create("Sword", &hand->transform());
    // With a width of 1 the blade spans x = 0.5 to 1.5, clear of the hand's box, which ends at
    // 0.05.
    sword->transform().SetLocalPosition({1, 0, 0});
    auto* blade = sword->AddComponent<BoxCollider>();
    blade->size = {1, 0.05f, 0.05f};

    EXPECT_EQ(blade->attachedRigidbody(), handBody);
    std::vector<RaycastHit> hits;
    // From x = -2 the ray enters the hand at -0.05 (distance 1.95) and the blade at 0.5 (distance
    // 2.5), so index 1 must be the blade. The ground lies 3 m below the ray.
    Physics::RaycastAll({-2, 3, 0}, {1, 0, 0}, 10, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].collider, blade);
    EXPECT_EQ(hits[1].rigidbody, handBody);
    // The sword rides on the hand's body: it falls with it, pose written back to both transforms.
    for (int i = 0; i < 10; ++i) Physics::Simulate();
    EXPECT_LT(hand->transform().position().y, 3.0f);
    EXPECT_NEAR(sword->transform().position().y, hand->transform().position().y, 1e-4f);

    // From here the blade belongs to the nearer body on its own object. The checks below run
    // before another step, so the change must show at once.
    auto* swordBody = sword->AddComponent<Rigidbody>();
    swordBody->SetVelocity({0, 0, 0});
    EXPECT_EQ(blade->attachedRigidbody(), swordBody);
    // The hand has fallen, so the ray starts from its present height instead of 3.
    Physics::RaycastAll({-2, hand->transform().position().y, 0}, {1, 0, 0}, 10, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().rigidbody, swordBody);

    // Both land; the hand hears only of its own collider touching the ground.
    for (int i = 0; i < 100; ++i) Physics::Simulate();
    ASSERT_FALSE(recorder->seen.empty());
    EXPECT_EQ(recorder->seen.front().first, ContactPhase::Begin);
    // A touch between hand and sword would log the blade here and fail.
    for (const auto& [phase, other] : recorder->seen) EXPECT_EQ(other, ground);
    // The last record is a stay, so the hand is still reported as resting at the end.
    EXPECT_EQ(recorder->seen.back().first, ContactPhase::Stay);
}

TEST_F(SceneBodies, MovedTransformTeleportsTheBody)
{
    AddGround();
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<Rigidbody>();
    box->AddComponent<SphereCollider>()->radius = 0.25f;
    // A radius of 0.25 at this height leaves the sphere just touching the ground, so it has
    // settled contact before the jump.
    box->transform().SetPosition({0, 0.25f, 0});
    Physics::Simulate();
    box->transform().SetPosition({5, 4, 0});
    Physics::Simulate();
    EXPECT_NEAR(box->transform().position().x, 5.0f, 1e-4f);
    // One step of falling costs a little height, so the bound lies just under 4. A body that kept
    // its old pose would be near 0.25.
    EXPECT_GT(box->transform().position().y, 3.9f);
}

// Reads see transforms moved by code at once, whether the step's poses were settled yet or not,
// and a kinematic body under a dynamic one follows its parent.
TEST_F(SceneBodies, ReadsSeeTransformsMovedByCode)
{
    AddGround();
    auto makeBody = [](const char* name, Vector3 position, Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        // The position is in world space even under a parent, so it is set after parenting: the
        // rider starts 0.5 m above A, and with radii of 0.1 they do not touch.
        object->transform().SetPosition(position);
        object->AddComponent<SphereCollider>()->radius = 0.1f;
        return object->AddComponent<Rigidbody>();
    };
    Rigidbody* a = makeBody("A", {0, 2, 0});
    Rigidbody* b = makeBody("B", {3, 2, 0});
    Rigidbody* rider = makeBody("Rider", {0, 2.5f, 0}, &a->transform());
    rider->SetKinematic(true);
    Physics::Simulate();
    // Proves the step moved A, so the loop below overrides a simulated pose and not the starting
    // one.
    ASSERT_LT(a->transform().position().y, 2.0f);
    for (int round = 0; round < 2; ++round) {  // first before the step's poses are settled, then after
        const Vector3 moved(5.0f + static_cast<float>(round), 4, 0);
        a->transform().SetPosition(moved);
        // B is read between moving A and reading A. It only falls, so its x must stay 3 whatever
        // happened to A.
        EXPECT_NEAR(b->position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(a->position(), moved), 0.0f, 1e-5f) << round;
        // The rider is compared with its own transform, which the parent's move has carried along;
        // its body must agree without another step.
        EXPECT_NEAR(Vector3::Distance(rider->position(), rider->transform().position()), 0.0f, 1e-5f) << round;
    }
}

// Collisions are delivered from reused storage: an exit after touching carries no stale points.
TEST_F(SceneBodies, ExitAfterTouchingHasNoContactPoints)
{
    AddGround();
    SceneObject* box = SceneObject::Create("Box");
    // Half of the 0.5 m box is 0.25, so it starts resting on the ground and touches from the
    // outset.
    box->transform().SetPosition({0, 0.25f, 0});
    box->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    box->AddComponent<Rigidbody>();
    auto* recorder = box->AddComponent<Recorder>();
    for (int i = 0; i < 10; ++i) Physics::Simulate();
    ASSERT_FALSE(recorder->seen.empty());
    EXPECT_EQ(recorder->seen.back().first, ContactPhase::Stay);
    EXPECT_GT(recorder->points.back(), 0u);
    // The box's underside is now near 4.75, so a single step must end the contact.
    box->transform().SetPosition({0, 5, 0});
    Physics::Simulate();
    EXPECT_EQ(recorder->seen.back().first, ContactPhase::End);
    EXPECT_EQ(recorder->points.back(), 0u);
}

}  // namespace
