#pragma once
// Each test starts in a fresh world (no scenes, a fresh clock) with its own frame runtime.

#include "engine/core/Time.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SceneTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 1;

    void SetUp() override { Engine::World::Reset(kSeed); }
    void TearDown() override { Engine::World::Reset(kSeed); }
    void Frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) runtime.Tick(dt);
    }

    Engine::Runtime runtime;
    std::vector<std::string> journal;  // outlives TearDown, where the last OnDestroy hooks write
};

// Writes each hook it gets into a shared journal as "<name>.<Hook>".
class Recorder : public Engine::Component {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook)
    {
        if (journal_) journal_->push_back(name_ + "." + hook);
    }
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};
