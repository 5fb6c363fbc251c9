// A screen of term texts and nested widgets drawn by the SDL backend
// offscreen, in English and then in German, on a phone and a landscape
// screen; the shots are written into the build directory
// (texts-<size>-<language>.png) and checked where the draw list put things.
#include <filesystem>
#include <fstream>

#include "engine/assets/LayoutTemplate.h"
#include "engine/device/Localization.h"
#include "engine/di/Container.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "support/EngineFixture.h"

namespace {

// A widget to be nested in a screen, hence without a canvas of its own. Its icon has no colour, so
// a place that does not override it shows plain white.
constexpr const char* Widget = R"({"root": {"name": "Reward", "rect": {"sizeDelta": [300, 360]},
  "components": [{"type": "Image", "color": "#334455"}],
  "children": [
    {"name": "Icon", "rect": {"anchoredPosition": [0, 50], "sizeDelta": [160, 160]}, "components": [{"type": "Image"}]},
    {"name": "Label", "rect": {"anchoredPosition": [0, -110], "sizeDelta": [280, 80]},
     "components": [{"type": "Text", "term": "reward_coins", "args": ["100"], "fontSize": 44, "bold": true}]}]}})";

// Uses the widget three times: Coins overrides the icon's colour, Gems also the label's term and
// arguments, and Plain nothing, which shows that the overrides of one copy do not reach another.
// Each is 300 wide and they stand 340 apart, so they do not overlap.
constexpr const char* Screen = R"({"root": {"name": "Shop", "rect": {}, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Background", "rect": {"stretch": true}, "components": [{"type": "Image", "color": "#1d2733"}]},
    {"name": "Title", "rect": {"anchoredPosition": [0, 500], "sizeDelta": [1000, 140]},
     "components": [{"type": "Text", "term": "shop_title", "fontSize": 96, "bold": true}]},
    {"name": "Coins", "template": {"asset": "UI/Reward"}, "rect": {"anchoredPosition": [-340, 0]},
     "overrides": {"Icon": {"Image": {"color": "#ffcc00"}}}},
    {"name": "Gems", "template": {"asset": "UI/Reward"}, "rect": {"anchoredPosition": [0, 0]},
     "overrides": {"Icon": {"Image": {"color": "#3ac7ff"}}, "Label": {"Text": {"term": "reward_gems", "args": [5]}}}},
    {"name": "Plain", "template": {"asset": "UI/Reward"}, "rect": {"anchoredPosition": [340, 0]}},
    {"name": "Progress", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [1000, 100]},
     "components": [{"type": "Text", "term": "progress", "args": [2, 7], "fontSize": 64}]},
    {"name": "Version", "rect": {"anchoredPosition": [0, -600], "sizeDelta": [1000, 80]},
     "components": [{"type": "Text", "text": "v1.0", "fontSize": 40, "color": "#ffffff99"}]}]}})";

class TextScreenshot : public EngineTest {
 protected:
  testsupport::TempDirectory content;
  engine::Container container;
  std::unique_ptr<engine::Localization> localization;

