/*
 * Checks how music passes between two channels. A new piece goes to the channel not in use while
 * the old one fades out on the other, and the manager reports the newest piece by name even while
 * it is still waiting. Delays and reservations are counted down in one update and acted on in the
 * next, so the tests count steps exactly.
 */
#include "SoundFixture.h"

namespace {

class Music : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        Start();
        // All pieces are loaded beforehand, so loading time cannot shift the step counts the tests
        // rely on.
        manager->Preload(std::vector<std::string_view>{"m1", "m2", "m3", "b"});
        FinishLoads({"m1", "m2", "m3", "b"});
    }
    const SoundManager::Channel& Bgm(int index) const { return manager->BgmChannel(index); }
};

} // namespace

TEST_F(Music, PlayBgmStartsAtOnceWhenSilentAndAfterTheFadeOutOtherwise)
{
    manager->PlayBgm("m1");
    EXPECT_TRUE(Bgm(0).Playing()) << "nothing to fade out: starts now";
    EXPECT_EQ(manager->BgmName(), "m1");
    EXPECT_TRUE(manager->BgmLooping());

    manager->PlayBgm("m2");
    EXPECT_EQ(manager->BgmName(), "m2");
    EXPECT_TRUE(Bgm(1).Busy());
    EXPECT_FALSE(Bgm(1).Playing());
    // Steps of 0.125 s add up to exactly 0.5 in floating point, so the fade and the delay end on
    // the fourth step without rounding.
    for (int frame = 0; frame < 4; ++frame)
        Step(0.125f); // 0.5 s: m1 fades to silence
    EXPECT_FALSE(Bgm(0).Busy());
    EXPECT_FALSE(Bgm(1).Playing()) << "the delay ran out on this update; it starts on the next";
    Step(0.125f);
    EXPECT_TRUE(Bgm(1).Playing());
    EXPECT_TRUE(manager->BgmPlaying());
}

TEST_F(Music, TheSamePieceIsIgnoredUnlessAsked)
{
    manager->PlayBgm("m1");
    manager->PlayBgm("m1");
    EXPECT_TRUE(Bgm(0).Playing());
    EXPECT_FALSE(Bgm(1).Busy());
    // A fade out lasts half a second by default, so one started by mistake would have silenced the
    // piece by now.
    Step(1.0f);
    EXPECT_TRUE(Bgm(0).Playing()) << "no fade was started";

    manager->PlayBgm("m1", 0.0f, true, 0.5f, 0.0f, 0.0f, false);
    EXPECT_TRUE(Bgm(1).Busy()) << "ignoreSame off: the piece restarts on the other channel";
}

TEST_F(Music, FadeInRisesToTheRequestedLevelAndStopBgmFadesOut)
{
    manager->PlayBgm("m1", -6.0f, true, 0.5f, 1.48f); // -80 dB to -6 dB: 50 dB per second
    ASSERT_TRUE(Bgm(0).Playing());
    // 25 dB are gained in each half second: -80 to -55, then to -30. The full second after that
    // would overshoot to +20, so the level has to be held at -6.
    Step(0.5f);
    EXPECT_NEAR(Bgm(0).Volume(), -55.0f, 0.01f);
    Step(0.5f);
    EXPECT_NEAR(Bgm(0).Volume(), -30.0f, 0.01f);
    Step(1.0f);
    EXPECT_NEAR(Bgm(0).Volume(), -6.0f, 0.01f) << "the fade stops at the requested level";
    EXPECT_NEAR(Bgm(0).Source().Volume(), SoundManager::FromDecibel(-6.0f), 1e-6f);

    manager->StopBgm(0.74f); // -6 dB to -80 dB: 100 dB per second
    EXPECT_EQ(manager->BgmName(), "") << "the other music channel holds nothing";
    Step(0.5f);
    EXPECT_NEAR(Bgm(0).Volume(), -56.0f, 0.01f);
    // From -56 another 25 dB leads to -81, below the silence level of -80, and that frees the
    // channel.
    Step(0.25f);
    EXPECT_FALSE(Bgm(0).Busy());
    EXPECT_FALSE(manager->BgmPlaying());
}

TEST_F(Music, OverlapStartsTheNextPieceEarlyAndANegativeOneLeavesAGap)
{
    struct Case {
        float overlap;
        int stepsBeforeStart; // 0.125 s steps after the switch
    };
    // The new piece waits for the fade less the overlap. An overlap of 0.25 leaves 0.25 s, used up
    // in two steps, and it starts on the third; -0.25 makes it 0.75 s, six steps, and it starts on
    // the seventh.
    for (const Case c : {Case{0.25f, 3}, Case{-0.25f, 7}}) {
        // Starting afresh for each case puts m1 back on channel 0, so m2 can be looked for on
        // channel 1.
        Start();
        manager->Preload(std::vector<std::string_view>{"m1", "m2"});
        FinishLoads({"m1", "m2"});
        manager->PlayBgm("m1");
        manager->PlayBgm("m2", 0.0f, true, 0.5f, 0.0f, c.overlap);
        int steps = 0;
        while (!Bgm(1).Playing() && steps < 20) {
            Step(0.125f);
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsBeforeStart) << "overlap " << c.overlap;
    }
}

TEST_F(Music, ReservedMusicWaitsForTheCurrentPieceToEnd)
{
    // Nothing playing: released on the next update, started on the one after.
    manager->ReserveBgm("m1");
    EXPECT_TRUE(Bgm(0).Paused());
    Step(0.1f);
    EXPECT_FALSE(Bgm(0).Paused());
    EXPECT_FALSE(Bgm(0).Playing());
    Step(0.1f);
    EXPECT_TRUE(Bgm(0).Playing());

    // A looping piece keeps the reservation waiting; a one-shot piece hands over when it ends.
    manager->ReserveBgm("m2");
    // Three seconds go by and m2 is still paused, because a looping piece has no end to wait for.
    for (int frame = 0; frame < 30; ++frame)
        Step(0.1f);
    EXPECT_TRUE(Bgm(0).Playing());
    EXPECT_TRUE(Bgm(1).Paused());
    EXPECT_EQ(manager->BgmName(), "m2");

    // Stopping everything drops the waiting piece as well as the one heard.
    manager->StopAll(true);
    Step(0.1f);
    EXPECT_FALSE(Bgm(0).Busy());
    EXPECT_FALSE(Bgm(1).Busy());
    manager->PlayBgm("b", 0.0f, false); // 0.3 s, not looping
    manager->ReserveBgm("m3");
    EXPECT_FALSE(manager->BgmLooping());
    int frames = 0;
    // Here b plays on channel 1 and m3 waits on channel 0. Three steps play b out, and up to two
    // more release and start m3.
    while (!Bgm(0).Playing() && frames < 20) {
        Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(manager->BgmName(), "m3");
    EXPECT_GE(frames, 3) << "not before b has played out";
    EXPECT_LE(frames, 5);
}

TEST_F(Music, StopAllStopsMusicAndEffects)
{
    manager->PlayBgm("m1");
    const int se = manager->PlaySe("b", 0.0f, true);
    manager->StopAll(false);
    // Effects stop inside the call itself, before any update, while the music needs the steps
    // below to fade.
    EXPECT_FALSE(manager->SeChannel(se).Busy());
    EXPECT_TRUE(Bgm(0).Playing()) << "music fades for half a second";
    for (int frame = 0; frame < 5; ++frame)
        Step(0.125f);
    EXPECT_FALSE(manager->BgmPlaying());
}
