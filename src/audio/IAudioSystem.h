// IAudioSystem: the mixer and the layers that play through it (at most one
// layer per type), plus the listener's global controls.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "audio/IAudioLayer.h"
#include "engine/audio/AudioMixerAsset.h"

namespace GenericSystems::AudioSystem {

class IAudioSystem {
 public:
  virtual ~IAudioSystem() = default;

  template <class T>
  bool HasLayer() const {
    return HasLayerOfType(typeid(T));
  }
  // Stores the layer under T (replacing an earlier one), gives it a fresh
  // source and the first mixer group whose path matches groupId. Throws
  // std::out_of_range when no group matches.
  template <class T>
  void RegisterNewLayer(std::unique_ptr<T> layer, const std::string& groupId) {
    RegisterLayerOfType(typeid(T), std::move(layer), groupId);
  }
  template <class T>
  bool TryGetLayer(T*& layer) const {
    layer = dynamic_cast<T*>(FindLayerOfType(typeid(T)));
    return layer != nullptr;
  }

  // Hold and resume all output.
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
  // The listener's overall volume, 0..1.
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() const = 0;
  virtual void Initialize(std::shared_ptr<const engine::AudioMixerAsset> mixer) = 0;

 protected:
  virtual bool HasLayerOfType(std::type_index type) const = 0;
  virtual void RegisterLayerOfType(std::type_index type, std::unique_ptr<IAudioLayer> layer,
                                   const std::string& groupId) = 0;
  virtual IAudioLayer* FindLayerOfType(std::type_index type) const = 0;
};

}  // namespace GenericSystems::AudioSystem
