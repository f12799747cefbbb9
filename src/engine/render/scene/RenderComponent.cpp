/*
 * Ties the list of live render components to enabling: OnEnable adds, OnDisable removes, and the
 * render system walks live().
 */
#include "engine/render/scene/RenderComponent.h"

#include "engine/render/scene/LiveList.h"

namespace Engine {

std::span<RenderComponent* const> RenderComponent::live() { return LiveList<RenderComponent>::items(); }

void RenderComponent::OnEnable() { LiveList<RenderComponent>::Add(this); }
void RenderComponent::OnDisable() { LiveList<RenderComponent>::Remove(this); }

}  // namespace Engine
