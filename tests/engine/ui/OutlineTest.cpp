// A graphic's outline: eight shifted copies in the rim colour under the untouched face.

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Outline.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/render/CanvasBatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using namespace Engine;
using namespace Engine::UI;

namespace {

TEST(Outline, DrawsEightShiftedRimCopiesUnderTheFace)
{
    SceneManager::Reset();
    Application::SetResolution(800, 600, false);
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create("Caption", &root->transform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 40};
    auto* image = o->AddComponent<Image>();
    image->color = Color(1.0f, 0.9f, 0.2f, 0.5f);
    auto* outline = o->AddComponent<Outline>();
    outline->effectColor = Color(0.0f, 0.0f, 0.1f, 0.8f);
    outline->effectDistance = 3.0f;

    CanvasGeometry plain;
    outline->SetEnabled(false);
    BatchCanvas(*canvas, plain);
    ASSERT_EQ(plain.mesh.vertices.size(), 4u);
    CanvasGeometry rimmed;
    outline->SetEnabled(true);
    BatchCanvas(*canvas, rimmed);
    ASSERT_EQ(rimmed.mesh.vertices.size(), 36u);
    ASSERT_EQ(rimmed.mesh.indices.size(), 54u);
    ASSERT_EQ(rimmed.batches.size(), 1u);
    EXPECT_EQ(rimmed.batches[0].indexCount, 54u);

    // The face comes last, as it was, so it draws on top.
    for (size_t i = 0; i < 4; ++i) {
        const UiVertex& face = rimmed.mesh.vertices[32 + i];
        const UiVertex& was = plain.mesh.vertices[i];
        EXPECT_FLOAT_EQ(face.x, was.x);
        EXPECT_FLOAT_EQ(face.y, was.y);
        EXPECT_FLOAT_EQ(face.r, 1.0f);
        EXPECT_FLOAT_EQ(face.a, 0.5f);
        EXPECT_EQ(rimmed.mesh.indices[48 + i % 6] / 4, 8u);
    }
    // Each copy is the face shifted by the distance (in surface pixels) in its own direction,
    // in the rim colour, as faded as the face.
    const float scale = canvas->scaleFactor();
    std::set<std::pair<long, long>> shifts;
    for (size_t copy = 0; copy < 8; ++copy) {
        const UiVertex& v = rimmed.mesh.vertices[copy * 4];
        const float dx = v.x - plain.mesh.vertices[0].x, dy = v.y - plain.mesh.vertices[0].y;
        EXPECT_NEAR(std::hypot(dx, dy), 3.0f * scale, 1e-3f) << "copy " << copy;
        shifts.insert({std::lround(dx * 10.0f), std::lround(dy * 10.0f)});
        EXPECT_FLOAT_EQ(v.b, 0.1f);
        EXPECT_FLOAT_EQ(v.a, 0.4f);
        for (size_t k = 0; k < 6; ++k) EXPECT_EQ(rimmed.mesh.indices[copy * 6 + k] / 4, copy);
    }
    EXPECT_EQ(shifts.size(), 8u) << "eight different directions";
    SceneManager::Reset();
}

}  // namespace
