/*
 * Checks the effect channels from the request to the release of the clip. A request is dropped
 * when too quiet, otherwise it gets a channel: the one already playing that name, a free one, or
 * the one ending soonest, and the index returned is used for later changes. Levels, delays and
 * fades move only when the test steps time, whereas waiting for loads takes no time. The step
 * counts rest on the lengths of the fixture's clips, such as 1.0 s for a and 0.3 s for b.
 */
#include "SoundFixture.h"

TEST(SoundManagerDecibels, ConvertBothWays)
{
    EXPECT_FLOAT_EQ(SoundManager::FromDecibel(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::FromDecibel(-20.0f), 0.1f);
    // Half the amplitude is 20 * log10(0.5), about -6.02 dB. Zero and negative amplitudes have no
    // logarithm and give the lowest float instead.
    EXPECT_NEAR(SoundManager::ToDecibel(0.5f), -6.0206f, 1e-4f);
    EXPECT_EQ(SoundManager::ToDecibel(0.0f), -3.40282347e38f);
    EXPECT_EQ(SoundManager::ToDecibel(-1.0f), -3.40282347e38f);
}

TEST_F(SoundFixture, StartCreatesNamedChannelsAndTheInstance)
{
    // The instance exists only as long as a manager does, so it is checked before the start and
    // again after the reset.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager& sound = Start({.seChannelCount = 3});
    EXPECT_EQ(SoundManager::Instance(), &sound);
    EXPECT_EQ(sound.SeChannelCount(), 3);
    EXPECT_EQ(Se(2).Name(), "SeChannel2");
    EXPECT_EQ(sound.BgmChannel(0).Name(), "BgmChannel0");
    EXPECT_EQ(sound.BgmChannel(1).Name(), "BgmChannel1");
    manager.reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST_F(SoundFixture, EffectsAtOrBelowSilenceAreDroppedBeforeLoading)
{
    struct Case {
        float seVolume, volume;
        bool plays;
    };
    // The two levels are added before they are compared: -10 and -70 make exactly -80 and are
    // dropped, while -69.9 makes -79.9 and plays.
    const Case cases[] = {{0.0f, -80.0f, false}, {0.0f, -79.9f, true}, {-10.0f, -70.0f, false}, {-10.0f, -69.9f, true}};
    for (const Case& c : cases) {
        SoundManager& sound = Start({.seVolume = c.seVolume});
        const int index = sound.PlaySe("a", c.volume);
        EXPECT_EQ(index != SoundManager::InvalidChannelIndex, c.plays) << c.volume;
        // An empty cache shows that a request that is too quiet never reaches the loader.
        EXPECT_EQ(sound.ClipCache()->Count(), c.plays ? 1 : 0) << c.volume;
        if (c.plays) {
            FinishLoads({"a"});
            EXPECT_TRUE(Se(index).Playing());
            // At -79.9 dB the amplitude is only about 0.0001, so the tolerance has to be far
            // smaller than that.
            EXPECT_NEAR(Se(index).Source().Volume(), SoundManager::FromDecibel(c.seVolume + c.volume), 1e-7f);
        }
    }
    // The value itself is pinned here, since callers may store the index and compare it later.
    EXPECT_EQ(manager->PlaySe("a", -80.0f), -2147483647);
}

TEST_F(SoundFixture, AFullPoolStealsTheChannelThatEndsSoonestAndNeverALoop)
{
    SoundManager& sound = Start();
    sound.Preload(std::vector<std::string_view>{"a", "b", "c", "d", "e"});
    FinishLoads({"a", "b", "c", "d", "e"});
    // Ends at 1.0, 0.3, 0.6 and 0.8 s.
    for (const char* name : {"a", "b", "c", "d"})
        sound.PlaySe(name);
    Step(0.05f);
    // All four channels are busy, and channel 1 has the least left to play, 0.25 s of b, so it is
    // taken over.
    EXPECT_EQ(sound.PlaySe("e"), 1);
    EXPECT_EQ(Se(1).ClipName(), "e"); // now ends at 0.45: sooner than c
    EXPECT_EQ(sound.PlaySe("b"), 1);  // b has ended; e, ending at 0.45, is again the soonest

    sound.StopAllSe();
    // A loop has no end, so it is never the one ending soonest. With four loops in four channels
    // the next request finds nothing to take and is turned away.
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_NE(sound.PlaySe(name, 0.0f, true), SoundManager::InvalidChannelIndex);
    EXPECT_EQ(sound.PlaySe("e"), SoundManager::InvalidChannelIndex);
    sound.StopAllLoopSe();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Se(i).Busy());
}

TEST_F(SoundFixture, AClipStillLoadingCountsAsEndingNow)
{
    SoundManager& sound = Start();
    sound.Preload(std::vector<std::string_view>{"a", "c", "d"});
    FinishLoads({"a", "c", "d"});
    // Only b was left out of the preload, and with loading held back its length stays unknown, so
    // its end counts as now.
    Engine::Resources::SuspendAsyncLoading(true);
    sound.PlaySe("a");
    sound.PlaySe("b"); // not loaded yet: length 0
    sound.PlaySe("c");
    sound.PlaySe("d");
    EXPECT_EQ(sound.PlaySe("e"), 1);
    // Loading is switched back on because the setting is shared and would hold up the tests that
    // follow.
    Engine::Resources::SuspendAsyncLoading(false);
}

TEST_F(SoundFixture, StopSameRestartsOnTheSameChannelEvenWithALowerOneFree)
{
    SoundManager& sound = Start();
    sound.PlaySe("a");
    EXPECT_EQ(sound.PlaySe("b"), 1);
    FinishLoads({"a", "b"});
    // Channel 0 is freed on purpose, so that b has a lower free channel it could wrongly move to.
    sound.StopSe(0);
    Step(0.02f);
    ASSERT_FALSE(Se(0).Busy());
    EXPECT_EQ(sound.PlaySe("b"), 1);
    // With stopSame off the search goes to the lowest free channel, 0, and the copy on channel 1
    // plays on.
    EXPECT_EQ(sound.PlaySe("b", 0.0f, false, false), 0) << "without stopSame a second copy plays";
    EXPECT_EQ(sound.PlaySe("B"), 2) << "names are case-sensitive";
}

TEST_F(SoundFixture, DelayedEffectsStartOnTheFirstUpdateWithNoDelayLeft)
{
    struct Case {
        float delay, step;
        int startUpdate;
    };
    // Take 0.3 s in steps of 0.25: 0.05 is left after the first update, nothing after the second,
    // and the third starts the sound. Without a delay it starts within the request, before any
    // update.
    for (const Case c : {Case{0.0f, 0.125f, 0}, Case{0.25f, 0.125f, 3}, Case{0.3f, 0.25f, 3}, Case{0.1f, 0.5f, 2}}) {
        SoundManager& sound = Start();
        sound.Preload("a");
        FinishLoads({"a"});
        const int index = sound.PlaySe("a", 0.0f, false, true, 1.0f, c.delay);
        int update = 0;
        while (!Se(index).Playing() && update < 10) {
            // A waiting channel already counts as busy, so it is not seen as free before its sound
            // begins.
            EXPECT_TRUE(Se(index).Busy());
            Step(c.step);
            ++update;
        }
        EXPECT_EQ(update, c.startUpdate) << "delay " << c.delay << " step " << c.step;
    }
}

TEST_F(SoundFixture, OneShotsEndOnTheirOwnAndHandTheirClipBack)
{
    // A cache of size 0 drops each clip nobody holds at its next update, so the count tells
    // whether the channel still has it.
    SoundManager& sound = Start({.clipCacheSize = 0});
    const int index = sound.PlaySe("b");
    FinishLoads({"b"});
    EXPECT_EQ(sound.ClipCache()->Count(), 1) << "a clip on a channel stays cached";
    // Fifteen frames are 0.25 s, short of the 0.3 s of b; six more make 0.35 s and take it past
    // its end.
    for (int frame = 0; frame < 15; ++frame)
        Step(1.0f / 60.0f);
    EXPECT_TRUE(Se(index).Playing());
    for (int frame = 0; frame < 6; ++frame)
        Step(1.0f / 60.0f);
    EXPECT_FALSE(Se(index).Busy());
    // The channel gives the clip back as it goes idle, and the cache has dropped it after one
    // further update.
    Step(1.0f / 60.0f);
    EXPECT_EQ(sound.ClipCache()->Count(), 0);
}

TEST_F(SoundFixture, ChannelVolumeAndPitchFollowTheirSetters)
{
    SoundManager& sound = Start();
    const int index = sound.PlaySe("a", 0.0f, true);
    FinishLoads({"a"});
    sound.SetSeVolume(index, -20.0f);
    // Pitch reaches the source at once, but the level waits for the update, where it is worked out
    // together with the fades.
    sound.SetSePitch(index, 1.5f);
    EXPECT_FLOAT_EQ(Se(index).Source().Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(Se(index).Source().Volume(), 1.0f) << "the level is written at the next update";
    Step(0.01f);
    EXPECT_NEAR(Se(index).Source().Volume(), 0.1f, 1e-6f);
    // Out-of-range indices are ignored.
    sound.SetSeVolume(-1, -40.0f);
    // With four channels the last index is 3, so 4 is the first one out of range.
    sound.SetSePitch(4, 3.0f);
    sound.StopSe(sound.SeChannelCount());
    Step(0.01f);
    EXPECT_TRUE(Se(index).Playing());
    EXPECT_NEAR(Se(index).Source().Volume(), 0.1f, 1e-6f);
}

TEST_F(SoundFixture, FadeOutLowersTheLevelInDecibelsUntilSilence)
{
    SoundManager& sound = Start();
    const int index = sound.PlaySe("a", -20.0f, true);
    const int other = sound.PlaySe("c", 0.0f, true);
    FinishLoads({"a", "c"});
    sound.StopSe("a", 0.6f); // -20 dB to -80 dB: 100 dB per second
    // 30 dB are lost in 0.3 s, from -20 to -50. After 0.59 s the level is -79 and still plays;
    // after 0.61 s it is -81 and the channel stops.
    Step(0.3f);
    EXPECT_NEAR(Se(index).Volume(), -50.0f, 0.01f);
    EXPECT_NEAR(Se(index).Source().Volume(), SoundManager::FromDecibel(-50.0f), 1e-6f);
    Step(0.29f);
    EXPECT_TRUE(Se(index).Playing());
    Step(0.02f);
    EXPECT_FALSE(Se(index).Busy());
    EXPECT_TRUE(Se(other).Playing());
    // A zero-length fade stops at the next real step, not at a zero-length one.
    sound.StopSe(other);
    // The zero-length update stands for a poll during loading, which must not end a sound.
    manager->ManualUpdate(0.0f);
    EXPECT_TRUE(Se(other).Playing());
    Step(0.01f);
    EXPECT_FALSE(Se(other).Busy());
}

TEST_F(SoundFixture, StoppingAQuietSoundUnderALoudMasterStillEndsIt)
{
    SoundManager& sound = Start({.masterVolume = 10.0f});
    // -85 and +10 make -75, above the -80 limit, so the sound is accepted although its own level
    // is already below silence.
    const int index = sound.PlaySe("a", -85.0f, true); // audible only through the +10 dB master
    ASSERT_NE(index, SoundManager::InvalidChannelIndex);
    FinishLoads({"a"});
    sound.StopSe(index, 0.5f);
    // After 0.3 s, less than the fade of 0.5 s, the channel is idle, because its own level was
    // below silence when the fade began.
    for (int frame = 0; frame < 3; ++frame)
        Step(0.1f);
    EXPECT_FALSE(Se(index).Busy());
}
