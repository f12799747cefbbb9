/*
 * Binds the tuner's constants to text keys in a field table, through which scene data can replace
 * the defaults given in the struct.
 */
#include "hypercasual/ResolutionSettings.h"

#include "engine/scene/FieldTable.h"

namespace Morvek::HyperCasual {

void ResolutionSettings::DescribeFields(Engine::FieldBuilder<ResolutionSettings>& f)
{
    // The keys repeat the members' spelling, "Casceded" included. They are plain strings the
    // compiler does not check against the data, so renaming one means changing the scenes that use
    // it too.
    f.Field("urpAssets", &ResolutionSettings::urpAssets)
        .Field("defaultUrpDpi", &ResolutionSettings::defaultUrpDpi)
        .Field("resolutionPremium", &ResolutionSettings::resolutionPremium)
        .Field("shadowDistanceCasceded", &ResolutionSettings::shadowDistanceCasceded)
        .Field("shadowDistanceNonCasceded", &ResolutionSettings::shadowDistanceNonCasceded)
        .Field("minVmin", &ResolutionSettings::minVmin)
        .Field("shadowCascadeEnabled", &ResolutionSettings::shadowCascadeEnabled)
        .Field("resolutionUpdateTimeThreshold", &ResolutionSettings::resolutionUpdateTimeThreshold)
        .Field("fpsResoRatioUpdate", &ResolutionSettings::fpsResoRatioUpdate)
        .Field("resoScorePower", &ResolutionSettings::resoScorePower)
        .Field("resoScoreMsaaPower", &ResolutionSettings::resoScoreMsaaPower)
        .Field("resoScoreCascadeFactor", &ResolutionSettings::resoScoreCascadeFactor);
}

} // namespace Morvek::HyperCasual
