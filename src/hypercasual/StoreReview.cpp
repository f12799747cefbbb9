/*
 * Runs an in-app review as a coroutine in two steps, first requesting a review flow and then
 * launching it with the finished request. Each wait checks its done flag once per frame. Error
 * codes go to the log only, so the caller learns that the routine ended, not how.
 */
#include "hypercasual/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/services/review/InAppReview.h"

#include <string>

namespace Morvek::HyperCasual {

using Engine::Services::ReviewErrorCode;
using Engine::Services::ReviewErrorCodeName;

Engine::Routine StoreReview::CoRequestReview()
{
    Engine::Services::InAppReview& review = Engine::Services::InAppReview::Instance();
    const auto request = review.RequestReviewFlow();
    while (!request->done) co_await Engine::NextFrame{};
    Engine::Log::Info("CoAndroidReview: RequestReviewFlow()");
    // The launch builds on the request's result, so a failed request ends the routine here.
    if (request->error != ReviewErrorCode::NoError) {
        Engine::Log::Error(std::string("RequestReviewFlow Error: ") + ReviewErrorCodeName(request->error));
        co_return;
    }
    const auto launch = review.LaunchReviewFlow(*request);
    Engine::Log::Info("CoAndroidReview: LauncheReviewFlow()");
    while (!launch->done) co_await Engine::NextFrame{};
    if (launch->error != ReviewErrorCode::NoError)
        Engine::Log::Error(std::string("LaunchReviewFlow Error: ") + ReviewErrorCodeName(launch->error));
    Engine::Log::Info(std::string("CoAndroidReview end : ") + ReviewErrorCodeName(launch->error));
}

}  // namespace Morvek::HyperCasual
