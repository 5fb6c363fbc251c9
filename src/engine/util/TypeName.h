// TypeName: the readable, unqualified-by-compiler name of a type, used in
// messages that name types ("No connection from EmptyState -> HubState ...").
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);
std::string DemangledName(std::type_index type);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace engine
