/*
 * Holds the factories of the derived key classes and creates the key object from the first.
 */
#include "hypercasual/AdKeys.h"

#include "engine/core/Log.h"

namespace Morvek::HyperCasual {

std::vector<AdKeys::Factory>& AdKeys::DerivedClasses()
{
    // Built on first use, so registration during static initialisation finds a live list.
    static std::vector<Factory> classes;
    return classes;
}

std::unique_ptr<AdKeys> AdKeys::Instantiate()
{
    if (!DerivedClasses().empty()) return DerivedClasses().front()();
    Engine::Log::Error("AdKeys の派生クラスが見当たりません。");
    return std::make_unique<AdKeys>();
}

}  // namespace Morvek::HyperCasual
