/*
 * Binds one signal bus and an ISignalBus wrapper built on that same bus.
 */
#include "composition/Installers.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"

namespace SignalInstaller {

void Install(engine::Container& container) {
  container.BindSingle<engine::SignalBus>([](engine::Container&) {
    auto bus = std::make_unique<engine::SignalBus>();
    // Declared inside the factory, so whoever resolves the bus gets it with the catalogue already
    // declared.
    SignalCatalogue::DeclareAll(*bus);
    return bus;
  });
  container.BindSingle<ISignalBus, SignalBusWrapper>(
      [](engine::Container& c) { return std::make_unique<SignalBusWrapper>(c.Resolve<engine::SignalBus>()); });
}

}  // namespace SignalInstaller
