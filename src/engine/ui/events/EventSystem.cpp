/*
 * Keeps a list of enabled event systems and, through the hook added to the runtime, ticks the one
 * enabled last. A tick updates the enabled input modules on the same object, may switch the active
 * one and lets it process input. Modules come back here to raycast and to change the selection.
 * The active module and the selection are held as handles and carry over from one tick to the
 * next.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/RaycastOrder.h"

#include <algorithm>

namespace Engine::UI {

namespace {
// Ordered by enabling: the back is current, and when it is disabled the one enabled before it
// takes over.
std::vector<EventSystem*>& Systems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

void EventSystem::DescribeFields(FieldBuilder<EventSystem>& f)
{
    f.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

int EventSystem::Install(Runtime& runtime)
{
    return runtime.AddHook(RuntimePhase::EventSystem, [] {
        if (EventSystem* system = current()) system->Tick();
    });
}

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() { std::erase(Systems(), this); }

BaseInputModule* EventSystem::currentInputModule() const { return currentModule_.get(); }

bool EventSystem::isFocused() const { return Application::isFocused(); }

void EventSystem::SetSelectedGameObject(SceneObject* selected)
{
    // Set while the two handlers below run: a handler that tries to change the selection from
    // inside is refused, even if it passes the object already selected.
    if (selectionGuard_) {
        Log::Error(fmt::format("Attempting to select {} while already selecting an object.",
                               selected ? selected->name() : std::string("nothing")));
        return;
    }
    if (selected == selected_.get()) return;
    selectionGuard_ = true;
    BaseEventData data(this);
    Execute(selected_.get(), data, &IDeselectHandler::OnDeselect);
    // OnDeselect still sees the old selection and OnSelect sees the new one, so this assignment
    // stays between them.
    selected_ = selected;
    Execute(selected, data, &ISelectHandler::OnSelect);
    selectionGuard_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    results.clear();
    // A raycaster may disable another while casting: walk a copy.
    std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
    for (BaseRaycaster* r : raycasters) {
        if (r->isActiveAndEnabled()) r->Raycast(eventData, results);
    }
    std::stable_sort(results.begin(), results.end(), RanksAhead);
}

void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    if (currentModule_.get() == module) return;
    // Both calls run before the handle changes, so currentInputModule() still returns the old
    // module inside them.
    if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
    if (module) module->ActivateModule();
    currentModule_ = module;
}

void EventSystem::Tick()
{
    std::vector<BaseInputModule*> modules;
    for (BaseInputModule* m : gameObject().GetComponents<BaseInputModule>()) {
        if (m->isActiveAndEnabled()) modules.push_back(m);
    }
    for (BaseInputModule* m : modules) m->UpdateModule();

    BaseInputModule* chosen = nullptr;
    for (BaseInputModule* m : modules) {
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            chosen = m;
            break;
        }
    }
    // Only when nothing is active: take the first supported module even if it doesn't ask to run.
    // With a current module and no candidate, the current one stays.
    if (!chosen && !currentModule_) {
        for (BaseInputModule* m : modules) {
            if (m->IsModuleSupported()) {
                chosen = m;
                break;
            }
        }
    }
    if (chosen) ChangeEventModule(chosen);
    // The frame that activates a module processes too, so the first touch after a start counts.
    if (BaseInputModule* m = currentModule_.get(); m && m->isActiveAndEnabled()) m->Process();
}

}  // namespace Engine::UI
