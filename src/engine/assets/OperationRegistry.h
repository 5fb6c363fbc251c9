// OperationRegistry: what layout templates may bind, by component type. A
// component type offers named operations (a presenter's StartSimulation); a
// control type offers events, by the template field that binds them (a
// button's onClick). Both are type-erased here; Operations<T> is the typed
// way to declare them. Keyed by the C++ type, so declaring before or after
// ComponentRegistry::Register makes no difference; a name declared twice
// keeps the later declaration. Thread-safe: the asset loader checks
// templates on its worker thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/util/ScopedConnection.h"

namespace engine {

class Component;

// What an operation takes, and what an event passes.
enum class OperationParameter { None, Bool, Float, Int, String };

// The value handed from an event to an operation (monostate for None).
using OperationArgument = std::variant<std::monostate, bool, float, int, std::string>;

// "nothing", "a bool", ... for messages.
const char* DescribeParameter(OperationParameter parameter);

// Whether an event passing `passed` may call an operation taking `taken`:
// the same kind, or an operation that takes nothing.
bool AcceptsParameter(OperationParameter taken, OperationParameter passed);

struct Operation {
  OperationParameter parameter = OperationParameter::None;
  // Calls the member on a component of the declaring type (others are ignored).
  std::function<void(Component&, const OperationArgument&)> call;
};

struct ControlEvent {
  OperationParameter passes = OperationParameter::None;
  // Connects the handler to the event of a control of the declaring type.
  std::function<ScopedConnection(Component&, std::function<void(const OperationArgument&)>)> connect;
};

class OperationRegistry final {
 public:
  static void DeclareOperation(std::type_index type, const std::string& name, Operation operation);
  static std::optional<Operation> FindOperation(std::type_index type, const std::string& name);
  // Sorted, for messages.
  static std::vector<std::string> OperationNames(std::type_index type);

  static void DeclareEvent(std::type_index type, const std::string& field, ControlEvent event);
  static std::optional<ControlEvent> FindEvent(std::type_index type, const std::string& field);
  // Sorted.
  static std::vector<std::string> EventFields(std::type_index type);
};

}  // namespace engine
