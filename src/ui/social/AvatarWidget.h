// AvatarWidget: the player's chosen avatar, with a "+" hint that shakes now
// and then while new avatars have been opened (PlayerData.NewUnlocks). It
// follows every BackendSignals.PlayerDataUpdateResult. OpenSelection (its
// button) clears the hint, with an upload, and opens the avatar selection.
//
// Template fields: `avatarImage` (Image), `plus` (the hint's object).
#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/util/ScopedConnection.h"

class IAssetProvider;
class ICatalogService;
class IPlayerDataService;
class ISignalBus;
struct PlayerData;

class AvatarWidget final : public engine::Component {
 public:
  static constexpr double ShakeSeconds = 0.8;
  static constexpr double PauseSeconds = 4.0;

  engine::Image* avatarImage = nullptr;
  engine::SceneObject* plus = nullptr;
  std::string selectedAvatar;

  void OpenSelection();

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(const ::PlayerData* data);
  engine::Routine HintLoop();

  IAssetProvider* assets_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::ScopedConnection updates_;
  engine::RoutineHandle pictureLoad_;
  engine::RoutineHandle hint_;
};
