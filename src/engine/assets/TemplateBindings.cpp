/*
 * Turns binding fields of a control's JSON into event connections. Check and Bind share the same
 * first half: ParseTargets splits the field into Target values and FindOperation matches each one
 * against the registries, so both report the same errors. Only Bind goes further, and in two
 * stages: it queues a step on the context, and that step runs FindTarget and connects the event,
 * because a target may sit on an object that is not built yet. Errors travel as text through an
 * out parameter beside an empty result.
 */
#include "engine/assets/TemplateBindings.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/OperationRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// One entry of a binding field: "Component.Operation", optionally on the
// object at a path.
struct Target {
  std::string component;
  std::string operation;
  std::optional<std::string> on;

  std::string Name() const { return component + "." + operation; }
};

// Accepts exactly one dot with text on both sides: "Menu.Open" gives "Menu" and "Open", while
// "Menu", ".Open", "Menu." and "A.B.C" are refused. `on` stays unset here; ParseTarget fills it
// in.
std::optional<Target> ParseCall(const std::string& call, std::string& error) {
  const size_t dot = call.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.size() || call.find('.', dot + 1) != std::string::npos) {
    error = "\"" + call + "\" is not \"Component.Operation\"";
    return std::nullopt;
  }
  return Target{call.substr(0, dot), call.substr(dot + 1), std::nullopt};
}

std::optional<Target> ParseTarget(const nlohmann::json& entry, std::string& error) {
  if (entry.is_string()) return ParseCall(entry.get<std::string>(), error);
  if (!entry.is_object()) {
    error = "expected \"Component.Operation\" or {\"call\": ..., \"on\": path}";
    return std::nullopt;
  }
  // Unknown keys are looked for before required ones, so {"cal": "A.B"} is reported as an unknown
  // key instead of a missing "call".
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() != "call" && it.key() != "on") {
      error = "unknown key \"" + it.key() + "\" (a binding has \"call\" and \"on\")";
      return std::nullopt;
    }
  }
  if (!entry.contains("call") || !entry["call"].is_string()) {
    error = "a binding needs \"call\": \"Component.Operation\"";
    return std::nullopt;
  }
  if (entry.contains("on") && !entry["on"].is_string()) {
    error = "\"on\" must be a child path";
    return std::nullopt;
  }
  auto target = ParseCall(entry["call"].get<std::string>(), error);
  // An unset `on` is what makes FindTarget climb from the control instead of looking at one
  // object.
  if (target && entry.contains("on")) target->on = entry["on"].get<std::string>();
  return target;
}

// A string, an object or a list of them; null is no binding.
std::optional<std::vector<Target>> ParseTargets(const nlohmann::json& value, std::string& error) {
  // An empty vector means there is nothing to bind; nullopt means failure with `error` set.
  // Callers must keep the two apart.
  std::vector<Target> targets;
  if (value.is_null()) return targets;
  if (!value.is_array()) {
    auto target = ParseTarget(value, error);
    if (!target) return std::nullopt;
    targets.push_back(std::move(*target));
    return targets;
  }
  for (const auto& entry : value) {
    auto target = ParseTarget(entry, error);
    // One bad entry discards the whole list, including entries already parsed.
    if (!target) return std::nullopt;
    targets.push_back(std::move(*target));
  }
  return targets;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The operation a target names, fit for an event that passes `passes` as
// `field`.
std::optional<Operation> FindOperation(const Target& target, const std::string& field, OperationParameter passes,
                                       std::string& error) {
  if (!ComponentRegistry::Has(target.component)) {
    error = "unknown component type \"" + target.component + "\"";
    return std::nullopt;
  }
  const auto type = ComponentRegistry::TypeOf(target.component);
  // A registered name without a type gets the same answer as a type without that operation, so the
  // message below covers both cases.
  auto operation = type ? OperationRegistry::FindOperation(*type, target.operation) : std::nullopt;
  if (!operation) {
    const auto known = type ? OperationRegistry::OperationNames(*type) : std::vector<std::string>{};
    error = target.component + " has no operation \"" + target.operation + "\"" +
            (known.empty() ? " (it declares none)" : " (it has " + JoinNames(known) + ")");
    return std::nullopt;
  }
  // The order of arguments matters: first what the operation takes, then what the event supplies.
  if (!AcceptsParameter(operation->parameter, passes)) {
    error = target.Name() + " takes " + DescribeParameter(operation->parameter) + ", but " + field + " passes " +
            DescribeParameter(passes);
    return std::nullopt;
  }
  return operation;
}

// The component the target names, found from the control: see the brief.
Component* FindTarget(const Target& target, SceneObject& control, FieldContext& context, std::string& error) {
  if (target.on) {
    SceneObject* object = context.ResolvePath(*target.on);
    if (!object) {
      error = "no object at path '" + *target.on + "'";
      return nullptr;
    }
    // With a path only that one object is looked at; there is no climb to its parents.
    Component* found = ComponentRegistry::FindOn(*object, target.component);
    if (!found) error = "object '" + *target.on + "' has no " + target.component;
    return found;
  }
  const SceneObject* root = context.ResolvePath("");
  // Visits the control first and the root last: for a control C in B in root A the order is C, B,
  // A. The test against root comes after root itself was searched, and without it the climb would
  // go on into objects outside the copy.
  for (SceneObject* object = &control; object; object = object == root ? nullptr : object->Parent()) {
    if (Component* found = ComponentRegistry::FindOn(*object, target.component)) return found;
  }
  error = "no " + target.component + " on this object or above it";
  return nullptr;
}

}  // namespace

