// OptionalService: a service from the container when one is registered,
// else nullptr. The phase screens take their services this way, so a
// screen copied without them (a content check, a tool) stays inert instead
// of failing.
#pragma once

#include "engine/di/Container.h"

template <class T>
T* OptionalService(engine::Container& container) {
  return container.IsBound<T>() ? &container.Resolve<T>() : nullptr;
}
