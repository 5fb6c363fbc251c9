/*
 * Fills one shop row from a product, starts its purchase and plays the picture's flight when that
 * purchase succeeds. A row is reused for many products, so Setup falls back to the authored
 * picture and background, which are taken once before the first change. The stored product is the
 * state the rest works from: Buy and the success handler do nothing while it is null, which is how
 * Clear silences a row. The signal connection is not tied to the product; it lasts from Awake to
 * OnDestroy.
 */
#include "ui/shop/ShopWidget.h"

#include <string>

#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "ui/shop/FlyAwayEffect.h"
#include "ui/shop/SameProduct.h"
#include "ui/shop/ShopDiscount.h"
#include "ui/shop/ShopPacks.h"

namespace {

// LocalizedPrice of a virtual-currency product is its price as decimal text.
unsigned PriceOf(const std::string& text) {
  try {
    // "120" gives 120. Text that does not start with a number, or an empty one, makes stoul throw
    // and counts as 0.
    return static_cast<unsigned>(std::stoul(text));
  } catch (const std::exception&) {
    return 0;
  }
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ShopWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("label", label);
  f.Ref("cost", cost);
  f.Ref("discount", discount);
  f.Ref("description", description);
  f.Ref("amount", amount);
  f.Ref("itemImage", itemImage);
  f.Ref("priceIcon", priceIcon);
  f.Asset("coinSprite", coinSprite);
  f.Asset("gemSprite", gemSprite);
  f.Ref("discountTag", discountTag);
  f.Ref("bestValueTag", bestValueTag);
  f.Ref("amountBadge", amountBadge);
  f.Ref("particle", particle);
  f.Ref("background", background);
  f.Asset("bestValueSprite", bestValueSprite);
}

void ShopWidget::Inject(engine::Container& container) {
  signalBus_ = &container.Resolve<ISignalBus>();
  shop_ = &container.Resolve<IShopController>();
  assets_ = &container.Resolve<IAssetProvider>();
}

void ShopWidget::Awake() {
  KeepAuthoredLook();
  if (signalBus_) effect_ = signalBus_->Connect(this, &ShopWidget::OnPlayPurchaseSuccessEffect);
}

// A row made under a hidden list wakes only when the list shows, after its
// first Setup: the authored pictures are taken before anything changes them.
void ShopWidget::KeepAuthoredLook() {
  // Setup comes here on each reuse, when the image may already carry a product's picture; taking
  // it again would make that picture the default.
  if (lookKept_) return;
  lookKept_ = true;
  if (itemImage) defaultPicture_ = itemImage->sprite;
  if (!background) background = Object().GetComponent<engine::Image>();
  if (background) defaultBackground_ = background->sprite;
}

void ShopWidget::OnDestroy() { effect_.Disconnect(); }

void ShopWidget::Setup(const ShopProduct& shown, engine::SceneObject* effects, std::optional<float> flyToX) {
  KeepAuthoredLook();
  product = shown;
  effects_ = effects;
  flyToX_ = flyToX;
  Object().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (label) label->SetText(product.Title);
  if (description) description->SetText(product.Description);
  if (cost) cost->SetText(product.LocalizedPrice);
  ShowPicture();
  ShowPriceIcon();
  ShowDiscount();
  ShowAmount();
  // Setup takes the ribbon off, so a caller marking the best buy must do it after Setup, when the
  // discount tag is settled too.
  SetBestValue(false);
}

void ShopWidget::ShowPicture() {
  if (!itemImage) return;
  // The default goes in first, so each early return below leaves it in place of the former
  // product's picture. No load is started here: a picture that arrives later shows at the next
  // Setup.
  itemImage->sprite = defaultPicture_;
  const std::string& key = product.SpriteAddress;
  if (key.empty() || !assets_ || !assets_->IsLoaded(key)) return;
  if (auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(assets_->GetAsset(key))) itemImage->sprite = sprite;
}

void ShopWidget::ShowPriceIcon() {
  if (!priceIcon) return;
  if (product.CurrencyType == "AC") {
    priceIcon->sprite = coinSprite;
    // Switched on again because an earlier "RR" product may have hidden the icon on this row.
    priceIcon->Object().SetActive(true);
  } else if (product.CurrencyType == "GM") {
    priceIcon->sprite = gemSprite;
    priceIcon->Object().SetActive(true);
  } else if (product.CurrencyType == "RR") {
    priceIcon->Object().SetActive(false);
  }
}

void ShopWidget::ShowDiscount() {
  // Hidden before the percent is known, so a product without a discount does not keep the last
  // one's tag.
  Show(discountTag, false);
  const auto percent = ShopDiscount::Percent(product);
  if (!percent) return;
  if (discount) discount->SetText(std::to_string(*percent) + "%");
  Show(discountTag, true);
}

bool ShopWidget::DiscountShown() const { return discountTag && discountTag->ActiveSelf(); }

void ShopWidget::ShowAmount() {
  const auto contents = ShopPacks::PackContents(product);
  Show(amountBadge, contents.has_value());
  if (contents && amount) amount->SetArgs({std::to_string(contents->amount)});
}

// A discount says more than the ribbon; the two never share the corner.
void ShopWidget::SetBestValue(bool best) {
  const bool shown = best && !DiscountShown();
  Show(bestValueTag, shown);
  // Both outcomes are written, so a call with false undoes an earlier true. Without a best-buy
  // sprite the background is left alone.
  if (background && bestValueSprite) background->sprite = shown ? bestValueSprite : defaultBackground_;
}

void ShopWidget::Clear() {
  product = ShopProduct::NULL_PRODUCT();
  effects_ = nullptr;
  flyToX_.reset();
  GetEngine().Tweens().Kill(&Object());
  if (particle) particle->Stop(true);
}

void ShopWidget::Buy() {
  if (product.IsNull() || !shop_) return;
  if (product.IsIap) {
    shop_->Purchase(product);
    return;
  }
  // The pop-up's action may run after this row was cleared or given another product, so it holds
  // its own copy of the product and does not touch the row.
  IShopController* shop = shop_;
  auto purchase = [shop, bought = product](const CatalogItem&) { shop->Purchase(bought); };
  signalBus_->Fire(UISignals::ShowShopItemInfoPopUp(product.CatalogItem, purchase,
                                                    priceIcon ? priceIcon->sprite : engine::SpriteRef{},
                                                    PriceOf(product.LocalizedPrice)));
}

void ShopWidget::OnPlayPurchaseSuccessEffect(const UISignals::PlayPurchaseSuccessEffect& signal) {
  if (product.IsNull() || !Object().ActiveInHierarchy() || !SameProduct(signal.Product, product)) return;
  PlayEffect();
}

void ShopWidget::PlayEffect() {
  if (!itemImage) return;
  // The copy lies on this layer, outside the row, and the row's own picture stays where it is.
  engine::SceneObject* layer = effects_ ? effects_ : Object().Parent();
  if (!layer || layer->IsDestroyed()) return;
  engine::Image& copy = FlyAwayEffect::CopyPicture(*itemImage, *layer);
  if (particle) particle->Play();
  // The sound comes after the delay, when the row may be gone, so the action holds the bus and not
  // the row.
  ISignalBus* bus = signalBus_;
  auto rewardSound = [bus] { bus->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::RECEIVE_REWARD)); };
  FlyAwayEffect::Play(copy, EffectDelaySeconds, rewardSound, flyToX_);
}
