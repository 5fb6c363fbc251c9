// BlockerView: the view of a blocker (the beverage cart). It rolls in when
// it appears and, when the board is asked to destroy it, fades out over
// 0.5 s before it goes, as worn-out modifiers do.
#pragma once

#include "engine/scene/Component.h"

class BlockerView final : public engine::Component {
 public:
  static constexpr double FadeSeconds = 0.5;

  // Fades the first sprite found, then hides and destroys the object.
  void FadeOutAndDestroy();
  bool IsLeaving() const { return leaving_; }

 protected:
  void Start() override;

 private:
  bool leaving_ = false;
};
