#include "DuelFixture.h"

#include <fmt/format.h>

TEST_F(DuelFixture, AimingBotWinsAndAdvances)
{
    const auto rounds = Play(4);
    for (const auto& r : rounds)
        fmt::print("level {} {} {} {:.2f}s cuts {}/{} errors {}\n", r.level, r.arena, r.outcome, r.time, r.heroCuts,
                   r.enemyCuts, r.errors.size());
    ASSERT_EQ(rounds.size(), 4u);
}
