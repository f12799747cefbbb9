#pragma once
// Private to the audio module: sound files as the "audioclip" resource kind.

namespace Engine {

void RegisterAudioClipKind();

} // namespace Engine
