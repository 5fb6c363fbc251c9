/*
 * Runs CheckSvgText on small SVG strings, so nothing here is rasterised or read from disk.
 * Accepted samples must give an empty problem list, while each rejected one must give a problem
 * containing an expected fragment.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpriteCheck.h"

namespace {

// The default attributes satisfy the width, height and viewBox checks, so a case that keeps them
// is judged on its body alone.
std::string Wrap(const std::string& body,
                 const std::string& svgAttributes = R"( width="10" height="10" viewBox="0 0 10 10")") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\"" + svgAttributes + ">" + body + "</svg>";
}

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
  for (const auto& problem : problems) {
    if (problem.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST(SpriteCheck, AcceptsTheSubsetTheRasteriserDraws) {
  // The svg delimiter is needed because url(#a) followed by a quote would end a plain raw string
  // early.
  const std::string text = Wrap(
      R"svg(<defs><linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#fff"/>)svg"
      R"svg(</linearGradient></defs><g transform="rotate(5 5 5)" opacity="0.5"><rect x="1" y="1" width="8" )svg"
      R"svg(height="8" fill="url(#a)" stroke="#000"/><circle cx="5" cy="5" r="2"/></g>)svg");
  EXPECT_TRUE(svgpreview::CheckSvgText(text).empty());
}

TEST(SpriteCheck, RejectsWhatTheRasteriserWouldDrawWrongly) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The size case passes 20 * 1024 with its 21 * 1024 spaces of padding, and the 5000 leading
  // spaces push the tag beyond offset 4095.
  const Case cases[] = {
      {Wrap("<text x=\"1\" y=\"1\">A</text>"), "<text>"},
      {Wrap("<use href=\"#a\"/>"), "<use>"},
      {Wrap("<clipPath id=\"c\"/>"), "<clipPath>"},
      {Wrap("<mask id=\"m\"/>"), "<mask>"},
      {Wrap("<filter id=\"f\"/>"), "<filter>"},
      {Wrap("<style>rect{fill:red}</style>"), "<style>"},
      {Wrap("<image href=\"a.png\"/>"), "another file"},
      {Wrap("<rect fill=\"url(a.svg#g)\"/>"), "outside url"},
      {Wrap("<rect fill=\"url(#late)\"/><defs><radialGradient id=\"late\" cx=\"50%\" cy=\"50%\" r=\"50%\"/></defs>"),
       "before it is defined"},
      {Wrap("<defs><linearGradient id=\"g\" x1=\"0\" x2=\"1\"/></defs>"), "without %"},
      {Wrap("", R"( width="10" viewBox="0 0 10 10")"), "no height"},
      {Wrap("", R"( width="10" height="10")"), "no viewBox"},
      {std::string(5000, ' ') + Wrap(""), "first 4096 bytes"},
      {Wrap(std::string(21 * 1024, ' ')), "bytes, more than"},
      {"<g/>", "no <svg>"},
  };
  for (const auto& each : cases) {
    // One matching problem is enough, since a case may raise several: the image sample is reported
    // both as an unsupported element and for its href.
    EXPECT_TRUE(Mentions(svgpreview::CheckSvgText(each.text), each.expected)) << each.expected;
  }
}

// The same bare numbers would be reported without the gradientUnits attribute.
TEST(SpriteCheck, UserSpaceGradientsMayUsePlainNumbers) {
  const std::string text =
      Wrap(R"(<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="4"/></defs>)"
           R"svg(<circle cx="5" cy="5" r="4" fill="url(#g)"/>)svg");
  EXPECT_TRUE(svgpreview::CheckSvgText(text).empty());
}

}  // namespace
