#pragma once

namespace Engine {

// Makes sound files loadable as the "audioclip" resource kind. Called once at start by whoever
// plays sounds from content; calling it again changes nothing.
void RegisterAudioTypes();

} // namespace Engine
