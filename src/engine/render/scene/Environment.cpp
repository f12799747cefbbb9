/*
 * Enabling an instance appends it to a LiveList and disabling erases it, so current() answers the
 * one enabled longest; when that one is disabled the next in line takes over, and an empty list
 * gives null.
 */
#include "engine/render/scene/Environment.h"

#include "engine/render/scene/LiveList.h"

namespace Engine {

void Environment::DescribeFields(FieldBuilder<Environment>& f)
{
    f.Field("ambientSky", &Environment::ambientSky)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("skyZenith", &Environment::skyZenith)
        .Field("skyHorizon", &Environment::skyHorizon)
        .Field("skyGround", &Environment::skyGround)
        .Field("fogDistance", &Environment::fogDistance);
}

Environment* Environment::current() { return LiveList<Environment>::first(); }

void Environment::OnEnable() { LiveList<Environment>::Add(this); }
void Environment::OnDisable() { LiveList<Environment>::Remove(this); }

}  // namespace Engine
