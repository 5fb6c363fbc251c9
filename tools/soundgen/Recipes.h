// Recipes: what each sound of the game is made of, by output file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

enum class FileFormat { Wave, OggVorbis };

struct Recipe {
  std::string file;  // path below the content directory
  FileFormat format;
  std::function<Buffer()> make;
};

const std::vector<Recipe>& AllRecipes();

}  // namespace soundgen
