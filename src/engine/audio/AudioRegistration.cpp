/*
 * Forwards audio type registration to the audio clip kind's own function.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClipAsset.h"

void Engine::RegisterAudioTypes() { RegisterAudioClipKind(); }
