#include "board/BoardInstaller.h"

namespace BoardInstaller {

void RegisterComponents() {}

void Install(engine::Container& container) {
  (void)container;
  RegisterComponents();
}

}  // namespace BoardInstaller
