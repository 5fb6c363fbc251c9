/*
 * Feeds scene text to ParseScene as in-memory strings. One test reads back the fields of a
 * well-formed scene; the other expects a SceneParseError for each malformed one and checks that
 * the message gives the line number.
 */
#include <gtest/gtest.h>

#include "Scene.h"

namespace {

TEST(Scene, ParsesEveryCommandInOrder) {
  const auto scene = svgpreview::ParseScene(
      "# sheet\n"
      "canvas 200 100 #102030\n"
      "rect 1 2 3 4 #ff000080\n"
      "svg Board/wall.svg 10 20 100 140 rot=180 alpha=0.5 flip\n"
      "\n"
      "text 5 6 12 #ffffff two words\n",
      "/root");
  EXPECT_EQ(scene.canvas.width, 200);
  EXPECT_EQ(scene.canvas.background.b, 0x30);
  // The comment, blank and canvas lines add no command, which leaves three. ASSERT ends the test
  // on a mismatch, before the indexing below could run past the end.
  ASSERT_EQ(scene.commands.size(), 3u);
  const auto& rect = std::get<svgpreview::RectCommand>(scene.commands[0]);
  // The last two of the eight hex digits are the alpha.
  EXPECT_EQ(rect.colour.a, 0x80);
  const auto& svg = std::get<svgpreview::SvgCommand>(scene.commands[1]);
  EXPECT_EQ(svg.file, std::filesystem::path("/root/Board/wall.svg"));
  EXPECT_DOUBLE_EQ(svg.rotation, 180.0);
  EXPECT_DOUBLE_EQ(svg.alpha, 0.5);
  EXPECT_TRUE(svg.flip);
  EXPECT_EQ(std::get<svgpreview::TextCommand>(scene.commands[2]).text, "two words");
}

TEST(Scene, RejectsBrokenLinesNamingTheLine) {
  const char* broken[] = {
      "rect 1 2 3 4 #fff\n",                             // no canvas first
      "canvas 10 10 #000000\nsvg a.svg 1 2 3\n",         // too few numbers
      "canvas 10 10 #000000\nsvg a.svg 1 2 x 4\n",       // not a number
      "canvas 10 10 #000000\nsvg a.svg 1 2 3 4 spin\n",  // unknown option
      "canvas 10 10 #00000\n",                           // bad colour
      "canvas 10 10 #000000\nblob 1\n",                  // unknown command
      "",                                                // nothing at all
  };
  for (const char* text : broken) {
    EXPECT_THROW(svgpreview::ParseScene(text, "/"), svgpreview::SceneParseError) << text;
  }
  try {
    svgpreview::ParseScene("canvas 10 10 #000000\n\nsvg a.svg 1 2 x 4\n", "/");
    FAIL();
  } catch (const svgpreview::SceneParseError& error) {
    EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos);
  }
}

}  // namespace
