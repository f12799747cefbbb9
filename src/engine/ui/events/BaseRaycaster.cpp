/*
 * Keeps the list of enabled raycasters that All hands out by reference, so enabling or disabling
 * one during a loop over it changes the list being walked.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include <algorithm>

namespace Engine::UI {

namespace {
std::vector<BaseRaycaster*>& Registry()
{
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}
}  // namespace

BaseRaycaster* RaycastResult::module() const { return static_cast<BaseRaycaster*>(module_.get()); }
void RaycastResult::SetModule(BaseRaycaster* raycaster) { module_ = raycaster; }

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return Registry(); }

void BaseRaycaster::OnEnable()
{
    auto& all = Registry();
    // The search keeps a repeated enable from adding a second entry.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void BaseRaycaster::OnDisable() { std::erase(Registry(), this); }

}  // namespace Engine::UI
