// Utility::InGameCameraFitter: sizes the board camera to the screen's
// aspect ratio: Min.x world units across on narrow screens (aspect up to
// 0.65), Max.x on wider ones. FitBoard also keeps a whole board in view (a
// wide or long cabin widens the view) and centres the camera on it.
//
// While phase screens lie over the board (BoardFreeBand, bars shown), the
// cabin is fitted into the band they leave free, bandPadding canvas units
// from each bar, and centred in it; the fitter looks at the screen size and
// the band after every frame's layout and refits when either changed.
// Without bars it keeps verticalMargin free above and below the board.
#pragma once

#include <optional>

#include "board/views/BoardFreeBand.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Utility {

class InGameCameraFitter final : public engine::Component {
 public:
  static constexpr float WideAspect = 0.65f;

  // Authored.
  engine::Camera* Cam = nullptr;
  engine::Vector2 Min{20.0f, 0.0f};
  engine::Vector2 Max{26.0f, 0.0f};
  // World units kept free above and below the board when no screen marks its bars.
  float verticalMargin = 7.0f;
  // Canvas units kept between the board and the bars of the phase screens.
  float bandPadding = 12.0f;

  void Fit(float width, float height);
  // Centre and board size in world units; refits at the current screen size.
  void FitBoard(engine::Vector2 centre, engine::Vector2 size);

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void FitIntoBand(float width, float height, const BoardFreeBand::Band& band);

  BoardFreeBand* freeBand_ = nullptr;
  bool hasBoard_ = false;
  engine::Vector2 boardCentre_;
  engine::Vector2 boardSize_;
  // What the last fit was made for.
  engine::Vector2 fittedScreen_;
  std::optional<BoardFreeBand::Band> fittedBand_;
};

}  // namespace Utility
