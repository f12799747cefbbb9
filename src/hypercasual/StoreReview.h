#pragma once
// Asks the player for a store review through the platform's in-app review service.

#include "engine/scene/Routine.h"

namespace Morvek::HyperCasual {

class StoreReview {
public:
    // Requests a review flow, then launches it and waits until it ends; errors are logged.
    static Engine::Routine CoRequestReview();
};

}  // namespace Morvek::HyperCasual
