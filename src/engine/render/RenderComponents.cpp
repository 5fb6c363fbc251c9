#include "engine/assets/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {

void Graphic::OnAttached() { Object().EnsureRect(); }

void Graphic::ReadFields(FieldReader& f) {
  f.Read("color", color);
  f.Read("raycastTarget", raycastTarget);
}

void Image::SetNativeSize() {
  if (sprite && Object().Rect()) Object().Rect()->SetSize(sprite->PixelSize());
}

void Image::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  f.Asset("sprite", sprite);
  f.Read("preserveAspect", preserveAspect);
}

void Text::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  f.Read("text", text);
  f.Read("fontSize", fontSize);
  f.Read("bold", bold);
  f.Read("wrap", wrap);
  f.ReadEnum("alignment", alignment, TextAlignmentNames);
}

void Canvas::OnAttached() {
  Object().EnsureRect();
  Object().SetCanvasRoot(true);
}

void CanvasGroup::ReadFields(FieldReader& f) {
  f.Read("alpha", alpha);
  f.Read("interactable", interactable);
  f.Read("blocksRaycasts", blocksRaycasts);
}

Vector2 SpriteRenderer::DrawSize() const {
  if (size.x != 0.0f || size.y != 0.0f) return size;
  return sprite ? sprite->WorldSize() : Vector2{};
}

void SpriteRenderer::ReadFields(FieldReader& f) {
  f.Asset("sprite", sprite);
  f.Read("color", color);
  f.Read("sortingOrder", sortingOrder);
  f.Read("size", size);
  f.Read("flipX", flipX);
  f.Read("drawingOrder", material_.drawingOrder);
}

float Camera::PixelsPerUnit() const {
  const float height = GetScene().ScreenSize().y;
  return orthographicSize > 0.0f ? height / (2.0f * orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
  const Vector2 half = GetScene().ScreenSize() * 0.5f;
  const float ppu = PixelsPerUnit();
  const Vector3 eye = Object().Position();
  return {eye.x + (screen.x - half.x) / ppu, eye.y + (screen.y - half.y) / ppu, 0.0f};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
  const Vector2 half = GetScene().ScreenSize() * 0.5f;
  const float ppu = PixelsPerUnit();
  const Vector3 eye = Object().Position();
  return {half.x + (world.x - eye.x) * ppu, half.y + (world.y - eye.y) * ppu};
}

void Camera::ReadFields(FieldReader& f) {
  f.Read("orthographicSize", orthographicSize);
  f.Read("backgroundColor", backgroundColor);
}

}  // namespace engine
