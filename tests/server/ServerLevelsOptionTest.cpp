// The level files the server replays submitted runs on: named by --levels,
// else the game's level folder beside the backend's content.
#include <gtest/gtest.h>

#include "server/ServerOptions.h"

TEST(ServerLevelsOption, TheLevelsFolderIsNamedOrFoundBesideTheContent) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "/game/content/Assets/Data"},
      {{"--content", "/srv/content/Backend/"}, "/srv/content/Assets/Data"},
      {{"--content", "/srv/backend", "--levels", "/srv/levels"}, "/srv/levels"},
  };
  for (const auto& c : cases) {
    const ServerOptions options = ServerOptions::Parse(c.arguments, "/game/content/Backend");
    ASSERT_TRUE(options.error.empty()) << options.error;
    EXPECT_EQ(options.LevelsDirectory(), std::filesystem::path(c.expected));
  }
  EXPECT_EQ(ServerOptions::Parse({"--levels"}, "/game/content/Backend").error, "--levels needs a value");
}