bool TemplateBindings::Check(const std::string& type, const nlohmann::json& component, std::string* error) {
  const auto controlType = ComponentRegistry::TypeOf(type);
  // A name without a type has no event fields to look up, so there is nothing to refuse here.
  if (!controlType) return true;
  for (const auto& field : OperationRegistry::EventFields(*controlType)) {
    if (!component.contains(field)) continue;
    const auto event = OperationRegistry::FindEvent(*controlType, field);
    std::string message;
    auto targets = ParseTargets(component[field], message);
    if (targets) {
      for (const auto& target : *targets) {
        if (!FindOperation(target, field, event->passes, message)) break;
      }
    }
    // Both ways to fail, in ParseTargets and in FindOperation, leave text in `message`, so its
    // being empty is the sign of success.
    if (!message.empty()) {
      if (error) *error = "component " + type + ", field '" + field + "': " + message;
      return false;
    }
  }
  return true;
}

void TemplateBindings::Bind(Component& control, const std::string& type, FieldReader& fields, FieldContext& context) {
  const auto controlType = ComponentRegistry::TypeOf(type);
  auto* selectable = dynamic_cast<Selectable*>(&control);
  if (!controlType || !selectable) return;
  for (const auto& field : OperationRegistry::EventFields(*controlType)) {
    const nlohmann::json* value = fields.Raw(field);
    if (!value) continue;
    // The copy's own bindings are in place before an override is read.
    selectable->DropBindings(field);
    // The result is dereferenced unchecked below, which relies on EventFields listing only fields
    // that FindEvent knows for the same type.
    const auto event = OperationRegistry::FindEvent(*controlType, field);
    std::string message;
    // The field's former bindings are gone by now, so a null, an empty list or a faulty value
    // leaves it with none.
    auto targets = ParseTargets(*value, message);
    if (!targets) {
      fields.Error(field, message);
      continue;
    }
    for (auto& target : *targets) {
      auto operation = FindOperation(target, field, event->passes, message);
      if (!operation) {
        fields.Error(field, message);
        // Unlike Check, this goes on after a bad target, so the other entries of the list are
        // still bound.
        continue;
      }
      // The step outlives this loop, so it owns its field name, connect function, target and
      // operation. `fields` and `context` are held by reference and the control by raw pointer:
      // all three must still exist when the deferred work runs.
      context.Defer([selectable, &fields, &context, field, connect = event->connect, target = std::move(target),
                     operation = std::move(*operation)] {
        std::string error;
        Component* found = FindTarget(target, selectable->Object(), context, error);
        if (!found) {
          fields.Error(field, error);
          return;
        }
        // Objects are never freed while the scene lives, components only with
        // their object: a live object means a live target.
        const SceneObject* holder = &found->Object();
        // The handler takes its own copy of the call, since the deferred step that holds the
        // operation need not live as long as the connection. The destroyed test has to come before
        // the call on the target.
        auto connection = connect(*selectable, [holder, found, call = operation.call](const OperationArgument& value) {
          if (!holder->IsDestroyed()) call(*found, value);
        });
        // Kept under the field name, the same key DropBindings uses when a later override replaces
        // the field.
        selectable->KeepBinding(field, target.Name(), std::move(connection));
      });
    }
  }
}

}  // namespace engine
