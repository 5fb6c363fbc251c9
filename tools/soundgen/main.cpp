// offboard-soundgen: writes every sound of the game into a content
// directory, synthesised from the recipes. Run by the build:
//   offboard-soundgen <content directory>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Recipes.h"
#include "SoundFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: offboard-soundgen <content directory>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const auto& recipe : soundgen::AllRecipes()) {
    const auto pcm = recipe.make().ToPcm();
    const auto bytes = recipe.format == soundgen::FileFormat::Wave
                           ? soundgen::EncodeWave(pcm, soundgen::SampleRate)
                           : soundgen::EncodeOggVorbis(pcm, soundgen::SampleRate);
    const auto file = root / recipe.file;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "offboard-soundgen: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
