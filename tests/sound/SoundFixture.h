#pragma once
// A sound manager on the loopback output over a scratch asset root of plain tones, advanced
// frame by frame the way the app does it.

#include "../engine/audio/AudioTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/Paths.h"
#include "sound/ClipManager.h"
#include "sound/SoundChannel.h"
#include "sound/SoundManager.h"

#include <chrono>
#include <thread>

using Morvek::HyperCasual::SoundManager;

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Engine::AudioDevice::Open(false));
        Engine::Paths::SetAssetRoot(dir.path);
        // Lengths tell the one-shots apart when channels are stolen.
        const std::pair<const char*, double> tones[] = {{"a", 1.0}, {"b", 0.3},  {"c", 0.6},  {"d", 0.8},
                                                        {"e", 0.4}, {"m1", 2.0}, {"m2", 2.0}, {"m3", 2.0}};
        for (const auto& [name, seconds] : tones)
            AudioTest::WriteWav(dir.path / "Sounds" / (std::string(name) + ".wav"),
                                AudioTest::Sine(220.0, seconds, 0.5));
    }
    void TearDown() override
    {
        manager.reset();
        Engine::AudioDevice::Close();
    }

    SoundManager& Start(SoundManager::Settings settings = {})
    {
        manager = std::make_unique<SoundManager>(std::move(settings));
        manager->ManualStart();
        return *manager;
    }

    // One frame: the output mixes, then the manager updates.
    void Step(float seconds)
    {
        Engine::AudioDevice::Advance(seconds);
        manager->ManualUpdate(seconds);
    }

    // Loads finish on the worker; zero-length frames poll them without moving the clock.
    void FinishLoads(std::initializer_list<std::string_view> names)
    {
        for (int frame = 0; frame < 5000 && manager->IsAnyClipLoading(names); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            manager->ManualUpdate(0.0f);
        }
        ASSERT_FALSE(manager->IsAnyClipLoading(names));
    }

    const SoundManager::Channel& Se(int index) const { return manager->SeChannel(index); }

    AudioTest::ScratchDir dir;
    std::unique_ptr<SoundManager> manager;
};
