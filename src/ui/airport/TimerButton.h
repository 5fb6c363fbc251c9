// TimerButton: the claim button of the coffee shop or the terminal in the
// upgrade pop-up. Once a second (and when it is shown) it reads the
// building's timer: due, it is usable and reads "levelscreen_claim"; else it
// is not, shows a clock and the time left as hours (three digits at least),
// minutes and seconds ("019:05:09").
//
// A claim restarts the timer at once, uploading, before the reward is asked
// for, and is refused unless the stored timer has run out by the game's
// clock -- whatever the button shows. So a second press in the same frame,
// or one on a button whose label is a second behind, pays nothing, and a
// clock moved backwards only puts the moment further off. The coffee shop
// pays R to 2R - 1 air coins (R its level's base amount), the terminal one
// random item; the reward then flies up from the button. A reward that
// fails on the backend is lost (the timer has restarted), as is one whose
// answer comes after the button is gone.
//
// Template fields: `building` ("COFFE_SHOP" or "TERMINAL"), `button`
// (default: the Button on this object), `label` (Text), `clockIcon`,
// `burst` (ParticleSystem), `effects` (where the fly-up goes; default: this
// object), `coinsSprite` (the coffee shop's reward picture).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/util/UtcClock.h"
#include "signals/values/AirportBuilding.h"
#include "signals/values/CatalogItem.h"

class IAssetProvider;
class IInventoryService;
class IPlayerDataService;
class ISignalBus;
namespace engine {
class ILocalization;
class Random;
}  // namespace engine

class TimerButton final : public engine::Component {
 public:
  static constexpr const char* ClaimTerm = "levelscreen_claim";

  // The label for a time left: "019:05:09".
  static std::string FormatTimeLeft(engine::UtcTicks left);

  AirportBuilding building = AirportBuilding::COFFE_SHOP;

  // Reads the timer and sets the face; the routine does it once a second.
  void Refresh();
  void Claim();
  // Whether the building's timer has run out now.
  bool IsDue() const;
  engine::Button* GetButton() const { return button; }
  engine::Text* Label() const { return label; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Tick();
  std::optional<engine::UtcTicks> Timer() const;
  void ShowReward(engine::SpriteRef picture, int quantity);

  IPlayerDataService* playerData_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  IAssetProvider* assets_ = nullptr;
  ISignalBus* signalBus_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  const engine::IUtcClock* clock_ = nullptr;
  const engine::ILocalization* localization_ = nullptr;
  engine::Random* random_ = nullptr;

  engine::Button* button = nullptr;
  engine::Text* label = nullptr;
  engine::SceneObject* clockIcon = nullptr;
  engine::ParticleSystem* burst = nullptr;
  engine::SceneObject* effects = nullptr;
  engine::SpriteRef coinsSprite;

  engine::RoutineHandle ticking_;
  engine::RoutineHandle pictureLoad_;
  engine::SequenceRef flyUp_;
  // Answers that come after the button is gone find it expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
