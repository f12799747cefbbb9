/*
 * Keeps four lists of components, one per HookList value, and calls their hooks in list order. A
 * component stores its index in each list, -1 when absent, so adding and removing need no search.
 * Removal leaves a null hole instead of shifting entries, which lets hooks activate or deactivate
 * components while a list is being walked; Compact closes the holes once the walk is over. A
 * component waits in the Start list first and enters the update lists after Start has been called.
 */
#include "engine/scene/ComponentLists.h"

#include <algorithm>

namespace Engine {

namespace {

struct List {
    std::vector<Component*> items;
    bool holes = false;
};

List lists[4];

}  // namespace

void ComponentLists::Add(Component& c, HookList list)
{
    const int i = static_cast<int>(list);
    if (c.listSlot_[i] >= 0) return;
    c.listSlot_[i] = static_cast<int>(lists[i].items.size());
    lists[i].items.push_back(&c);
}

void ComponentLists::Remove(Component& c, HookList list)
{
    const int i = static_cast<int>(list);
    if (c.listSlot_[i] < 0) return;
    lists[i].items[c.listSlot_[i]] = nullptr;
    lists[i].holes = true;
    c.listSlot_[i] = -1;
}

void ComponentLists::Activate(Component& c)
{
    if (!c.started_) return Add(c, HookList::Start);
    if (!(c.missingHooks_ & Component::kFixedUpdateHook)) Add(c, HookList::FixedUpdate);
    if (!(c.missingHooks_ & Component::kUpdateHook)) Add(c, HookList::Update);
    if (!(c.missingHooks_ & Component::kLateUpdateHook)) Add(c, HookList::LateUpdate);
}

void ComponentLists::Deactivate(Component& c)
{
    for (HookList l : {HookList::Start, HookList::FixedUpdate, HookList::Update, HookList::LateUpdate}) Remove(c, l);
}

void ComponentLists::Compact(HookList list)
{
    List& l = lists[static_cast<int>(list)];
    if (!l.holes) return;
    std::erase(l.items, nullptr);
    // Entries behind a hole have moved, so stored slots are rewritten: A, null, C becomes A, C and
    // C's slot goes from 2 to 1.
    for (size_t k = 0; k < l.items.size(); ++k) l.items[k]->listSlot_[static_cast<int>(list)] = static_cast<int>(k);
    l.holes = false;
}

void ComponentLists::RunStarts()
{
    List& l = lists[static_cast<int>(HookList::Start)];
    // Components that become live during a Start are started in the same pass.
    for (size_t k = 0; k < l.items.size(); ++k) {
        Component* c = l.items[k];
        if (!c) continue;
        // Unlisted and marked started before the call, so an Activate from inside Start fills the
        // update lists instead of queueing the component again.
        Remove(*c, HookList::Start);
        c->started_ = true;
        CallHook([c] { c->Start(); });
        if (c->live_) Activate(*c);
    }
    l.items.clear();
    l.holes = false;
}

void ComponentLists::Call(Component& c, HookList list)
{
    switch (list) {
    case HookList::FixedUpdate: return CallHook([&c] { c.FixedUpdate(); });
    case HookList::Update: return CallHook([&c] { c.Update(); });
    case HookList::LateUpdate: return CallHook([&c] { c.LateUpdate(); });
    case HookList::Start: return;
    }
}

void ComponentLists::Run(HookList list)
{
    const int i = static_cast<int>(list);
    const uint8_t bit = list == HookList::FixedUpdate ? Component::kFixedUpdateHook
                        : list == HookList::Update    ? Component::kUpdateHook
                                                      : Component::kLateUpdateHook;
    std::vector<Component*>& items = lists[i].items;
    for (size_t k = 0; k < items.size(); ++k) {
        Component* c = items[k];
        if (!c) continue;
        Call(*c, list);
        // The hook may have deactivated c, leaving a hole here or, after reactivation, a new slot
        // at the end; only an entry still in place is dropped.
        if (items[k] == c && (c->missingHooks_ & bit)) Remove(*c, list);
    }
    Compact(list);
}

size_t ComponentLists::Count(HookList list)
{
    const auto& items = lists[static_cast<int>(list)].items;
    return items.size() - static_cast<size_t>(std::count(items.begin(), items.end(), nullptr));
}

void ComponentLists::Clear()
{
    for (List& l : lists) {
        for (Component* c : l.items) {
            // A slot left at 0 or more would make a later Add return early, and the component
            // would not be listed.
            if (c) std::fill(std::begin(c->listSlot_), std::end(c->listSlot_), -1);
        }
        l.items.clear();
        l.holes = false;
    }
}

}  // namespace Engine
