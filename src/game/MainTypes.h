#pragma once
// Small records of the game driver: states, A/B slots, camera framing and the enemy's kit.

#include "engine/assets/Prefab.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FieldTable.h"

#include <memory>

namespace Engine {
class Material;
}

enum class MainState : int { Drawing = 0, Playing = 1, Settled = 2, Draw = 3 };

enum class MainAbTest : int { RewardedTiming = 3, InterstitialInterval = 4, ClearCondition = 5, Count = 6 };

struct MainRefBool {
    bool value = false;
};

struct MainCameraSettings {
    float Stiffness = 4.0f;
    float TopMargin = 0.1f;
    float LeftMargin = 0.05f;
    float RightMargin = 0.05f;
    float BottomMargin = 0.2f;
    Engine::Vector3 drawingViewVector{0.0f, -0.1f, 1.0f};
    Engine::Vector3 playingViewVector{0.5f, -0.1f, 1.0f};
    Engine::Vector3 settledViewVector{1.0f, -1.0f, 1.0f};
    Engine::Vector3 drawViewVector{0.0f, -0.3f, 1.0f};
    static void DescribeFields(Engine::FieldBuilder<MainCameraSettings>& f);

    // The camera's forward direction for a state; (0, 0, 1) for an unknown one.
    Engine::Vector3 ViewVector(MainState state) const;
};

// The enemy's equipment for the current level.
struct MainEquipSet {
    std::shared_ptr<Engine::Prefab> swordPrefab;
    std::shared_ptr<Engine::Material> bladeMaterial;
    std::shared_ptr<Engine::Prefab> helmetPrefab;
};
