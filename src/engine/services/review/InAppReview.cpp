/*
 * Runs a rating prompt as two steps, each reported through a shared operation that the caller
 * polls. A request stays pending until the next Update marks it done; the caller then passes it to
 * the launch, which shows the prompt and returns a second operation that Answer completes. Awake
 * builds the prompt once, and after that it is only shown or hidden, together with its canvas.
 */
#include "engine/services/review/InAppReview.h"

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/OverlayWidgets.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"

#include <cstdlib>
#include <string>

namespace Engine::Services {

using namespace Engine::UI;

namespace {

const Color kStarOn{1.0f, 0.76f, 0.15f};
const Color kStarOff{0.78f, 0.8f, 0.85f};

InAppReview::Failure FailureFromEnvironment()
{
    const char* text = std::getenv("SD_REVIEW_FAIL");
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Unset and empty both end as None without a warning.
    const std::string value = text ? text : "";
    if (value == "request") return InAppReview::Failure::Request;
    if (value == "launch") return InAppReview::Failure::Launch;
    if (!value.empty()) Log::Warning("review: SD_REVIEW_FAIL=" + value + " is neither request nor launch; ignored");
    return InAppReview::Failure::None;
}

}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code)
{
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "";
}

namespace {

// Set when one wakes; turns null when it is destroyed.
Handle<InAppReview>& CurrentHandle()
{
    static Handle<InAppReview> current;
    return current;
}

}  // namespace

InAppReview& InAppReview::Instance()
{
    if (InAppReview* current = Current()) return *current;
    return *SceneObject::Create("InAppReview")->AddComponent<InAppReview>();
}

InAppReview* InAppReview::Current() { return CurrentHandle().get(); }

void InAppReview::Awake()
{
    CurrentHandle() = this;
    failure = FailureFromEnvironment();
    Build();
}

void InAppReview::Build()
{
    SceneObject* root = &gameObject();
    MakeOverlayCanvas(root);
    prompt = Backdrop(root, "ReviewPrompt", 0.7f);
    SceneObject* card =
        &RoundedPanel(prompt, "Card", {0.5f, 0.5f}, {0, 0}, {900, 640}, {0.97f, 0.97f, 0.98f})->gameObject();
    Line(card, "Title", 64, kOverlayInk, -70, {820, 90})->text = "Enjoying the duel?";
    Line(card, "Question", 42, kOverlayMuted, -170, {820, 70})->text = "Tap a star to rate it.";
    // The stars stand 150 apart around the card's centre line: i = 0 gives x = -300, i = 2 gives 0
    // and i = 4 gives 300. The callback copies i and adds one, so the buttons rate 1 to 5.
    for (int i = 0; i < 5; ++i) {
        Image* hit = Panel(card, "Star" + std::to_string(i + 1), {0.5f, 1.0f},
                           {static_cast<float>(i - 2) * 150.0f, -260}, {140, 140}, nullptr, {1, 1, 1, 0});
        stars[i] = Label(&hit->gameObject(), "Glyph", "★", 120, TextAnchor::MiddleCenter, kStarOff);
        MakeButton(hit, [this, i] { Rate(i + 1); });
    }
    notNow = &LabelButton(card, "NotNow", "NOT NOW", {0.5f, 0.0f}, {0, 60}, {420, 120}, {0.55f, 0.57f, 0.63f},
                          [this] { NotNow(); })
                  ->gameObject();
    prompt->SetActive(false);
    GetComponent<Canvas>()->SetEnabled(false);
}

std::shared_ptr<ReviewOperation> InAppReview::RequestReviewFlow()
{
    pendingRequest = std::make_shared<ReviewOperation>();
    return pendingRequest;
}

std::shared_ptr<ReviewOperation> InAppReview::LaunchReviewFlow(const ReviewOperation& request)
{
    launched = std::make_shared<ReviewOperation>();
    // A request that is unfinished or failed, or a forced launch failure, ends the launch here:
    // the operation is already done when the caller gets it, and the prompt is left alone.
    if (!request.done || request.error != ReviewErrorCode::NoError || failure == Failure::Launch) {
        launched->done = true;
        launched->error = ReviewErrorCode::ErrorLaunchingFlow;
        return launched;
    }
    for (Text* star : stars) star->color = kStarOff;
    prompt->SetActive(true);
    GetComponent<Canvas>()->SetEnabled(true);
    return launched;
}

void InAppReview::Answer(const std::string& answer)
{
    // An answer counts only while the prompt shows. This also protects launched, which is null
    // until the first launch and is set before the prompt is made visible.
    if (!PromptVisible()) return;
    Log::Info("review prompt: " + answer);
    prompt->SetActive(false);
    GetComponent<Canvas>()->SetEnabled(false);
    // The error stays NoError for a rating and for "not now" alike, so the operation does not tell
    // the caller which it was.
    launched->done = true;
}

void InAppReview::Rate(int starCount)
{
    lastStars = starCount;
    Answer(std::to_string(starCount) + " stars");
}

void InAppReview::NotNow() { Answer("not now"); }

bool InAppReview::PromptVisible() const { return prompt->activeSelf(); }

SceneObject* InAppReview::DismissControl() const { return PromptVisible() ? notNow : nullptr; }

void InAppReview::Update()
{
    // Completing the request here, not in RequestReviewFlow, means the caller first sees it
    // pending. Dropping the pointer at the end makes each request finish once; the caller's own
    // shared pointer keeps the operation alive.
    if (!pendingRequest) return;
    pendingRequest->done = true;
    if (failure == Failure::Request) pendingRequest->error = ReviewErrorCode::ErrorRequestingFlow;
    pendingRequest = nullptr;
}

}  // namespace Engine::Services
