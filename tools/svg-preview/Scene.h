// A contact sheet described as text, one drawing command per line, drawn in
// order (later lines on top). Coordinates are canvas pixels, top-left origin.
//
//   canvas W H COLOUR                      size and background (first line)
//   rect X Y W H COLOUR                    filled rectangle
//   svg FILE X Y W H [rot=DEG] [alpha=A] [flip]
//                                          FILE rasterised at W x H (aspect kept,
//                                          centred in the box), turned DEG degrees
//                                          clockwise about the box centre
//   text X Y SIZE COLOUR WORDS...          a label, top-left at X, Y
//
// COLOUR is #rrggbb or #rrggbbaa. Blank lines and lines starting with # are
// skipped. FILE is relative to the root directory given to the parser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace svgpreview {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct CanvasCommand {
  int width = 0, height = 0;
  Colour background;
};

struct RectCommand {
  int x = 0, y = 0, width = 0, height = 0;
  Colour colour;
};

struct SvgCommand {
  std::filesystem::path file;
  int x = 0, y = 0, width = 0, height = 0;
  double rotation = 0.0;  // degrees, clockwise
  double alpha = 1.0;
  bool flip = false;  // mirrored left to right
};

struct TextCommand {
  int x = 0, y = 0, size = 12;
  Colour colour;
  std::string text;
};

using Command = std::variant<RectCommand, SvgCommand, TextCommand>;

struct Scene {
  CanvasCommand canvas;
  std::vector<Command> commands;
};

class SceneParseError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SceneParseError naming the line for anything it does not understand.
Scene ParseScene(const std::string& text, const std::filesystem::path& root);
Colour ParseColour(const std::string& text);

}  // namespace svgpreview
