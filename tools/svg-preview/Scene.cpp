/*
 * Reads the text form of a scene into a canvas and an ordered list of drawing commands. Each line
 * is split into words; the first picks the command, and the rest go through the strict number and
 * colour parsers. The first problem stops the parse with a SceneParseError, so the caller gets a
 * whole scene or none.
 */
#include "Scene.h"

#include <sstream>

namespace svgpreview {
namespace {

// std::stoi stops quietly at the first character it can't use, so the count of characters read is
// compared with the word's length: "12px" reads 2 of 4 and is refused. Values too large for an int
// throw inside the try and end in the same error.
int ParseInt(const std::string& word, int line) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(word, &used);
    if (used == word.size()) return value;
  } catch (const std::exception&) {
  }
  throw SceneParseError("line " + std::to_string(line) + ": not a whole number: " + word);
}

double ParseDouble(const std::string& word, int line) {
  try {
    std::size_t used = 0;
    const double value = std::stod(word, &used);
    if (used == word.size()) return value;
  } catch (const std::exception&) {
  }
  throw SceneParseError("line " + std::to_string(line) + ": not a number: " + word);
}

// Splits on runs of whitespace, so indentation, tabs and a trailing carriage return don't matter.
// It also means a file name in a scene can't contain spaces.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

void Expect(bool condition, int line, const std::string& what) {
  if (!condition) throw SceneParseError("line " + std::to_string(line) + ": " + what);
}

}  // namespace

// The length check comes first, so the fixed positions read below exist. "#ff8000" gives 255, 128,
// 0 with alpha 255; a further two digits replace that alpha. The errors carry no line number,
// because this function isn't given one.
Colour ParseColour(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    throw SceneParseError("not a colour: " + text);
  }
  auto channel = [&](std::size_t at) {
    const std::string hex = text.substr(at, 2);
    std::size_t used = 0;
    unsigned long value = 0;
    try {
      value = std::stoul(hex, &used, 16);
    } catch (const std::exception&) {
      // A failed conversion is treated as zero characters read, so it meets the same error as a
      // half-read pair such as "1g".
      used = 0;
    }
    if (used != 2) throw SceneParseError("not a colour: " + text);
    return static_cast<std::uint8_t>(value);
  };
  Colour colour{channel(1), channel(3), channel(5), 255};
  if (text.size() == 9) colour.a = channel(7);
  return colour;
}

Scene ParseScene(const std::string& text, const std::filesystem::path& root) {
  Scene scene;
  bool haveCanvas = false;
  std::istringstream stream(text);
  int lineNumber = 0;
  for (std::string line; std::getline(stream, line);) {
    ++lineNumber;
    const auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& kind = words[0];
    try {
      if (kind == "canvas") {
        Expect(words.size() == 4, lineNumber, "canvas W H COLOUR");
        scene.canvas = {ParseInt(words[1], lineNumber), ParseInt(words[2], lineNumber), ParseColour(words[3])};
        Expect(scene.canvas.width > 0 && scene.canvas.height > 0, lineNumber, "canvas size must be positive");
        // A later canvas line is accepted too: it replaces the size and background but keeps the
        // commands gathered so far.
        haveCanvas = true;
        continue;
      }
      Expect(haveCanvas, lineNumber, "the first command must be canvas");
      if (kind == "rect") {
        Expect(words.size() == 6, lineNumber, "rect X Y W H COLOUR");
        scene.commands.emplace_back(RectCommand{ParseInt(words[1], lineNumber), ParseInt(words[2], lineNumber),
                                                ParseInt(words[3], lineNumber), ParseInt(words[4], lineNumber),
                                                ParseColour(words[5])});
      } else if (kind == "svg") {
        Expect(words.size() >= 6, lineNumber, "svg FILE X Y W H [rot=DEG] [alpha=A] [flip]");
        SvgCommand svg{root / words[1], ParseInt(words[2], lineNumber), ParseInt(words[3], lineNumber),
                       ParseInt(words[4], lineNumber), ParseInt(words[5], lineNumber)};
        // Options may come in any order, and a repeated one overrides the earlier value.
        for (std::size_t i = 6; i < words.size(); ++i) {
          const std::string& option = words[i];
          if (option.rfind("rot=", 0) == 0) {
            svg.rotation = ParseDouble(option.substr(4), lineNumber);
          } else if (option.rfind("alpha=", 0) == 0) {
            svg.alpha = ParseDouble(option.substr(6), lineNumber);
          } else if (option == "flip") {
            svg.flip = true;
          } else {
            Expect(false, lineNumber, "unknown svg option " + option);
          }
        }
        Expect(svg.width > 0 && svg.height > 0, lineNumber, "svg size must be positive");
        scene.commands.emplace_back(std::move(svg));
      } else if (kind == "text") {
        Expect(words.size() >= 6, lineNumber, "text X Y SIZE COLOUR WORDS...");
        TextCommand label{ParseInt(words[1], lineNumber), ParseInt(words[2], lineNumber),
                          ParseInt(words[3], lineNumber), ParseColour(words[4]), ""};
        // The label is rebuilt from its words with single spaces, so wider gaps in the source line
        // are lost.
        for (std::size_t i = 5; i < words.size(); ++i) label.text += (i > 5 ? " " : "") + words[i];
        scene.commands.emplace_back(std::move(label));
      } else {
        Expect(false, lineNumber, "unknown command " + kind);
      }
    } catch (const SceneParseError& error) {
      const std::string message = error.what();
      if (message.rfind("line ", 0) == 0) throw;
      throw SceneParseError("line " + std::to_string(lineNumber) + ": " + message);
    }
  }
  // Reached when the text is empty or holds just blank lines and comments.
  if (!haveCanvas) throw SceneParseError("the scene has no canvas line");
  return scene;
}

}  // namespace svgpreview
