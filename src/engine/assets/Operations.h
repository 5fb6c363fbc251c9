// Operations<T>: the typed way for a component type to declare what layout
// templates may bind (stored in OperationRegistry). An operation is a member
// taking nothing, a bool, a float, an int or a const std::string&:
//   engine::Operations<SwapPresenter>::Declare("Start", &SwapPresenter::Start);
// and a template calls it as "SwapPresenter.Start", by the name the type is
// registered under (ComponentRegistry::Register<T>). A control type declares
// the events a template binds by field name, with the event's sink accessor:
//   engine::Operations<Button>::DeclareEvent("onClick", &Button::Clicked);
// Members of a base class of T may be declared for T. Declare beside the
// registration, before a template that names them is loaded.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/assets/OperationRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {
namespace operations_detail {

template <class Value>
struct Kind;
template <>
struct Kind<bool> : std::integral_constant<OperationParameter, OperationParameter::Bool> {};
template <>
struct Kind<float> : std::integral_constant<OperationParameter, OperationParameter::Float> {};
template <>
struct Kind<int> : std::integral_constant<OperationParameter, OperationParameter::Int> {};
template <>
struct Kind<std::string> : std::integral_constant<OperationParameter, OperationParameter::String> {};

template <class... Params>
constexpr OperationParameter ParameterOf() {
  static_assert(sizeof...(Params) <= 1);
  if constexpr (sizeof...(Params) == 0) {
    return OperationParameter::None;
  } else {
    return (Kind<std::decay_t<Params>>::value, ...);
  }
}

template <class Sink, class... Args>
constexpr bool IsSinkOf = std::is_same_v<Sink, typename Event<Args...>::Sink>;

template <class>
constexpr bool Unsupported = false;

}  // namespace operations_detail

template <class T>
class Operations final {
 public:
  Operations() = delete;

  template <class U>
  requires std::derived_from<T, U>
  static void Declare(const std::string& name, void (U::*method)()) { Add(name, method); }
  template <class U>
  requires std::derived_from<T, U>
  static void Declare(const std::string& name, void (U::*method)(bool)) { Add(name, method); }
  template <class U>
  requires std::derived_from<T, U>
  static void Declare(const std::string& name, void (U::*method)(float)) { Add(name, method); }
  template <class U>
  requires std::derived_from<T, U>
  static void Declare(const std::string& name, void (U::*method)(int)) { Add(name, method); }
  template <class U>
  requires std::derived_from<T, U>
  static void Declare(const std::string& name, void (U::*method)(const std::string&)) { Add(name, method); }

  // `sink` is the control's accessor (`Event<bool>::Sink ValueChanged()`),
  // for events passing nothing, a bool, a float, an int or a string.
  template <class Accessor>
  static void DeclareEvent(const std::string& field, Accessor sink) {
    static_assert(std::is_base_of_v<Selectable, T>, "bound events belong to controls, which keep their bindings");
    using Sink = std::invoke_result_t<Accessor, T&>;
    using namespace operations_detail;
    if constexpr (IsSinkOf<Sink>) {
      AddEvent<>(field, sink);
    } else if constexpr (IsSinkOf<Sink, bool>) {
      AddEvent<bool>(field, sink);
    } else if constexpr (IsSinkOf<Sink, float>) {
      AddEvent<float>(field, sink);
    } else if constexpr (IsSinkOf<Sink, int>) {
      AddEvent<int>(field, sink);
    } else if constexpr (IsSinkOf<Sink, const std::string&>) {
      AddEvent<const std::string&>(field, sink);
    } else {
      static_assert(Unsupported<Sink>, "a bound event passes nothing, a bool, a float, an int or a string");
    }
  }

 private:
  template <class U, class... Params>
  static void Add(const std::string& name, void (U::*method)(Params...)) {
    Operation operation;
    operation.parameter = operations_detail::ParameterOf<Params...>();
    operation.call = [method](Component& component, const OperationArgument& argument) {
      auto* self = dynamic_cast<T*>(&component);
      if (!self) return;
      if constexpr (sizeof...(Params) == 0) {
        (void)argument;
        (self->*method)();
      } else {
        (self->*method)(std::get<std::decay_t<Params>...>(argument));
      }
    };
    OperationRegistry::DeclareOperation(typeid(T), name, std::move(operation));
  }

  template <class... Args, class Accessor>
  static void AddEvent(const std::string& field, Accessor accessor) {
    ControlEvent event;
    event.passes = operations_detail::ParameterOf<Args...>();
    event.connect = [accessor](Component& control,
                               std::function<void(const OperationArgument&)> handler) -> ScopedConnection {
      auto* self = dynamic_cast<T*>(&control);
      if (!self) return {};
      typename Event<Args...>::Sink sink = std::invoke(accessor, *self);
      return sink.Connect([handler = std::move(handler)](Args... args) {
        if constexpr (sizeof...(Args) == 0) {
          handler(OperationArgument{});
        } else {
          handler(OperationArgument(std::in_place_type<std::decay_t<Args>...>, args...));
        }
      });
    };
    OperationRegistry::DeclareEvent(typeid(T), field, std::move(event));
  }
};

}  // namespace engine
