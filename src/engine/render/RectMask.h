// RectMask: clips the drawing of its subtree to its rectangle and keeps
// presses outside the rectangle from reaching the subtree (scroll views).
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
