// PuzzleRewardWidget: one star reward of a level ("UI/Widgets/PuzzleReward.prefab"),
// on the evaluation screen and the level pop-up. Two forms: an air-coin
// amount (the icon "coins-multi", the amount in the short number form,
// "x 1.5K") and a catalogue item (the icon its custom data names, the
// amount its container holds as a plain number, "x 50"). The star and its
// beam show the star count; the beam, checkmark and background only for a
// collected reward, whose checkmark may pop in. Icons load in a routine; one
// that arrives after the widget was destroyed is dropped (willDestroy).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "signals/values/CatalogItem.h"

namespace engine {
class IRoutineRunner;
class Image;
class Text;
}  // namespace engine
class IAssetProvider;

class PuzzleRewardWidget final : public engine::Component {
 public:
  static constexpr const char* AirCoinIconKey = "coins-multi";
  static constexpr double CheckmarkScaleSeconds = 1.0;
  static constexpr double CheckmarkFadeSeconds = 0.5;
  static constexpr float CheckmarkStartScale = 3.0f;

  int Quantity = 0;
  // Authored.
  engine::Image* icon = nullptr;
  engine::Image* star = nullptr;
  engine::Image* starBeam = nullptr;
  std::vector<engine::SpriteRef> stars;  // by star count - 1
  std::vector<engine::SpriteRef> starBeams;
  engine::Image* checkmark = nullptr;
  engine::Image* background = nullptr;
  engine::Text* ammountText = nullptr;
  // Set when the widget is destroyed: a late icon is dropped.
  bool willDestroy = false;

  void SetupAirCoins(bool collected, int starCount, int quantity, bool animate, engine::IRoutineRunner& routineRunner,
                     IAssetProvider& assetProvider);
  void SetupItem(bool collected, int starCount, const CatalogItem& item, bool animate,
                 engine::IRoutineRunner& routineRunner, IAssetProvider& assetProvider);
  void PlayCheckmarkAnimation();

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void OnDestroy() override;

 private:
  void ShowStars(bool collected, int starCount);
  void ResetIconLook();
  void LoadIcon(std::string key, engine::IRoutineRunner& routineRunner, IAssetProvider& assetProvider);
};
