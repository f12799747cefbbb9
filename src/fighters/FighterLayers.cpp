/*
 * Maps a fighter's index to a collision group and marks which bodies ignore that group: the sword
 * hand alone in life, every body after Fold.
 */
#include "fighters/FighterLayers.h"

#include "engine/core/Log.h"
#include "fighters/Player.h"

#include <fmt/format.h>

using namespace Engine;

namespace FighterLayers {

// Index 0 gives group 1 and index 1 gives group 2, so no valid index yields group 0.
int Group(int fighterIndex) { return fighterIndex + 1; }

void Assign(Man& man, int fighterIndex)
{
    if (fighterIndex < 0) {
        Log::Warning(fmt::format("{}: fighter {} has no group of its own; its sword meets its body",
                                 man.gameObject().name(), fighterIndex));
        return;
    }
    // Null without a sword hand; then no body gets the ignoring flag.
    const Rigidbody* hand = man.SwordHandRigidbody();
    for (const Man::Body& body : man.Rigidbodies())
        if (body) body->SetGroup(Group(fighterIndex), body.get() == hand);
}

void Fold(Man& man, int fighterIndex)
{
    if (fighterIndex < 0) return;
    for (const Man::Body& body : man.Rigidbodies())
        if (body) body->SetGroup(Group(fighterIndex), true);
}

void AssignDroppedSword(Rigidbody& sword, int fighterIndex)
{
    if (fighterIndex >= 0) sword.SetGroup(Group(fighterIndex), true);
}

}  // namespace FighterLayers
