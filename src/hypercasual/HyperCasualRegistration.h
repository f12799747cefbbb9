#pragma once

namespace Morvek::HyperCasual {

// Makes the app-service components nameable by content. Calling it again changes nothing.
void RegisterHyperCasualTypes();

} // namespace Morvek::HyperCasual
