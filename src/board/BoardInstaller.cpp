#include "board/BoardInstaller.h"

#include "board/input/BoardInputBindings.h"

namespace BoardInstaller {

void RegisterComponents() { BoardInputBindings::RegisterComponents(); }

void Install(engine::Container& container) {
  (void)container;
  RegisterComponents();
}

}  // namespace BoardInstaller
