/*
 * Enabled lights queue in a LiveList and sun() answers the front, so a light that is switched off
 * and on again goes to the back.
 */
#include "engine/render/scene/Light.h"

#include "engine/render/scene/LiveList.h"

namespace Engine {

void Light::DescribeFields(FieldBuilder<Light>& f)
{
    f.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

Light* Light::sun() { return LiveList<Light>::first(); }

void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

}  // namespace Engine
