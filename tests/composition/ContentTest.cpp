// Every content file the engine reads must be usable: SVGs only use what the
// rasteriser draws, and every template loads and instantiates cleanly.
#include <fstream>
#include <regex>
#include <sstream>

#include "board/BoardInstaller.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/log/Log.h"
#include "flow/states/LevelStartBannerPresenter.h"
#include "loading/LoadingUIPresenter.h"
#include "support/EngineFixture.h"
#include "tutorial/TutorialComponents.h"
#include "ui/UiComponents.h"

namespace {

// Searches the content tree at any depth. The extension includes its dot and has to match exactly,
// so ".SVG" is not found by ".svg". The order of the result is unspecified, and a missing content
// directory throws.
std::vector<std::filesystem::path> Files(const std::string& extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(OFFBOARD_SOURCE_DIR "/content")) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  return files;
}

// What SDL_image's SVG rasteriser cannot draw, or where it would miss the file.
std::vector<std::string> SvgProblems(const std::string& text) {
  // The check works on the raw text without parsing it, so an element inside an XML comment counts
  // as used. An empty result means the file passes.
  std::vector<std::string> problems;
  const auto svg = text.find("<svg");
  // Offsets 0 to 4095 pass. A file with no <svg at all gets this same message.
  if (svg == std::string::npos || svg >= 4096) problems.push_back("<svg> must start within the first 4 KB");
  // The \b ends the name, so <text> is caught but <textPath> is not. Elements and attributes have
  // separate patterns: <filter id="a"> matches the element pattern alone, because no equals sign
  // follows the word filter.
  const std::pair<const char*, const char*> unsupported[] = {{R"(<\s*text\b)", "<text>"},
                                                             {R"(<\s*use\b)", "<use>"},
                                                             {R"(<\s*image\b)", "<image>"},
                                                             {R"(<\s*clipPath\b)", "<clipPath>"},
                                                             {R"(clip-path\s*=)", "clip-path"},
                                                             {R"(<\s*filter\b)", "<filter>"},
                                                             {R"(\bfilter\s*=)", "filter="},
                                                             {R"(<\s*mask\b)", "<mask>"},
                                                             {R"(<\s*foreignObject\b)", "<foreignObject>"}};
  for (const auto& [pattern, name] : unsupported) {
    // A pattern is reported once per file, however often it occurs.
    if (std::regex_search(text, std::regex(pattern))) problems.push_back(std::string("uses ") + name);
  }
  return problems;
}

// An unreadable file gives an empty text, which SvgProblems then reports as lacking its <svg>.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(Content, SvgCheckRejectsWhatTheRasteriserCannotDraw) {
  EXPECT_TRUE(SvgProblems(R"(<svg width="1" height="1"><rect width="1" height="1"/></svg>)").empty());
  EXPECT_EQ(SvgProblems(R"(<svg><text x="0">Hi</text></svg>)").size(), 1u);
  // The raw string needs its own delimiter because url(#c)" contains the sequence that would end a
  // plain one. The two problems are the clip-path attribute and <use>.
  EXPECT_EQ(SvgProblems(R"svg(<svg><g clip-path="url(#c)"><use href="#a"/></g></svg>)svg").size(), 2u);
  EXPECT_EQ(SvgProblems(std::string(5000, ' ') + "<svg></svg>").size(), 1u);
}

TEST(Content, EverySvgUsesOnlyWhatTheRasteriserDraws) {
  const auto files = Files(".svg");
  // Without this, a search that finds no files would let the test pass with nothing checked.
  EXPECT_FALSE(files.empty());
  for (const auto& file : files) {
    for (const auto& problem : SvgProblems(Read(file))) ADD_FAILURE() << file << ": " << problem;
  }
}

TEST_F(EngineTest, EveryTemplateLoadsAndInstantiatesWithoutErrors) {
  // Registration comes before the first Instantiate, since the templates are built from these
  // components.
  GenericSystems::LoadingOverlay::RegisterComponents();
  CoreGameBanners::RegisterComponents();
  BoardInstaller::RegisterComponents();
  UiComponents::Register();
  TutorialComponents::Register();
  engine::AssetLoader loader(loop, OFFBOARD_SOURCE_DIR "/content");
  const auto content = std::filesystem::path(OFFBOARD_SOURCE_DIR "/content");
  for (const auto& file : Files(".prefab")) {
    // The loader is rooted at the content directory, so keys are paths relative to it.
    const std::string key = std::filesystem::relative(file, content).string();
    auto read = loader.LoadNow(key);
    // Stops the test here, because the asset is dereferenced below.
    ASSERT_TRUE(read.asset) << key << ": " << read.error;
    // A new sink per template, made after the load, so that an error is reported under the key
    // whose instantiation logged it.
    engine::CapturingLogSink log;
    std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset)->Instantiate(scene);
    for (const auto& message : log.Messages(engine::LogLevel::Error)) ADD_FAILURE() << key << ": " << message;
  }
}
