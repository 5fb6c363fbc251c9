// FlyAwayEffect: a bought or chosen item's picture lifting off toward the
// top bar. A copy of the picture, drawn where the picture is and at its
// size, grows to 1.5 times (0.5 s), then rises to anchored y = 700 of the
// layer it was put on (straight up, or sideways too onto a given x: the
// counter of the currency bought) while it fades out (1.5 s) and shrinks
// back to its size (0.5 s), and is destroyed. All curves are exponential: in for the
// growth, the rise and the fade, out for the shrink.
//
// The copy goes on a layer of its own (the screen's effects, outside its
// scroll masks) so it flies over the list; destroying the layer takes it
// along and the motion then ends without touching it.
#pragma once

#include <functional>
#include <optional>

#include "engine/render/Image.h"
#include "engine/tween/Sequence.h"

namespace FlyAwayEffect {

inline constexpr float GrowScale = 1.5f;
inline constexpr double GrowSeconds = 0.5;
inline constexpr float RiseToY = 700.0f;
inline constexpr double RiseSeconds = 1.5;
inline constexpr double ShrinkSeconds = 0.5;

// The copy: an image with the picture's sprite and tint, centred on the
// layer's anchor, that catches no presses.
engine::Image& CopyPicture(const engine::Image& picture, engine::SceneObject& layer);

// Runs the motion on the copy after `delay` seconds; `atStart` (may be
// empty) is called when the delay has passed. The copy ends at anchored x
// `toX` when one is given.
engine::SequenceRef Play(engine::Image& copy, double delay = 0.0, std::function<void()> atStart = nullptr,
                         std::optional<float> toX = std::nullopt);

}  // namespace FlyAwayEffect
