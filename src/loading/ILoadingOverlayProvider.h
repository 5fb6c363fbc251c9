// ILoadingOverlayProvider: the full-screen cover shown while a state loads
// and while a purchase runs. Load creates it once; Show and Hide fade it in
// and out in a quarter of a second.
#pragma once

#include "engine/routines/Routine.h"

namespace GenericSystems::LoadingOverlay {

class ILoadingOverlayProvider {
 public:
  virtual ~ILoadingOverlayProvider() = default;
  virtual engine::Routine Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace GenericSystems::LoadingOverlay
