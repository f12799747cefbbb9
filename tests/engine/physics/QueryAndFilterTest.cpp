/*
 * Checks ray casts against a compound body and a wall, and then which layers collide during
 * simulation. Both tests put bodies on different layers: the ray cast filters them with a bit
 * mask, the simulation with a symmetric layer matrix that can change while bodies rest.
 */
#include "WorldFixture.h"

#include <gtest/gtest.h>

using namespace PhysicsTest;

namespace {

TEST(PhysicsRaycast, ReportsEveryChildOfACompoundNearestFirst)
{
    PhysicsWorld world;
    // Children listed out of order along x, so sorting is needed.
    std::vector shapes{Box(12, {0.2f, 0.2f, 0.2f}, {2, 0, 0}), Box(10, {0.2f, 0.2f, 0.2f}, {0, 0, 0}),
                       Box(11, {0.2f, 0.2f, 0.2f}, {1, 0, 0})};
    BodyId arm = world.AddBody(Body(BodyType::Dynamic, {1, 1, 0}), shapes);
    BodySettings far = Body(BodyType::Static, {6, 1, 0});
    far.layer = 3;
    ShapeSettings wall = Box(20, {0.2f, 2, 2});
    BodyId wallBody = world.AddBody(far, {&wall, 1});

    std::vector<RayHit> hits;
    // The direction has length 2, yet distances come back in world units, as if it were
    // normalized.
    world.RaycastAll({0, 1, 0}, {2, 0, 0}, 10, hits);
    ASSERT_EQ(hits.size(), 4u);
    const ColliderId order[] = {10, 11, 12, 20};
    // Body x plus child x minus the half size: collider 10 gives 1 + 0 - 0.1 = 0.9.
    const float entry[] = {0.9f, 1.9f, 2.9f, 5.9f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[i].collider, order[i]);
        EXPECT_NEAR(hits[i].distance, entry[i], 1e-3f);
        EXPECT_NEAR(hits[i].point.x, entry[i], 1e-3f);
        EXPECT_LT(hits[i].normal.x, -0.99f);
        EXPECT_EQ(hits[i].body, i < 3 ? arm : wallBody);
    }

    // Clearing bit 3 hides the wall's layer, leaving the three children.
    world.RaycastAll({0, 1, 0}, {1, 0, 0}, 10, hits, ~(1u << 3));
    EXPECT_EQ(hits.size(), 3u);
    world.RaycastAll({0, 1, 0}, {1, 0, 0}, 1.5f, hits);
    EXPECT_EQ(hits.size(), 1u);
    // A zero direction hits nothing, and the hit left from the previous call must be gone.
    world.RaycastAll({0, 1, 0}, {0, 0, 0}, 10, hits);
    EXPECT_TRUE(hits.empty());
}

TEST(PhysicsLayers, MatrixDecidesWhoFallsThrough)
{
    PhysicsWorld world;
    AddGround(world, 0);
    BodySettings a = Body(BodyType::Dynamic, {0, 1, 0});
    a.layer = 1;
    BodySettings b = Body(BodyType::Dynamic, {3, 1, 0});
    b.layer = 2;
    ShapeSettings boxA = Box(10, {0.5f, 0.5f, 0.5f}), boxB = Box(11, {0.5f, 0.5f, 0.5f});
    BodyId bodyA = world.AddBody(a, {&boxA, 1});
    BodyId bodyB = world.AddBody(b, {&boxB, 1});
    // Set as (1, 0) and read back as (0, 1): the order of the layers does not matter.
    world.SetLayerCollision(1, 0, false);
    EXPECT_FALSE(world.GetLayerCollision(0, 1));
    EXPECT_TRUE(world.GetLayerCollision(0, 2));
    for (int i = 0; i < 50; ++i) world.Step();
    EXPECT_LT(world.GetPosition(bodyA).y, -1.0f);
    EXPECT_NEAR(world.GetPosition(bodyB).y, 0.25f, 0.02f);

    // Moving a resting body onto the ignored layer drops it at once.
    world.SetLayer(bodyB, 1);
    // 0.4 s of free fall is roughly 0.8 m, enough to take the centre from 0.25 to below the
    // ground's surface.
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_LT(world.GetPosition(bodyB).y, 0.0f);
}

}  // namespace
