/*
 * Checks the mapping between world and screen points, and how quality settings are read from
 * faulty JSON. Neither test needs a window or GL context.
 */
#include "engine/render/CameraProjection.h"
#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(CameraProjection, ScreenPixelsStartBottomLeftAndRaysRoundTrip)
{
    auto p = CameraProjection::Make({0, 1, -10}, Quaternion::identity(), 60.0f, 0.3f, 100.0f, {0, 0, 800, 600});
    // Straight ahead lands in the middle, depth is the distance along forward.
    Vector3 centre = p.WorldToScreenPoint({0, 1, 0});
    // The camera is at z = -10 looking along +z, so a point at z = 0 on its axis is 10 deep and
    // lands at half of 800 by 600.
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Right and up in the world are right and up on screen.
    Vector3 upRight = p.WorldToScreenPoint({1, 2, 0});
    EXPECT_GT(upRight.x, 400.0f);
    EXPECT_GT(upRight.y, 300.0f);
    for (Vector3 screen : {Vector3(0, 0, 0), Vector3(800, 600, 0), Vector3(123, 456, 0), Vector3(400, 300, 0)}) {
        Ray ray = p.ScreenPointToRay(screen);
        // Any distance along the ray must project to the same pixel; 7 lies between the clip
        // planes.
        Vector3 back = p.WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
        EXPECT_GT(ray.direction.z, 0.0f);
    }
}

TEST(RenderQuality, MalformedAssetsFallBackToSafeValues)
{
    RenderQuality q = RenderQuality::FromJson(
        R"({"msaaSamples": 3, "shadowResolution": 100000, "shadowCascades": 3, "renderScale": 0.0, "glow": "yes"})",
        "Low");
    // Unsupported counts step down (3 to 2), and values out of range are clamped to the nearest
    // bound.
    EXPECT_EQ(q.msaaSamples, 2);
    EXPECT_EQ(q.shadowResolution, 4096);
    EXPECT_EQ(q.shadowCascades, 2);
    EXPECT_FLOAT_EQ(q.renderScale, 0.25f);
    EXPECT_TRUE(q.glow);
    // Text that does not parse gives default settings but keeps the name passed in.
    RenderQuality broken = RenderQuality::FromJson("{not json", "Broken");
    EXPECT_EQ(broken.msaaSamples, RenderQuality().msaaSamples);
    EXPECT_EQ(broken.name, "Broken");
}
