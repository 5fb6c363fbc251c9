/*
 * Picks one of two sprites for a toggle's image: Awake finds the image and draws the starting
 * state, ShowSprite does every swap.
 */
#include "ui/hub/ToggleSpriteSwap.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

void ToggleSpriteSwap::ReadFields(engine::FieldReader& f) {
  f.Asset("OffSprite", OffSprite);
  f.Asset("OnSprite", OnSprite);
  f.Ref("image", image);
}

void ToggleSpriteSwap::Awake() {
  auto* toggle = Object().GetComponent<engine::Toggle>();
  // An authored image wins, then the toggle's target graphic if it is an Image, then an Image on
  // this object.
  if (!image && toggle) image = dynamic_cast<engine::Image*>(toggle->targetGraphic);
  if (!image) image = Object().GetComponent<engine::Image>();
  ShowSprite(toggle && toggle->IsOn());
}

void ToggleSpriteSwap::ShowSprite(bool on) {
  if (image) image->sprite = on ? OnSprite : OffSprite;
}
