/*
 * Reads the store's products from JSON into a table that is either complete or empty with an error
 * text. Load fetches the file's text and passes it to Parse, which throws at the first fault it
 * meets and turns that into a refused table before returning. Load does the logging, so a direct
 * call to Parse reports only through Error().
 */
#include "shop/platform/ProductTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace GenericSystems::Shop {
namespace {

using nlohmann::json;

// A type of its own lets Parse tell a wrong field from an error raised by the JSON library and
// word the two differently.
class TableError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The field argument is the path of the enclosing object, so a second product without an id gives
// "products[1].id is missing". An empty string passes here; callers that need text check for it
// themselves.
std::string RequireString(const json& object, const char* key, const std::string& field) {
  auto it = object.find(key);
  if (it == object.end()) throw TableError(field + "." + key + " is missing");
  if (!it->is_string()) throw TableError(field + "." + key + " must be a string");
  return it->get<std::string>();
}

}  // namespace

ProductTable ProductTable::Load(const std::filesystem::path& file) {
  std::string readError;
  ProductTable table;
  if (auto text = engine::ReadWholeFile(file, &readError)) {
    table = Parse(*text, file.string());
  } else {
    table.error_ = file.string() + ": cannot be read (" + readError + ")";
  }
  if (!table.error_.empty()) engine::Log::Error("In-app purchase products refused: " + table.error_);
  return table;
}

ProductTable ProductTable::Parse(std::string_view text, const std::string& origin) {
  ProductTable table;
  try {
    const json document = json::parse(text);
    if (!document.is_object()) throw TableError("the table must be a JSON object");
    table.currencyCode_ = RequireString(document, "currencyCode", "table");
    if (table.currencyCode_.empty()) throw TableError("table.currencyCode must not be empty");
    auto products = document.find("products");
    if (products == document.end() || !products->is_array()) throw TableError("products must be an array");
    for (size_t i = 0; i < products->size(); ++i) {
      const json& product = (*products)[i];
      const std::string field = "products[" + std::to_string(i) + "]";
      if (!product.is_object()) throw TableError(field + " must be an object");
      ProductTableEntry entry;
      entry.id = RequireString(product, "id", field);
      if (entry.id.empty()) throw TableError(field + ".id must not be empty");
      entry.localizedPrice = RequireString(product, "localizedPrice", field);
      // Only an absent key keeps the default; an explicit null is present, is not a boolean, and
      // so refuses the table.
      if (auto available = product.find("available"); available != product.end()) {
        if (!available->is_boolean()) throw TableError(field + ".available must be true or false");
        entry.available = available->get<bool>();
      }
      // The search covers the entries accepted so far, so the later one is blamed: for ids a, b, a
      // the error names products[2].
      if (table.Find(entry.id)) throw TableError(field + ".id \"" + entry.id + "\" is listed twice");
      table.entries_.push_back(std::move(entry));
    }
  } catch (const json::exception& error) {
    // Entries read before the fault are already in the table, so it is emptied first; resetting it
    // after setting the error would wipe the error too.
    table = ProductTable{};
    table.error_ = origin + ": not valid JSON (" + error.what() + ")";
  } catch (const TableError& error) {
    table = ProductTable{};
    table.error_ = origin + ": " + error.what();
  }
  return table;
}

// The pointer leads into the table's own vector and must not be kept beyond the table's life.
const ProductTableEntry* ProductTable::Find(const std::string& id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ProductTableEntry& e) { return e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

}  // namespace GenericSystems::Shop
