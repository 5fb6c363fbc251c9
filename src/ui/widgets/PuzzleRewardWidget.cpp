#include "ui/widgets/PuzzleRewardWidget.h"

#include <algorithm>
#include <optional>

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "services/ItemCustomData.h"
#include "ui/KMConverter.h"

namespace {

const engine::SpriteRef* Pick(const std::vector<engine::SpriteRef>& sprites, int starCount) {
  if (sprites.empty()) return nullptr;
  const int index = std::clamp(starCount - 1, 0, static_cast<int>(sprites.size()) - 1);
  return &sprites[static_cast<size_t>(index)];
}

// The amount an item reward grants: its container's air coins, gems or
// energy, else the number of items it holds, else nothing known.
std::optional<int> ContainerAmount(const CatalogItem& item) {
  if (!item.Container) return std::nullopt;
  const auto& currencies = item.Container->VirtualCurrencyContents;
  for (const char* code : {"AC", "GM", "EN"}) {
    if (auto it = currencies.find(code); it != currencies.end()) return static_cast<int>(it->second);
  }
  if (!item.Container->ItemContents.empty()) return static_cast<int>(item.Container->ItemContents.size());
  return std::nullopt;
}

// Holds the widget's object, not the widget: the object's shell outlives a
// destruction and tells of it, the component does not.
engine::Routine LoadIconRoutine(engine::SceneObject* widgetObject, IAssetProvider* assetProvider, std::string key) {
  co_await assetProvider->LoadAsset(key);
  if (widgetObject->IsDestroyed() || !assetProvider->IsLoaded(key)) co_return;
  auto* widget = widgetObject->GetComponent<PuzzleRewardWidget>();
  if (!widget || widget->willDestroy || !widget->icon) co_return;
  widget->icon->sprite = assetProvider->GetAsset<engine::Sprite>(key);
  widget->icon->Object().SetActive(true);
}

}  // namespace

void PuzzleRewardWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("icon", icon);
  f.Ref("star", star);
  f.Ref("starBeam", starBeam);
  f.AssetList("stars", stars);
  f.AssetList("starBeams", starBeams);
  f.Ref("checkmark", checkmark);
  f.Ref("background", background);
  f.Ref("ammountText", ammountText);
}

void PuzzleRewardWidget::OnDestroy() { willDestroy = true; }

void PuzzleRewardWidget::SetupAirCoins(bool collected, int starCount, int quantity, bool animate,
                                       engine::IRoutineRunner& routineRunner, IAssetProvider& assetProvider) {
  LoadIcon(AirCoinIconKey, routineRunner, assetProvider);
  ShowStars(collected, starCount);
  if (collected) ResetIconLook();
  Quantity = quantity;
  if (ammountText) ammountText->SetText("x " + KMConverter::Convert(quantity));
  if (animate) PlayCheckmarkAnimation();
}

void PuzzleRewardWidget::SetupItem(bool collected, int starCount, const CatalogItem& item, bool animate,
                                   engine::IRoutineRunner& routineRunner, IAssetProvider& assetProvider) {
  const ItemCustomData data = ItemCustomData::Of(item);
  if (!data.sprite.empty()) LoadIcon(data.sprite, routineRunner, assetProvider);
  ShowStars(collected, starCount);
  if (animate) PlayCheckmarkAnimation();
  if (collected) ResetIconLook();
  Quantity = ContainerAmount(item).value_or(Quantity);
  if (ammountText) ammountText->SetText("x " + std::to_string(Quantity));
}

void PuzzleRewardWidget::ShowStars(bool collected, int starCount) {
  if (star) {
    if (const auto* sprite = Pick(stars, starCount)) star->sprite = *sprite;
  }
  if (starBeam) {
    if (const auto* sprite = Pick(starBeams, starCount)) starBeam->sprite = *sprite;
  }
  for (engine::Image* part : {starBeam, checkmark, background}) {
    if (part) part->Object().SetActive(collected);
  }
}

// The engine has no materials: the icon's authored tint stands for the
// asset's own material, and white for the default one.
void PuzzleRewardWidget::ResetIconLook() {
  if (icon) icon->color = engine::Color::White();
}

void PuzzleRewardWidget::PlayCheckmarkAnimation() {
  if (!checkmark) return;
  auto& tweens = GetEngine().Tweens();
  engine::SceneObject& object = checkmark->Object();
  tweens.Kill(&object);
  tweens.Kill(checkmark);
  checkmark->color = {1.0f, 1.0f, 1.0f, 0.0f};
  object.SetLocalScale({CheckmarkStartScale, CheckmarkStartScale, 1.0f});
  tweens.Scale(object, 1.0f, CheckmarkScaleSeconds)->SetEase(engine::Ease::OutBounce);
  tweens.Fade(*checkmark, 1.0f, CheckmarkFadeSeconds)->SetEase(engine::Ease::OutExpo);
}

// The icon is hidden until its picture arrives: no other reward's picture
// shows in the meantime, and none at all when the load fails.
void PuzzleRewardWidget::LoadIcon(std::string key, engine::IRoutineRunner& routineRunner,
                                  IAssetProvider& assetProvider) {
  if (icon) icon->Object().SetActive(false);
  routineRunner.StartRoutine(LoadIconRoutine(&Object(), &assetProvider, std::move(key)));
}
