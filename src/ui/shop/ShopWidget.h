// ShopWidget: one product row of the shop screen. Setup shows the product's
// title, description, price (the gem or coin icon beside a virtual price,
// none beside a real-money one), its picture once that is loaded (else the
// row's default picture), how much of a currency a pack holds, and the
// discount tag when the store sells it below the catalogue's gem price.
//
// Buy (the row's buttons): a real-money product is bought at once through
// the shop controller; any other first shows the item purchase pop-up with
// the price, whose action buys it.
//
// On UISignals.PlayPurchaseSuccessEffect for exactly the product on display
// the row's picture flies away (FlyAwayEffect, after 0.5 s and the reward
// sound) while its sparkles burst. Rows come from a pool (ShopWidget::Pool,
// ShopWidgetPool.h) and are returned to it; a row in the pool shows nothing
// and plays no effect.
//
// Template fields: `label`, `cost`, `discount`, `description`, `amount`
// (Texts), `itemImage`, `priceIcon` (Images), `coinSprite`, `gemSprite`
// (sprites), `discountTag`, `bestValueTag`, `amountBadge` (objects),
// `particle` (a ParticleSystem), `background` (Image) and `bestValueSprite`
// (the best buy's background). All may be left out.
#pragma once

#include <optional>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/util/ScopedConnection.h"
#include "signals/UISignals.h"
#include "signals/values/ShopProduct.h"

class IAssetProvider;
class IShopController;
class ISignalBus;

class ShopWidget final : public engine::Component {
 public:
  class Pool;

  static constexpr double EffectDelaySeconds = 0.5;

  // Authored.
  engine::Text* label = nullptr;
  engine::Text* cost = nullptr;
  engine::Text* discount = nullptr;
  engine::Text* description = nullptr;
  engine::Text* amount = nullptr;
  engine::Image* itemImage = nullptr;
  engine::Image* priceIcon = nullptr;
  engine::SpriteRef coinSprite;
  engine::SpriteRef gemSprite;
  engine::SceneObject* discountTag = nullptr;
  engine::SceneObject* bestValueTag = nullptr;
  engine::SceneObject* amountBadge = nullptr;
  engine::ParticleSystem* particle = nullptr;
  engine::Image* background = nullptr;  // default: the row's own image
  engine::SpriteRef bestValueSprite;    // the background of the best buy

  // Shows the product; the fly-away copies go on `effects` (default: the
  // row's own parent) and end at anchored x `flyToX`, if given.
  void Setup(const ShopProduct& product, engine::SceneObject* effects, std::optional<float> flyToX = std::nullopt);
  void SetBestValue(bool best);
  // Forgets the product (the row goes back to the pool).
  void Clear();
  void Buy();

  const ShopProduct& Product() const { return product; }
  bool DiscountShown() const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPlayPurchaseSuccessEffect(const UISignals::PlayPurchaseSuccessEffect& signal);
  void ShowPicture();
  void ShowPriceIcon();
  void ShowDiscount();
  void ShowAmount();
  void PlayEffect();
  void KeepAuthoredLook();

  ISignalBus* signalBus_ = nullptr;
  IShopController* shop_ = nullptr;
  IAssetProvider* assets_ = nullptr;
  engine::SpriteRef defaultPicture_;
  engine::SpriteRef defaultBackground_;
  bool lookKept_ = false;
  engine::SceneObject* effects_ = nullptr;
  std::optional<float> flyToX_;
  engine::ScopedConnection effect_;
  ShopProduct product;
};
