#pragma once
// The platform's in-app review service on a desktop: a small prompt over the game asking for a
// rating; nothing leaves the machine. A flow is requested, then launched; the launch ends when
// the player answers (as on a phone, the game never learns the answer). SD_REVIEW_FAIL=request
// or =launch makes that step report its error, for trying the error paths.

#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {
namespace UI {
class Text;
}
}  // namespace Engine

namespace Engine::Services {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow };
const char* ReviewErrorCodeName(ReviewErrorCode code);

// An operation of the review service: done once it has finished, with its error.
struct ReviewOperation {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

class InAppReview final : public Component {
public:
    enum class Failure { None, Request, Launch };

    // The service in the scene; one is created when there is none.
    static InAppReview& Instance();
    // The one in the scene, or null; no search.
    static InAppReview* Current();
    void SetFailure(Failure f) { failure = f; }

    // Finishes at the next frame.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Shows the prompt; finishes when the player answers. Needs a finished, successful request.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request);

    // The prompt's two answers (its buttons call these).
    void Rate(int stars);
    void NotNow();
    bool PromptVisible() const;
    // The prompt's "not now" control while the prompt shows, else null (the bot aims at it).
    SceneObject* DismissControl() const;
    int LastStars() const { return lastStars; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    void Answer(const std::string& answer);

    Failure failure = Failure::None;
    std::shared_ptr<ReviewOperation> pendingRequest;
    std::shared_ptr<ReviewOperation> launched;
    SceneObject* prompt = nullptr;
    SceneObject* notNow = nullptr;
    UI::Text* stars[5] = {};
    int lastStars = 0;
};

}  // namespace Engine::Services
