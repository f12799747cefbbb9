/*
 * Checks where the ad keys come from: which class supplies them, and how several sources combine
 * into one set. The class is chosen from a list of factories shared by the whole program, so a
 * test that changes the list has to restore it. Values are gathered by passing one struct through
 * each source in turn, from the JSON texts to the environment, and a keys object is then built
 * from it.
 */
#include "engine/core/Log.h"
#include "hypercasual/AdKeys.h"
#include "hypercasual/AdKeysValtrix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Morvek::HyperCasual::AdKeys;
using Morvek::HyperCasual::AdKeysValtrix;

// Runs the action and returns the errors it logged, in order; other log types are dropped. The
// subscription ends before the local vector goes away.
std::vector<std::string> ErrorsOf(const std::function<void()>& action)
{
    std::vector<std::string> errors;
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& m) {
        if (type == Engine::LogType::Error) errors.push_back(m);
    });
    action();
    Engine::Log::Unsubscribe(token);
    return errors;
}

TEST(AdKeysTest, WithoutADerivedClassTheBaseIsUsedWithItsError)
{
    auto saved = AdKeys::DerivedClasses();
    AdKeys::DerivedClasses().clear();
    std::unique_ptr<AdKeys> keys;
    const auto errors = ErrorsOf([&] { keys = AdKeys::Instantiate(); });
    // Put back before the checks, because a failing ASSERT returns from the test and would leave
    // the list empty for later ones.
    AdKeys::DerivedClasses() = saved;
    EXPECT_EQ(errors, std::vector<std::string>{"AdKeys の派生クラスが見当たりません。"});
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->MediationSdkKey(), "");
    EXPECT_EQ(keys->AttributionAppToken(), "");
}

TEST(AdKeysTest, TheAppsClassComesFirst)
{
    ASSERT_FALSE(AdKeys::DerivedClasses().empty()) << "the registration lists the app's class";
    EXPECT_TRUE(dynamic_cast<AdKeysValtrix*>(AdKeys::Instantiate().get()));
}

TEST(AdKeysTest, LaterSourcesOverrideEarlierOnesKeyByKeyAndBadOnesAreLeftOut)
{
    AdKeysValtrix::Values values;
    // "shipped" survives to the checks below because the second text does not mention that key,
    // while "r1" is replaced by "r2".
    AdKeysValtrix::ReadKeysText(R"({"MediationSdkKey": "shipped", "RewardedAdUnitId": "r1", "Other": 3})", "shipped",
                                values);
    AdKeysValtrix::ReadKeysText(R"({"RewardedAdUnitId": "r2", "BannerAdUnitId": 7})", "local", values);
    EXPECT_EQ(ErrorsOf([&] { AdKeysValtrix::ReadKeysText("[1, 2", "broken", values); }),
              std::vector<std::string>{"ad keys: broken is not a JSON object; its keys are left out"});
    EXPECT_EQ(values.mediationSdkKey, "shipped");
    EXPECT_EQ(values.rewardedAdUnitId, "r2");
    EXPECT_EQ(values.bannerAdUnitId, "") << "a number is not a key";

    // The environment last; an empty variable clears its key (and so turns ads off).
    ::setenv("SD_AD_MEDIATION_SDK_KEY", "", 1);
    ::setenv("SD_AD_INTERSTITIAL_AD_UNIT_ID", "i3", 1);
    // The variables are read into the struct here, so they can be removed at once and do not reach
    // later tests in this process.
    AdKeysValtrix::ReadKeysEnvironment(values);
    ::unsetenv("SD_AD_MEDIATION_SDK_KEY");
    ::unsetenv("SD_AD_INTERSTITIAL_AD_UNIT_ID");
    const AdKeysValtrix keys(values);
    EXPECT_EQ(keys.MediationSdkKey(), "");
    EXPECT_EQ(keys.InterstitialAdUnitId(), "i3");
    EXPECT_EQ(keys.RewardedAdUnitId(), "r2");
    EXPECT_EQ(keys.AttributionLevelEndEventToken(), "") << "the app has no event tokens";
}

}  // namespace