  void SetUp() override {
    Write("Localization/en.json",
          R"({"shop_title": "Shop", "reward_coins": "{0} coins", "reward_gems": "{0} gems", "progress": "{0} / {1}"})");
    Write("Localization/de.json",
          R"({"shop_title": "Laden", "reward_coins": "{0} Münzen", "reward_gems": "{0} Edelsteine",
              "progress": "{0} von {1}"})");
    // The shop names UI/Reward as a nested template, so both files have to be in place before the
    // shop is loaded.
    Write("UI/Reward.prefab", Widget);
    Write("UI/Shop.prefab", Screen);
    localization = std::make_unique<engine::Localization>(content.Path() / "Localization" / "en.json");
    container.BindInstance<engine::ILocalization>(*localization);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((content.Path() / name).parent_path());
    std::ofstream(content.Path() / name) << text;
  }
  // Draws one frame through the given backend, has it saved as a PNG and reads the file back. The
  // backend is attached only for that frame. Afterwards the renderer's list still describes the
  // frame in the picture, which is what Drawn relies on.
  engine::PixelImage Shot(engine::SdlRenderBackend& backend, const std::string& name) {
    const auto file = std::filesystem::path(OFFBOARD_BINARY_DIR) / ("texts-" + name + ".png");
    // Removes the picture of an earlier run, which could otherwise be loaded in place of one that
    // was not written.
    std::filesystem::remove(file);
    engine.SetRenderBackend(&backend);
    // Asked for before the frame runs, as the picture is taken of the frame drawn next.
    engine.GetRenderer().RequestScreenshot(file);
    Frames(1);
    // The backend belongs to the caller and ends with its loop pass, so the engine must not keep a
    // pointer to it.
    engine.SetRenderBackend(nullptr);
    EXPECT_TRUE(engine.GetRenderer().LastScreenshotSucceeded()) << name;
    // A file that cannot be read gives an empty image instead of stopping here; the width checks
    // in the test then catch it.
    return engine::PixelImage::Load(file).value_or(engine::PixelImage{});
  }
  // The drawn rectangle of a component, in pixels from the top left.
  struct Box {
    int left, top, right, bottom;
  };
  // Turns a draw command, given by centre and size with y upwards, into pixel rows counted from
  // the top. On a screen 960 high, a command centred at y 480 and 80 high reaches from 440 to 520
  // upwards, so its top row is 960 - 520 = 440 and its bottom 960 - 440 = 520. The first command
  // of the source decides; without one the test fails and the box is empty.
  Box Drawn(const void* source, int height) {
    for (const auto& command : engine.GetRenderer().Current()) {
      if (command.source != source) continue;
      return {static_cast<int>(command.center.x - command.size.x / 2),
              height - static_cast<int>(command.center.y + command.size.y / 2),
              static_cast<int>(command.center.x + command.size.x / 2),
              height - static_cast<int>(command.center.y - command.size.y / 2)};
    }
    ADD_FAILURE() << "not drawn";
    return {};
  }
  // Counts the pixels that differ inside the box. The box is cut to the bounds of the first image,
  // so the second has to be of the same size; right and bottom are not included. An empty box
  // gives 0.
  static int Differing(const engine::PixelImage& a, const engine::PixelImage& b, Box box) {
    int count = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, a.height); ++y) {
      for (int x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x) count += a.At(x, y) != b.At(x, y);
    }
    return count;
  }
  static std::array<int, 3> Middle(const engine::PixelImage& image, Box box) {
    return image.At((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }
};

}  // namespace

TEST_F(TextScreenshot, TermTextsAndNestedWidgetsInTwoLanguagesOnAPhoneAndALandscapeScreen) {
  engine::AssetLoader loader(loop, content.Path());
  auto read = loader.LoadNow("UI/Shop");
  ASSERT_TRUE(read.asset) << read.error;
  auto& shop = std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset)->Instantiate(scene, nullptr, &container);
  // Gives the address that the object's draw command carries as its source. Text is tried first,
  // and an object without one falls back to its image.
  auto component = [&](const char* path) -> const void* {
    auto* object = shop.FindChild(path);
    if (auto* text = object->GetComponent<engine::Text>()) return text;
    return object->GetComponent<engine::Image>();
  };
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{540, 960}, Size{1280, 720}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    // Both fonts are handed over because the titles and reward labels are bold and the other texts
    // are not.
    auto backend = engine::SdlRenderBackend::CreateOffscreen(
        size.width, size.height, {engine.Options().fontFile, engine.Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
    // The scene has to be laid out for the backend's size, or the boxes from the draw list would
    // not match the pixels of the picture.
    scene.SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    // Set again for each size, since the pass before ended in German.
    ASSERT_TRUE(localization->SetLanguage("en"));
    const auto english = Shot(*backend, name + "-en");
    ASSERT_TRUE(localization->SetLanguage("de"));
    const auto german = Shot(*backend, name + "-de");
    ASSERT_EQ(english.width, size.width);
    ASSERT_EQ(german.width, size.width);

    // The boxes come from the last frame drawn, the German one, and are used on both pictures.
    for (const auto* shot : {&english, &german}) {
      // The expected values are the override colours in decimal: #ffcc00 is 255, 204, 0 and
      // #3ac7ff is 58, 199, 255. Plain has no override and stays white.
      EXPECT_EQ(Middle(*shot, Drawn(component("Coins/Icon"), size.height)), (std::array<int, 3>{255, 204, 0})) << name;
      EXPECT_EQ(Middle(*shot, Drawn(component("Gems/Icon"), size.height)), (std::array<int, 3>{58, 199, 255})) << name;
      EXPECT_EQ(Middle(*shot, Drawn(component("Plain/Icon"), size.height)), (std::array<int, 3>{255, 255, 255}))
          << name;
    }
    // Every term text changed with the language, the literal did not.
    for (const char* path : {"Title", "Coins/Label", "Gems/Label", "Plain/Label", "Progress"}) {
      // Asks for more than 20 changed pixels, so a few stray ones do not pass for a new text.
      EXPECT_GT(Differing(english, german, Drawn(component(path), size.height)), 20) << name << " " << path;
    }
    // Not one pixel may differ, which also shows that drawing the same text twice gives the same
    // picture.
    EXPECT_EQ(Differing(english, german, Drawn(component("Version"), size.height)), 0) << name;
  }
}
