/*
 * Scans a sprite's SVG source with string searches and regular expressions, then loads the same
 * file through SDL_image to see whether anything gets drawn. Both stages append sentences to one
 * list, so a single run can report several problems, and an empty list means the sprite passed.
 * The text stage needs only a string and makes no SDL calls, which lets it run without a file.
 */
#include "SpriteCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace svgpreview {
namespace {

// A file that can't be opened yields an empty string, which CheckSvgText then reports as having no
// svg element.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream content;
  content << stream.rdbuf();
  return content.str();
}

bool HasVisiblePixel(SDL_Surface* surface) {
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (converted == nullptr) return false;
  bool visible = false;
  SDL_LockSurface(converted);
  for (int y = 0; y < converted->h && !visible; ++y) {
    // The pitch is counted in bytes and may include padding, so the row address is worked out on a
    // byte pointer before the cast to 32-bit pixels.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) + y * converted->pitch);
    // ARGB8888 keeps alpha in the top byte, so 0x01000000 shifts down to 1 and counts as visible.
    for (int x = 0; x < converted->w && !visible; ++x) visible = (row[x] >> 24) != 0;
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return visible;
}

}  // namespace

std::vector<std::string> CheckSvgText(const std::string& text) {
  std::vector<std::string> problems;
  if (text.size() > kMaxSpriteBytes) {
    problems.push_back("file is " + std::to_string(text.size()) + " bytes, more than " +
                       std::to_string(kMaxSpriteBytes));
  }
  const std::size_t svgTag = text.find("<svg");
  if (svgTag == std::string::npos) {
    problems.push_back("no <svg> element");
    return problems;
  }
  if (svgTag >= kSvgTagWindow) problems.push_back("<svg> starts after the first 4096 bytes");

  const std::size_t tagEnd = text.find('>', svgTag);
  const std::string svgElement = text.substr(svgTag, tagEnd == std::string::npos ? std::string::npos : tagEnd - svgTag);
  for (const char* attribute : {"width", "height", "viewBox"}) {
    // The leading whitespace keeps stroke-width from passing as width.
    if (!std::regex_search(svgElement, std::regex(std::string("\\s") + attribute + "\\s*=\\s*\""))) {
      problems.push_back(std::string("<svg> has no ") + attribute);
    }
  }

  for (const char* element : {"text", "tspan", "use", "image", "symbol", "clipPath", "mask", "filter", "style",
                              "pattern", "marker", "foreignObject", "script"}) {
    if (std::regex_search(text, std::regex(std::string("<") + element + "[\\s>/]"))) {
      problems.push_back(std::string("uses the unsupported element <") + element + ">");
    }
  }
  if (std::regex_search(text, std::regex("href\\s*="))) problems.push_back("refers to another file or element");
  // Whitespace is excluded from the last class so that backtracking can't match the space in "url(
  // #a)"; url(a.svg#g) is reported, url(#a) is not.
  if (std::regex_search(text, std::regex("url\\(\\s*[^#\\s]"))) problems.push_back("refers to an outside url()");

  // Gradients must come before the shapes that use them.
  std::set<std::string> defined;
  // Matches arrive in document order. Group 2 holds a gradient's id and group 3 a referenced id,
  // so a reference that precedes its gradient isn't in the set yet.
  const std::regex idOrUse("<(linearGradient|radialGradient)[^>]*\\sid=\"([^\"]+)\"|url\\(#([^)]+)\\)");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), idOrUse); match != std::sregex_iterator(); ++match) {
    if ((*match)[2].matched) {
      defined.insert((*match)[2].str());
    } else if (!defined.contains((*match)[3].str())) {
      problems.push_back("uses gradient #" + (*match)[3].str() + " before it is defined");
    }
  }
  // The rasteriser reads bounding-box gradient coordinates as pixels unless
  // they carry a percent sign, so "1" would mean one pixel, not the full box.
  const std::regex gradientTag("<(linearGradient|radialGradient)[^>]*>");
  // The closing quote must directly follow the digits, so x2="1" matches and x2="100%" does not.
  const std::regex bareCoordinate("\\s(x1|y1|x2|y2|cx|cy|r|fx|fy)=\"[-0-9.]+\"");
  for (auto tag = std::sregex_iterator(text.begin(), text.end(), gradientTag); tag != std::sregex_iterator(); ++tag) {
    const std::string element = tag->str();
    if (element.find("userSpaceOnUse") == std::string::npos && std::regex_search(element, bareCoordinate)) {
      problems.push_back("gradient coordinates without % in: " + element);
    }
  }
  return problems;
}

std::vector<std::string> CheckSpriteFile(const std::filesystem::path& file) {
  std::vector<std::string> problems = CheckSvgText(ReadFile(file));
  SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
  if (source == nullptr) {
    problems.emplace_back("cannot be opened");
    return problems;
  }
  // The loader leaves the stream open, so it is closed here whether or not a surface came back.
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, 100, 140);
  SDL_RWclose(source);
  if (surface == nullptr) {
    problems.push_back(std::string("does not rasterise: ") + IMG_GetError());
  } else {
    if (!HasVisiblePixel(surface)) problems.emplace_back("rasterises to an empty picture");
    SDL_FreeSurface(surface);
  }
  return problems;
}

}  // namespace svgpreview
