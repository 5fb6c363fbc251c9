// PlayerAvatarWidget: the player's account level and the progress towards
// the next one. The bar is a rectangle whose right anchor follows the
// progress (0 empty, 1 full), so it fills from the left in any size.
//
// Template fields: `progressBar` (the filling object), `playerLevel` (Text).
#pragma once

#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/util/ScopedConnection.h"

class IPlayerDataService;
class ISignalBus;
struct PlayerData;

class PlayerAvatarWidget final : public engine::Component {
 public:
  engine::SceneObject* progressBar = nullptr;
  engine::Text* playerLevel = nullptr;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(const ::PlayerData& data);

  IPlayerDataService* playerData_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::ScopedConnection updates_;
};
