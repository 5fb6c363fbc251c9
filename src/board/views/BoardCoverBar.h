// BoardCoverBar: marks a part of a phase screen that lies over the board's
// top or bottom edge (the top bar, a door button, the bottom controls), or
// stands at its right edge (a side panel). While it is shown it is listed
// with the BoardFreeBand, and the board camera keeps the cabin out from
// under it. Template field "edge": "Top", "Bottom" or "Right".
#pragma once

#include <optional>

#include "engine/scene/Component.h"

class BoardFreeBand;

class BoardCoverBar final : public engine::Component {
 public:
  enum class Edge { Top, Bottom, Right };
  // Screen pixels from the lower edge.
  struct Extent {
    float bottom = 0.0f;
    float top = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
  };

  Edge edge = Edge::Top;

  // The bar's rectangle on the screen; none for an object without one.
  std::optional<Extent> ScreenExtent() const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  BoardFreeBand* band_ = nullptr;
};
