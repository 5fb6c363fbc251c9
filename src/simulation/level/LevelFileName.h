// LevelFileName: the content names its level files "Level_N.txt", N the
// level's number counted from 1; the game loads the level of index N - 1
// by that name (AssetCatalogue::LevelKey). The tools read a file's level
// from its name the same way.
#pragma once

#include <optional>
#include <string>

namespace LevelFileName {

// N - 1 for a file named "Level_N.txt" with N from 1; none for any other
// name. Throws std::out_of_range, with N in its message, for an N beyond an
// int.
std::optional<int> LevelIndexOf(const std::string& fileName);

}  // namespace LevelFileName
