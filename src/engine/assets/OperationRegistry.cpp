/*
 * Keeps two process-wide tables, one of operations and one of control events, each mapping a C++
 * type to entries by name. Declaring writes an entry, finding returns a copy or nullopt, and name
 * lists come out sorted because the inner maps are ordered. One mutex covers both tables, and each
 * registry method holds it while it works on them.
 */
#include "engine/assets/OperationRegistry.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Tables {
  std::mutex mutex;
  std::map<std::type_index, std::map<std::string, Operation>> operations;
  std::map<std::type_index, std::map<std::string, ControlEvent>> events;
};

// Initialisation of a local static is thread-safe, so the first calls may come from several
// threads at once.
Tables& Shared() {
  static Tables* tables = new Tables;  // never freed, so it outlives every static that declares into it
  return *tables;
}

// The caller must hold the mutex. Returning a copy keeps the result usable after the lock is
// released, even if the entry is declared again. Using find instead of operator[] means a miss
// adds no empty entry.
template <class Value>
std::optional<Value> Find(const std::map<std::type_index, std::map<std::string, Value>>& table, std::type_index type,
                          const std::string& name) {
  auto byType = table.find(type);
  if (byType == table.end()) return std::nullopt;
  auto found = byType->second.find(name);
  if (found == byType->second.end()) return std::nullopt;
  return found->second;
}

// The caller must hold the mutex. A type with no declarations gives an empty list.
template <class Value>
std::vector<std::string> Names(const std::map<std::type_index, std::map<std::string, Value>>& table,
                               std::type_index type) {
  std::vector<std::string> names;
  auto byType = table.find(type);
  if (byType != table.end()) {
    for (const auto& entry : byType->second) names.push_back(entry.first);
  }
  return names;
}

}  // namespace

const char* DescribeParameter(OperationParameter parameter) {
  switch (parameter) {
    case OperationParameter::None:
      return "nothing";
    case OperationParameter::Bool:
      return "a bool";
    case OperationParameter::Float:
      return "a float";
    case OperationParameter::Int:
      return "an int";
    case OperationParameter::String:
      return "a string";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

bool AcceptsParameter(OperationParameter taken, OperationParameter passed) {
  // Kinds are not converted: an event passing an Int cannot call an operation taking a Float, but
  // it can call one taking None.
  return taken == OperationParameter::None || taken == passed;
}

void OperationRegistry::DeclareOperation(std::type_index type, const std::string& name, Operation operation) {
  auto& tables = Shared();
  std::lock_guard lock(tables.mutex);
  tables.operations[type][name] = std::move(operation);
}

std::optional<Operation> OperationRegistry::FindOperation(std::type_index type, const std::string& name) {
  auto& tables = Shared();
  std::lock_guard lock(tables.mutex);
  return Find(tables.operations, type, name);
}

std::vector<std::string> OperationRegistry::OperationNames(std::type_index type) {
  auto& tables = Shared();
  std::lock_guard lock(tables.mutex);
  return Names(tables.operations, type);
}

void OperationRegistry::DeclareEvent(std::type_index type, const std::string& field, ControlEvent event) {
  auto& tables = Shared();
  std::lock_guard lock(tables.mutex);
  tables.events[type][field] = std::move(event);
}

std::optional<ControlEvent> OperationRegistry::FindEvent(std::type_index type, const std::string& field) {
  auto& tables = Shared();
  std::lock_guard lock(tables.mutex);
  return Find(tables.events, type, field);
}

std::vector<std::string> OperationRegistry::EventFields(std::type_index type) {
  auto& tables = Shared();
  std::lock_guard lock(tables.mutex);
  return Names(tables.events, type);
}

}  // namespace engine
