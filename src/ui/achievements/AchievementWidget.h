// AchievementWidget: one achievement row. Its name, a star per level with
// the levels reached lit, a check mark once the last level is reached, and
// the reward to claim: the first level from 1 up to the level reached + 1
// whose reward is not claimed (all claimed: the next level's), its
// description, picture and amount ("1.5K"), with a claim button while that
// reward is not claimed. The button pulses to draw the eye.
//
// A claim opens the reward the row shows, then asks for the
// inventory again; once it has come, the reward's picture flies up from the
// row with a burst and the reward sound, and the row shows its next reward.
// The claim button stays unusable until the tab is built again.
//
// Template fields: `header`, `description`, `quantity`, `goal` (Texts),
// `stars` (Toggles), `checkmark` (Toggle), `rewardBox`, `achievementIcon`
// (Image), `icon` (Image), `claimButton` (Button), `particle`
// (ParticleSystem), `effects` (default: this object).
#pragma once

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/util/ScopedConnection.h"
#include "signals/BackendSignals.h"
#include "signals/values/CatalogItem.h"

class IAchievementsService;
class IAssetProvider;
class ISignalBus;

class AchievementWidget final : public engine::Component {
 public:
  static constexpr float PulseScale = 0.12f;
  static constexpr double PulseSeconds = 0.6;
  static constexpr double PulsePause = 1.6;

  int Level = 0;
  int Quantity = 0;

  void Setup(const CatalogItem& achievement);
  void Claim();
  // The level whose reward the row shows.
  int RewardLevel() const { return rewardLevel_; }
  engine::Button* ClaimButton() const { return claimButton; }
  engine::Text* Header() const { return header; }
  engine::Text* QuantityText() const { return quantity; }
  const std::vector<engine::Toggle*>& Stars() const { return stars; }
  engine::Toggle* Checkmark() const { return checkmark; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowReward();
  void PlayClaimed();
  void OnInventoryUpdateResult(const BackendSignals::InventoryUpdateResult& signal);

  IAchievementsService* achievements_ = nullptr;
  IAssetProvider* assets_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;

  engine::Text* header = nullptr;
  engine::Text* description = nullptr;
  engine::Text* quantity = nullptr;
  engine::Text* goal = nullptr;
  std::vector<engine::Toggle*> stars;
  engine::Toggle* checkmark = nullptr;
  engine::SceneObject* rewardBox = nullptr;
  engine::Image* achievementIcon = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* claimButton = nullptr;
  engine::ParticleSystem* particle = nullptr;
  engine::SceneObject* effects = nullptr;

  CatalogItem catalogItem;
  int rewardLevel_ = 1;
  std::vector<engine::RoutineHandle> loads_;
  engine::ScopedConnection inventoryConnection_;
  engine::SequenceRef flyUp_;
  engine::SequenceRef pulse_;
};
