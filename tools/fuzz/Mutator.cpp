/*
 * Stacks one or more random edits on an input text. Every round goes to one of three editors: one
 * splits a recording into lines, one parses the text as JSON and changes a single node of the
 * tree, and one cuts and inserts raw bytes. The JSON editor declines text it cannot parse or write
 * back, and the callers then fall back to bytes. All choices come from random_, so adding,
 * removing or reordering a draw changes what a given seed produces.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace fuzz {
namespace {

using Json = nlohmann::json;

// clang-format off
// Member names of both formats, so added members are ones the readers look at.
constexpr std::array<const char*, 34> Keys = {
    "Size", "x", "y", "TotalSwaps", "Turns", "Required", "AvailableExits", "GangwayFields", "WallFields",
    "PredefinedEntities", "MapTileModifiers", "PriorityFields", "SplittingGangwayPos", "SpacingX", "SpacingY",
    "NumberOfMoves", "MovesFor1Star", "MovesFor2Star", "MovesFor3Star", "RealtimePerTurn", "GridPosition",
    "AssetId", "Values", "StandUpPriority", "StartWalkPriority", "MovementDelay", "IsKeyCharacter", "Color",
    "Type", "frame", "type", "finger", "key", "text"};

// Around the readers' limits and the integer widths.
constexpr std::array<long long, 32> Integers = {
    0, 1, -1, 2, 3, 4, 5, 23, 24, 25, 39, 40, 41, 959, 960, 961, 9999, 10000, 10001, 999999, 1000000, 1000001,
    2147483647, -2147483647 - 1, 2147483648, -2147483649, 4294967295, 2592000, 2592001, 32768, 32769,
    9223372036854775807};

constexpr std::array<double, 10> Fractions = {0.5, -0.5, 1e20, -1e20, 1e300, -1e300, 1e-300, 3.99, 1e6, 10000.5};

constexpr std::array<const char*, 16> Strings = {
    "", "x", "down", "move", "up", "text", "key", "resize", "space", "u", "return", "escape", "none",
    "GameElements/FastPassenger1", "GameElements/Nobody", "Assets/Data/Level_1.txt"};

// Written into the text, since most of them cannot be held by a parsed document.
constexpr std::array<const char*, 20> NumberLiterals = {
    "1e400", "-1e400", "1e309", "NaN", "Infinity", "-0", "0.0", "4294967296", "18446744073709551616",
    "18446744073709551615", "99999999999999999999999", "1e-400", "2147483648", "-2147483649", "9007199254740993",
    "1.5", "00", "+1", "0x10", "1e20"};
// clang-format on

// A node of a parsed document with the way back to it from its parent.
struct Node {
  Json* value;
  // Null for the root alone, which therefore cannot be erased.
  Json* parent;
  std::string key;        // in an object parent
  std::size_t index = 0;  // in an array parent
};

// Iteratively, so a deeply nested document does not exhaust the stack.
std::vector<Node> Nodes(Json& root, std::size_t& depth) {
  std::vector<Node> nodes{{&root, nullptr, {}, 0}};
  // Holds indexes and not references, since push_back on nodes may move its elements.
  std::vector<std::pair<std::size_t, std::size_t>> pending{{0, 0}};  // node, depth
  depth = 0;
  while (!pending.empty()) {
    // A copy, because pop_back destroys the element next.
    const auto [at, level] = pending.back();
    pending.pop_back();
    // The root counts as level 0, so [[1]] gives a depth of 2.
    depth = std::max(depth, level);
    Json* value = nodes[at].value;
    if (value->is_object()) {
      for (auto it = value->begin(); it != value->end(); ++it) {
        nodes.push_back({&*it, value, it.key(), 0});
        pending.emplace_back(nodes.size() - 1, level + 1);
      }
    } else if (value->is_array()) {
      for (std::size_t i = 0; i < value->size(); ++i) {
        nodes.push_back({&(*value)[i], value, {}, i});
        pending.emplace_back(nodes.size() - 1, level + 1);
      }
    }
  }
  return nodes;
}

}  // namespace

// Gives an index below count, and 0 without a draw when count is 0 or 1, so a caller must rule out
// an empty container before indexing. The cap of 2^30 keeps the cast to int in range.
std::size_t Mutator::Below(std::size_t count) {
  if (count <= 1) return 0;
  return static_cast<std::size_t>(random_.RangeInt(0, static_cast<int>(std::min<std::size_t>(count, 1u << 30))));
}

std::string Mutator::Mutate(const std::string& input, Format format) {
  std::string text = input;
  // Mostly one or two, so many inputs still get past the readers into the run.
  const int draw = random_.RangeInt(0, 10);
  // Draws 0 to 4 give one round, 5 to 7 two, and 8 or 9 three or four.
  const int rounds = draw < 5 ? 1 : draw < 8 ? 2 : random_.RangeInt(3, 5);
  for (int i = 0; i < rounds; ++i) MutateOnce(text, format);
  return text;
}

void Mutator::MutateOnce(std::string& text, Format format) {
  // Three in four recordings are edited by line. The rest fail both conditions and reach the byte
  // editor.
  if (format == Format::JsonLines && !OneIn(4)) {
    MutateLines(text);
  } else if (format == Format::Document && random_.RangeInt(0, 100) < 80) {
    // MutateDocument leaves text alone when it returns false, so the byte edit starts from the
    // same input.
    if (!MutateDocument(text, OneIn(2))) MutateBytes(text);
  } else {
    MutateBytes(text);
  }
}

const char* Mutator::NumberLiteral() { return NumberLiterals[Below(NumberLiterals.size())]; }

Json Mutator::BoundaryValue() {
  switch (random_.RangeInt(0, 10)) {
    case 0:
    case 1:
      return Json(Integers[Below(Integers.size())]);
    case 8:
    case 9:
      // A small number: another cell, count or delay that the reader accepts.
      return Json(random_.RangeInt(0, 12));
    case 2:
      return Json(Fractions[Below(Fractions.size())]);
    case 3:
      return Json(Strings[Below(Strings.size())]);
    case 4:
      return OneIn(2) ? Json(nullptr) : Json(OneIn(2));
    case 5:
      return OneIn(2) ? Json::array() : Json::object();
    case 6:
      // The largest unsigned 64-bit value, which does not fit a signed one.
      return Json(18446744073709551615ull);
    default:
      // Reached by draw 7 alone: a position near a small grid, or one with extreme coordinates.
      return OneIn(2) ? Json{{"x", random_.RangeInt(-1, 12)}, {"y", random_.RangeInt(-1, 14)}}
                      : Json{{"x", Integers[Below(Integers.size())]}, {"y", Integers[Below(Integers.size())]}};
  }
}

// Picks among containers and leaves with equal chance and edits that one node. The pointers in
// nodes hold only until the tree changes, so a case must finish its look-ups before its edit.
void Mutator::MutateValue(Json& root) {
  std::size_t depth = 0;
  std::vector<Node> nodes = Nodes(root, depth);
  Node& node = nodes[Below(nodes.size())];
  Json& value = *node.value;
  switch (random_.RangeInt(0, 9)) {
    case 0:
    case 1:
      value = BoundaryValue();
      break;
    case 2:
      if (value.is_number_integer() && !value.is_number_unsigned()) {
        const long long n = value.get<long long>();
        const std::array<long long, 4> nearby = {n + 1, n - 1, -n, n * 1000};
        value = nearby[Below(nearby.size())];
      } else if (value.is_number()) {
        // The result is stored as floating point: 3 becomes -3.0, -2.5, 3000000.0 or 3000000.5.
        value = value.get<double>() * (OneIn(2) ? -1.0 : 1e6) + (OneIn(2) ? 0.5 : 0.0);
      } else {
        value = BoundaryValue();
      }
      break;
    case 3:
      if (node.parent && node.parent->is_object()) {
        // This destroys the node that value refers to, so nothing may use value afterwards.
        node.parent->erase(node.key);
      } else if (node.parent) {
        node.parent->erase(node.index);
      }
      break;
    case 4:
      if (value.is_array() && !value.empty()) {
        // Past the list limits now and then.
        constexpr std::array<std::size_t, 7> counts = {1, 2, 10, 100, 959, 961, 2000};
        // A copy, since push_back may move the array's storage while it grows.
        const Json entry = value[Below(value.size())];
        const std::size_t count = counts[Below(counts.size())];
        for (std::size_t i = 0; i < count; ++i) value.push_back(entry);
      } else if (value.is_object()) {
        // Replaces the member if the object already has that key, and adds it otherwise.
        value[Keys[Below(Keys.size())]] = BoundaryValue();
      } else {
        value = BoundaryValue();
      }
      break;
    case 5:
      if (value.is_object()) {
        value[Keys[Below(Keys.size())]] = BoundaryValue();
      } else if (value.is_array()) {
        value.push_back(OneIn(2) ? BoundaryValue() : Json{{"x", 0}, {"y", 0}});
      } else {
        value = BoundaryValue();
      }
      break;
    case 6:
      // Keeps the type: a filled list becomes [] and a filled object {}. Plain values stay as they
      // are.
      if (value.is_structured()) value.clear();
      break;
    case 7:
      // Another part of the document in this one's place (a cell where a
      // passenger was, a list where a number was).
      value = Json(*nodes[Below(nodes.size())].value);
      break;
    default:
      if (value.is_string()) {
        // Adds one to three characters. Both choices are valid UTF-8, which dump insists on.
        value = value.get<std::string>() + std::string(Below(3) + 1, OneIn(2) ? 'x' : '\0');
      } else {
        value = BoundaryValue();
      }
      break;
  }
}

bool Mutator::MutateDocument(std::string& text, bool indent) {
  // With exceptions off, bad JSON comes back as a discarded value.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return false;
  std::size_t depth = 0;
  Nodes(root, depth);
  // Writing a document back recurses once per level.
  if (depth > 64) return false;
  MutateValue(root);
  // The compact form has no line breaks, so an edited line of a recording stays one line.
  text = indent ? root.dump(2) : root.dump();
  return true;
}

// Splits at line feeds, edits the list of lines and joins it again. A final line feed yields an
// empty last line, so the join restores it.
void Mutator::MutateLines(std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= lets empty text yield one empty line, so lines has an entry to index.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::size_t at = Below(lines.size());
  switch (random_.RangeInt(0, 7)) {
    case 0:
    case 1:
    case 2:
      if (!MutateDocument(lines[at], false)) MutateBytes(lines[at]);
      break;
    case 3:
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Below(3) == 0 ? 100 : 1, lines[at]);
      break;
    case 4:
      // Removing the sole line leaves empty text.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    case 5:
      std::swap(lines[at], lines[Below(lines.size())]);
      break;
    default: {
      constexpr std::array<const char*, 4> blanks = {"", " \t", "\r", "{}"};
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), blanks[Below(blanks.size())]);
      break;
    }
  }
  text.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size()) text += '\n';
  }
}

// The position at may equal the text's length, which erase, insert, substr and resize accept.
void Mutator::MutateBytes(std::string& text) {
  const std::size_t at = Below(text.size() + 1);
  switch (random_.RangeInt(0, 8)) {
    case 0:
      // Draws its own index, since at may lie one past the last byte.
      if (!text.empty()) text[Below(text.size())] = static_cast<char>(random_.RangeInt(0, 256));
      break;
    case 1:
      text.erase(at, Below(64) + 1);
      break;
    case 2: {
      const std::string piece = text.substr(at, Below(256) + 1);
      text.insert(Below(text.size() + 1), piece);
      break;
    }
    case 3:
      text.insert(at, NumberLiteral());
      break;
    case 4: {
      // A number token in the text replaced by a literal beyond the usual ranges.
      const std::size_t digit = text.find_first_of("0123456789", at);
      // No digit from here on leaves the text unchanged for this round.
      if (digit == std::string::npos) break;
      // Widens both ways from the digit to the whole token: from the 2 in -12.5 it reaches back to
      // the minus sign and on past the 5.
      std::size_t first = digit;
      while (first > 0 && std::string_view("0123456789.-+eE").find(text[first - 1]) != std::string_view::npos) --first;
      std::size_t last = digit;
      while (last < text.size() && std::string_view("0123456789.-+eE").find(text[last]) != std::string_view::npos) {
        ++last;
      }
      text.replace(first, last - first, NumberLiteral());
      break;
    }
    case 5:
      text.resize(at);
      break;
    case 6: {
      // One in four is far deeper than MutateDocument will write back, so later rounds on such
      // text use bytes.
      const std::size_t depth = OneIn(4) ? 100000 : Below(200) + 1;
      text.insert(at, std::string(depth, '[') + std::string(depth, ']'));
      break;
    }
    default:
      text.insert(at, std::string(Below(8) + 1, static_cast<char>(random_.RangeInt(0, 256))));
      break;
  }
}

}  // namespace fuzz
