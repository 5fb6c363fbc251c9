// RewardFlyUp: a claimed reward rising from the control that paid it. A copy
// of the reward's picture with its quantity ("x 1.5K") is placed over the
// control on the effects layer, the burst plays, after 0.5 s the reward
// sound; the copy grows to 1.5 times in 0.5 s, then rises by 700 units
// while it fades out over 1.5 s, and is destroyed. Destroying the layer
// takes the copy along; the motion then ends without touching it.
#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "signals/ISignalBus.h"

namespace RewardFlyUp {

inline constexpr double SoundDelaySeconds = 0.5;
inline constexpr float GrowScale = 1.5f;
inline constexpr double GrowSeconds = 0.5;
inline constexpr float RiseBy = 700.0f;
inline constexpr double RiseSeconds = 1.5;
inline constexpr float PictureSize = 110.0f;

// The copy is named "RewardFlyUp" under `layer`, centred over `over`.
engine::SequenceRef Play(engine::SceneObject& layer, const engine::SceneObject& over, engine::SpriteRef picture,
                         const std::string& quantity, ISignalBus* bus, engine::ParticleSystem* burst);

}  // namespace RewardFlyUp
