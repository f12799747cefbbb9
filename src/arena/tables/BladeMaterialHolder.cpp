/*
 * Searches a list of materials in order for an exact name, skipping null entries and returning
 * null without a match.
 */
#include "arena/tables/BladeMaterialHolder.h"

void BladeMaterialHolder::DescribeFields(Engine::FieldBuilder<BladeMaterialHolder>& f)
{
    f.Field("materials", &BladeMaterialHolder::materials);
}

std::shared_ptr<Engine::Material> BladeMaterialHolder::Find(std::string_view name) const
{
    for (const auto& m : materials) {
        if (m && m->name == name) return m;
    }
    return nullptr;
}
