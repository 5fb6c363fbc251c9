// TemplateBindings: the fields of a control in a layout template that bind
// its events to operations of other components ("onClick":
// "Presenter.Start"; format in content/README.md, Bindings). Check runs when
// a template loads and refuses what the names alone show to be wrong: the
// field's form, an unknown component type, an operation that type does not
// declare, an operation that cannot take what the event passes. Bind runs
// while a copy is built: it reads the fields and, once every object of the
// copy exists, finds each target -- the component of the named type on the
// nearest object from the control up to the copy's root, or on the object
// at the "on" path from the root -- and connects the event to it, kept by
// the control (Selectable::KeepBinding). A missing target is an error naming
// template, object and field. In a nested template's override the field
// replaces the copy's bindings of that field, and its targets are found as
// the outer template's references are: up to the outer root, or by a path
// from it. A call whose target has been destroyed does nothing, so the
// order in which a control and its target go never matters.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Component;
class FieldContext;
class FieldReader;

class TemplateBindings final {
 public:
  TemplateBindings() = delete;

  // One component of a template node (`type` its type name); false and an
  // error ("component Button, field 'onClick': ...") at the first fault.
  static bool Check(const std::string& type, const nlohmann::json& component, std::string* error);
  // Right after `control` read its other fields from `fields`.
  static void Bind(Component& control, const std::string& type, FieldReader& fields, FieldContext& context);
};

}  // namespace engine
