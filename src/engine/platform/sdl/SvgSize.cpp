/*
 * Scans the start of an SVG just far enough to read the root element's size, and gives up with
 * nullopt at the first thing it does not fully understand. FromAttributes skips the prolog,
 * collects three attributes as views into the text, then turns them into numbers with Length and
 * ViewBoxSize. Giving up costs only time, as ReadSprite then calls FromRasteriser, whereas a wrong
 * size would go unnoticed. The helpers share a position, `at`, that moves forward through the
 * text.
 */
#include "engine/platform/sdl/SvgSize.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Larger sizes are left to the rasteriser to judge.
constexpr float LargestSide = 16384.0f;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpace(std::string_view text, size_t& at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
}

// Moves past the next `end`; when there is none, `at` stays where it was.
bool Skip(std::string_view text, size_t& at, std::string_view end) {
  const size_t found = text.find(end, at);
  if (found == std::string_view::npos) return false;
  at = found + end.size();
  return true;
}

// Moves past the XML declaration, comments and a doctype to the first
// element; false when the prolog is anything else.
bool SkipProlog(std::string_view text, size_t& at) {
  // Steps over a UTF-8 byte order mark, which would otherwise fail the test for '<'.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  for (;;) {
    SkipSpace(text, at);
    if (at >= text.size() || text[at] != '<') return false;
    const std::string_view rest = text.substr(at);
    // Comments are tested before the doctype because they also begin with "<!" and may contain a
    // '>', where the doctype branch would stop.
    if (rest.starts_with("<?")) {
      if (!Skip(text, at, "?>")) return false;
    } else if (rest.starts_with("<!--")) {
      if (!Skip(text, at, "-->")) return false;
    } else if (rest.starts_with("<!")) {
      const size_t close = text.find('>', at);
      // An internal subset could declare entities the attributes use.
      if (close == std::string_view::npos || text.substr(at, close - at).find('[') != std::string_view::npos) {
        return false;
      }
      at = close + 1;
    } else {
      return true;
    }
  }
}

// A plain decimal number, optionally followed by "px": the only lengths read
// here. Rounded as the rasteriser rounds: a float, then up.
std::optional<float> Length(std::string_view value, bool allowPx) {
  if (allowPx && value.ends_with("px")) value.remove_suffix(2);
  // from_chars does not accept a leading plus sign.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  size_t i = 0;
  // Counts digits on both sides of the point, so ".5" and "5." pass while "." and "-5" do not.
  size_t digits = 0;
  auto isDigit = [&value](size_t k) { return k < value.size() && value[k] >= '0' && value[k] <= '9'; };
  for (; isDigit(i); ++i) ++digits;
  if (i < value.size() && value[i] == '.') {
    for (++i; isDigit(i); ++i) ++digits;
  }
  if (digits == 0) return std::nullopt;
  // An exponent needs digits: "1e3" is 1000, but "1em" stops at the 'm' and is refused as a unit.
  if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
    ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    const size_t exponent = i;
    while (isDigit(i)) ++i;
    if (i == exponent) return std::nullopt;
  }
  if (i != value.size()) return std::nullopt;
  double number = 0.0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  // Narrowing comes before the caller's ceil: "100.00000001" becomes 100 as a float and stays 100,
  // where a double would round up to 101.
  const float length = static_cast<float>(number);
  // Zero is refused too, which lets FromAttributes use 0 for a side not given.
  if (!(length > 0.0f) || length > LargestSide) return std::nullopt;
  return length;
}

// The width and height of "min-x min-y width height" (spaces or commas).
std::optional<std::pair<float, float>> ViewBoxSize(std::string_view value) {
  std::vector<std::string_view> numbers;
  size_t at = 0;
  while (at < value.size()) {
    while (at < value.size() && (IsSpace(value[at]) || value[at] == ',')) ++at;
    const size_t start = at;
    while (at < value.size() && !IsSpace(value[at]) && value[at] != ',') ++at;
    if (at > start) numbers.push_back(value.substr(start, at - start));
  }
  // Runs of separators count as one, so "0,0, 24 48" has four parts and gives 24 x 48. The first
  // two are not checked as numbers.
  if (numbers.size() != 4) return std::nullopt;
  const auto width = Length(numbers[2], false);
  const auto height = Length(numbers[3], false);
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

bool NameEnd(char c) { return IsSpace(c) || c == '=' || c == '/' || c == '>'; }

}  // namespace

std::optional<SvgSize> SvgSize::FromAttributes(std::string_view text) {
  size_t at = 0;
  if (!SkipProlog(text, at)) return std::nullopt;
  // The name must end after "<svg", so "<svgx" is no match. NameEnd also accepts '=', which cannot
  // follow an element name, hence the extra test.
  if (!text.substr(at).starts_with("<svg") || at + 4 >= text.size() || !NameEnd(text[at + 4]) || text[at + 4] == '=') {
    return std::nullopt;
  }
  at += 4;
  std::optional<std::string_view> width, height, viewBox;
  for (;;) {
    SkipSpace(text, at);
    if (at >= text.size()) return std::nullopt;
    if (text[at] == '>' || text.substr(at).starts_with("/>")) break;
    const size_t nameStart = at;
    while (at < text.size() && !NameEnd(text[at])) ++at;
    const std::string_view name = text.substr(nameStart, at - nameStart);
    SkipSpace(text, at);
    // A '/' not followed by '>' ends up here as an empty name.
    if (name.empty() || at >= text.size() || text[at] != '=') return std::nullopt;
    ++at;
    SkipSpace(text, at);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
    const char quote = text[at++];
    const size_t close = text.find(quote, at);
    if (close == std::string_view::npos) return std::nullopt;
    // The value is kept as written, without decoding entities; a width containing one fails in
    // Length and so leads to nullopt.
    const std::string_view value = text.substr(at, close - at);
    at = close + 1;
    if (name == "width") width = value;
    if (name == "height") height = value;
    if (name == "viewBox") viewBox = value;
  }
  // A nested <svg> element would set the size again.
  for (size_t next = text.find("<svg", at); next != std::string_view::npos; next = text.find("<svg", next + 4)) {
    // This is a plain text search, so a "<svg" inside a comment also sends the caller to the
    // rasteriser.
    if (next + 4 >= text.size() || NameEnd(text[next + 4])) return std::nullopt;
  }
  float w = 0.0f;  // 0: not given
  float h = 0.0f;
  // A width that is present but unreadable, such as "50%", ends the attempt; the viewBox stands in
  // only for a missing one.
  if (width) {
    const auto length = Length(*width, true);
    if (!length) return std::nullopt;
    w = *length;
  }
  if (height) {
    const auto length = Length(*height, true);
    if (!length) return std::nullopt;
    h = *length;
  }
  // The missing side is copied, not scaled: width="100" with viewBox "0 0 24 48" gives 100 x 48.
  if (w == 0.0f || h == 0.0f) {
    const auto box = viewBox ? ViewBoxSize(*viewBox) : std::nullopt;
    if (!box) return std::nullopt;
    if (w == 0.0f) w = box->first;
    if (h == 0.0f) h = box->second;
  }
  return SvgSize{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

std::optional<SvgSize> SvgSize::FromRasteriser(std::string_view document) {
  SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  // SDL's error is left set, and ReadSprite puts it in its message.
  if (!surface) return std::nullopt;
  const SvgSize size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace engine
