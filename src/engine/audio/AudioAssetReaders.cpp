/*
 * Adapts audio decoding and mixer parsing to AssetReadResult, so a file that cannot be opened or
 * decoded comes back as a null asset with an error text that names the file.
 */
#include "engine/audio/AudioAssetReaders.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/audio/AudioDecoding.h"
#include "engine/audio/AudioMixerAsset.h"

namespace engine {

AssetReadResult ReadAudioClipFile(const std::filesystem::path& file) {
  auto decoded = DecodeAudioFile(file);
  return {decoded.clip, decoded.error};
}

AssetReadResult ReadStandInAudioClipFile(const std::filesystem::path& file) {
  // With an error_code, a failing file query counts as an absent file instead of throwing.
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    // The order decides: with both hit.ogg and hit.wav present, hit.ogg is read.
    for (const char* extension : {".ogg", ".wav"}) {
      auto standIn = file;
      standIn.replace_extension(extension);
      if (std::filesystem::exists(standIn, ignored)) return ReadAudioClipFile(standIn);
    }
    return {nullptr, "cannot open " + file.string() + " (nor a .ogg or .wav file of that name)"};
  }
  auto result = ReadAudioClipFile(file);
  // The decoder goes by content, so WAVE data under an ".mp3" name still loads; the hint is added
  // only on failure.
  if (!result.asset) result.error += "; MP3 data is not supported, ship this sound as Ogg Vorbis or WAVE";
  return result;
}

AssetReadResult ReadAudioMixerFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, "cannot open " + file.string()};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return {AudioMixerAsset::Parse(text), ""};
  } catch (const std::invalid_argument& error) {
    // Only invalid_argument becomes an error text; other exceptions pass through to the caller.
    return {nullptr, file.string() + ": " + error.what()};
  }
}

void RegisterAudioAssetReaders() {
  AssetReaders::Register(".wav", ReadAudioClipFile);
  AssetReaders::Register(".ogg", ReadAudioClipFile);
  AssetReaders::Register(".mp3", ReadStandInAudioClipFile);
  AssetReaders::Register(".mixer", ReadAudioMixerFile);
}

}  // namespace engine
