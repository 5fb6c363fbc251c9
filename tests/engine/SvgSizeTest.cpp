// A sprite's natural size is read from its SVG's attributes instead of
// rasterising it: wherever the attributes settle it, the size must be what
// the rasteriser itself would find; anything unclear is left to the
// rasteriser, and every content sprite is read the fast way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/sdl/SdlSpriteReader.h"
#include "engine/platform/sdl/SvgSize.h"
#include "engine/render/Sprite.h"
#include "support/TestGame.h"

namespace {

using engine::SvgSize;

// One SVG text with the size its attributes should give. A nullopt says only that the attributes
// do not settle it, not that the document has no size.
struct SizeCase {
  const char* document;
  std::optional<SvgSize> fromAttributes;  // nullopt: left to the rasteriser
};

// Fractions round up: 10.2 by 20.7 gives 11 x 21, and .5 gives 1. Each side falls back to the
// viewBox on its own, so width 100 with a 30 x 40 viewBox gives 100 x 40. Units other than px,
// percentages, padded numbers, zero or negative sides, entities, nested svg elements and prefixed
// names are left to the rasteriser.
const SizeCase kCases[] = {
    {R"(<svg width="10" height="20"><rect width="10" height="20"/></svg>)", SvgSize{10, 20}},
    {R"(<svg width="10.2" height="20.7"><rect width="10" height="20"/></svg>)", SvgSize{11, 21}},
    {R"(<svg width="10px" height="20px"></svg>)", SvgSize{10, 20}},
    {R"(<svg viewBox="0 0 30 40"><rect width="10" height="20"/></svg>)", SvgSize{30, 40}},
    {R"(<svg viewBox="0,0,30.5,40.5"></svg>)", SvgSize{31, 41}},
    {R"(<svg width="100" viewBox="0 0 30 40"></svg>)", SvgSize{100, 40}},
    {R"(<svg height="20" width="10" viewBox="0 0 1 1"></svg>)", SvgSize{10, 20}},
    {R"(<svg width = '10' height='20'></svg>)", SvgSize{10, 20}},
    {R"(<svg width="1e1" height="2E1"></svg>)", SvgSize{10, 20}},
    {R"(<svg width="+10" height="20."></svg>)", SvgSize{10, 20}},
    {R"(<svg width=".5" height="20"></svg>)", SvgSize{1, 20}},
    {R"(<svg xwidth="7" width="10" height="20"></svg>)", SvgSize{10, 20}},
    {R"(<?xml version="1.0"?><!-- <svg width="3"> --><svg width="10" height="20"/>)", SvgSize{10, 20}},
    {"\xEF\xBB\xBF<svg width=\"10\" height=\"20\"></svg>", SvgSize{10, 20}},
    {R"(<!DOCTYPE svg><svg width="10" height="20"></svg>)", SvgSize{10, 20}},
    {R"(<svg width="1in" height="1pt"></svg>)", std::nullopt},
    {R"(<svg width="10mm" height="20"></svg>)", std::nullopt},
    {R"(<svg width="50%" height="50%" viewBox="0 0 30 40"></svg>)", std::nullopt},
    {R"(<svg width="10em" height="20"></svg>)", std::nullopt},
    {R"(<svg width=" 10 " height="20"></svg>)", std::nullopt},
    {R"(<svg width="0" height="20"><rect width="10" height="20"/></svg>)", std::nullopt},
    {R"(<svg width="-5" height="20"></svg>)", std::nullopt},
    {R"(<svg><rect width="10" height="20"/></svg>)", std::nullopt},
    {R"(<svg viewBox="0 0 0 0"><rect width="10" height="20"/></svg>)", std::nullopt},
    {R"(<svg width="10" height="20"><svg width="30" height="40"/></svg>)", std::nullopt},
    {R"(<!DOCTYPE svg [<!ENTITY w "10">]><svg width="&w;" height="20"></svg>)", std::nullopt},
    {R"(<svg:svg width="10" height="20"></svg:svg>)", std::nullopt},
    {R"(<svgx width="10" height="20"></svgx>)", std::nullopt},
    {R"(not an svg at all)", std::nullopt},
    {R"(<svg width="10" height="20)", std::nullopt},
};

std::string Read(const std::filesystem::path& file) {
  // Binary mode hands over the bytes as stored, without line-end translation.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(SvgSize, AttributesGiveTheRasterisersOwnSizeOrNothing) {
  for (const auto& [document, expected] : kCases) {
    const auto read = SvgSize::FromAttributes(document);
    // Compares the optionals themselves, so a case expecting nullopt also fails if a size is read
    // from it.
    EXPECT_EQ(read, expected) << document;
    if (read) {
      // The expected sizes are typed by hand; this ties them to the rasteriser. It is asked only
      // where the attributes gave an answer, since for the other cases the two are meant to
      // differ.
      EXPECT_EQ(read, SvgSize::FromRasteriser(document)) << document;
    }
  }
}

TEST(SvgSize, EveryContentSpriteIsSizedFromItsAttributes) {
  int sprites = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(OFFBOARD_CONTENT_DIR)) {
    // The extension is compared exactly, so a file ending in .SVG would be passed over.
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    ++sprites;
    const std::string text = Read(entry.path());
    const auto read = SvgSize::FromAttributes(text);
    // An assertion, so the walk stops at the first sprite whose attributes do not settle its size.
    ASSERT_TRUE(read) << entry.path() << " would be rasterised at load to learn its size";
    EXPECT_EQ(read, SvgSize::FromRasteriser(text)) << entry.path();
  }
  // Without a lower bound, an empty or wrong content directory would pass with nothing checked.
  EXPECT_GT(sprites, 100);
}

TEST(SvgSize, TheReaderAsksTheRasteriserWhenTheAttributesDoNotSettleIt) {
  testsupport::TempDirectory directory;
  auto write = [&](const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before ReadSprite opens it.
    std::ofstream(directory.Path() / name) << text;
    return directory.Path() / name;
  };
  // A width of 50% and no height is a case the attributes leave open. The 30 x 40 expected below
  // is the viewBox size, which has to come from the rasteriser.
  const auto percent = engine::ReadSprite(write("percent.svg", R"(<svg width="50%" viewBox="0 0 30 40"></svg>)"));
  ASSERT_NE(percent.asset, nullptr) << percent.error;
  // A cast to a reference throws if the asset is not a Sprite, so the test fails here and does not
  // go on with a null pointer.
  const auto& sprite = dynamic_cast<const engine::Sprite&>(*percent.asset);
  EXPECT_EQ(sprite.PixelWidth(), 30);
  EXPECT_EQ(sprite.PixelHeight(), 40);
  EXPECT_EQ(sprite.GetFormat(), engine::Sprite::Format::Svg);

  const auto plain = engine::ReadSprite(write("plain.svg", R"(<svg width="12" height="7"></svg>)"));
  ASSERT_NE(plain.asset, nullptr) << plain.error;
  EXPECT_EQ(dynamic_cast<const engine::Sprite&>(*plain.asset).PixelSize(), (engine::Vector2{12, 7}));

  // Neither route can size this text, so no asset comes back and the error must name the file.
  const auto broken = engine::ReadSprite(write("broken.svg", "not an svg at all"));
  EXPECT_EQ(broken.asset, nullptr);
  EXPECT_NE(broken.error.find("broken.svg cannot be decoded"), std::string::npos) << broken.error;
}
