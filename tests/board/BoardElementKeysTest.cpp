// The catalogue's list of board elements is what the board tests, the
// playground and the game phases load: it must name every board template in
// the content, each once, and only those.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "assets/AssetCatalogue.h"

TEST(BoardElementKeys, NameEveryBoardTemplateOnce) {
  std::set<std::string> listed;
  for (const char* key : AssetCatalogue::BoardElementKeys) {
    EXPECT_TRUE(listed.insert(key).second) << key << " is listed twice";
  }
  std::set<std::string> templates;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OFFBOARD_CONTENT_DIR) + "/GameElements")) {
    if (entry.is_regular_file() && entry.path().extension() == ".prefab") {
      templates.insert("GameElements/" + entry.path().stem().string());
    }
  }
  EXPECT_FALSE(templates.empty());
  EXPECT_EQ(listed, templates);
}
