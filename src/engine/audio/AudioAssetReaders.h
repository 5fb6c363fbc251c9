// AudioAssetReaders: registers the readers of the audio kinds with
// AssetReaders, so the asset loader turns these files into assets:
//   ".wav", ".ogg"  -> AudioClip (the format is taken from the data)
//   ".mp3"          -> AudioClip. The project makes no MP3 files: a key
//                      ending in ".mp3" is read from the file of the same
//                      name with ".ogg" (then ".wav") in its place when the
//                      ".mp3" file itself is absent. An actual MP3 file is
//                      refused with a clear error.
//   ".mixer"        -> AudioMixerAsset
// Safe to call more than once.
#pragma once

#include <filesystem>

#include "engine/assets/AssetReaders.h"

namespace engine {

void RegisterAudioAssetReaders();

// The reader functions themselves, for tools and tests.
AssetReadResult ReadAudioClipFile(const std::filesystem::path& file);
AssetReadResult ReadStandInAudioClipFile(const std::filesystem::path& file);
AssetReadResult ReadAudioMixerFile(const std::filesystem::path& file);

}  // namespace engine
