// A key served from a file of its own: loads of that key read the file
// (wherever it is, as the key's kind of asset) instead of the content
// directory; every other key is still the content's.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/frame/FrameLoop.h"
#include "support/TestGame.h"

namespace {

class ServedFile : public ::testing::Test {
 protected:
  testsupport::TempDirectory content;
  testsupport::TempDirectory elsewhere;
  engine::FrameLoop loop;
  engine::AssetLoader loader{loop, content.Path()};

  void SetUp() override {
    std::filesystem::create_directories(content.Path() / "Assets" / "Data");
    std::ofstream(content.Path() / "Assets" / "Data" / "Level_4.txt") << "content level 4";
    std::ofstream(content.Path() / "Assets" / "Data" / "Level_5.txt") << "content level 5";
  }

  std::string TextOf(const std::string& key) {
    const auto read = loader.LoadNow(key);
    const auto* text = dynamic_cast<const engine::TextAsset*>(read.asset.get());
    return text ? text->Text() : "error: " + read.error;
  }
};

TEST_F(ServedFile, TheKeyReadsTheFileAndOtherKeysTheContent) {
  // A designer's file with a name and an extension of its own: read as the key's text.
  const auto file = elsewhere.Path() / "cabin draft.json";
  std::ofstream(file) << "{ not json, but the key names a text";
  loader.ServeKeyFromFile("Assets/Data/Level_4.txt", file);

  EXPECT_EQ(TextOf("Assets/Data/Level_4.txt"), "{ not json, but the key names a text");
  EXPECT_EQ(loader.Resolve("Assets/Data/Level_4.txt"), file);
  EXPECT_EQ(TextOf("Assets/Data/Level_5.txt"), "content level 5");
  // Only the exact key is served: the same file by another spelling is the content's.
  EXPECT_EQ(TextOf("Assets/Data/Level_4"), "content level 4");

  // A load through the worker, as the game's asset provider makes it.
  auto request = loader.Load("Assets/Data/Level_4.txt");
  loop.RunFrame();
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAsset>(request->Result())->Text(),
            "{ not json, but the key names a text");
}

TEST_F(ServedFile, AServedFileThatIsGoneFailsNamingItInsteadOfFallingBackToTheContent) {
  const auto file = elsewhere.Path() / "removed.txt";
  loader.ServeKeyFromFile("Assets/Data/Level_4.txt", file);
  EXPECT_EQ(TextOf("Assets/Data/Level_4.txt"),
            "error: The file " + file.string() + " served for the key Assets/Data/Level_4.txt is not there");
  EXPECT_EQ(loader.Resolve("Assets/Data/Level_4.txt"), std::nullopt);
}

}  // namespace
