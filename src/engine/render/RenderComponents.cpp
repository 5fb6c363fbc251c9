/*
 * Loads the render components' fields, keeps the text a label shows up to date, and maps between
 * screen pixels and world units. Changing a text's term, arguments or source of translations only
 * marks the formatted string stale; GetText makes it anew when next asked, and also when the
 * translations report a new revision, so labels need no call for that. The camera's two mappings
 * share PixelsPerUnit and undo each other in x and y.
 */
#include "engine/assets/FieldReader.h"
#include "engine/device/ILocalization.h"
#include "engine/di/Container.h"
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

const std::string& Text::GetText() const {
  if (term_.empty()) return text_;
  // Without translations the revision counts as 0 and the term itself is formatted with the
  // arguments.
  const std::uint64_t revision = localization_ ? localization_->Revision() : 0;
  if (stale_ || revision != revision_) {
    text_ = ILocalization::Format(localization_ ? localization_->Translate(term_) : term_, args_);
    revision_ = revision;
    stale_ = false;
  }
  return text_;
}

void Text::SetText(std::string text) {
  term_.clear();
  args_.clear();
  text_ = std::move(text);
}

void Text::SetTerm(std::string term, std::vector<std::string> args) {
  if (term == term_ && args == args_) return;
  term_ = std::move(term);
  args_ = std::move(args);
  stale_ = true;
  // An empty key is no term: what shows is the empty string.
  if (term_.empty()) text_.clear();
}

// Setting the same arguments again keeps the formatted string and costs only the comparison.
void Text::SetArgs(std::vector<std::string> args) {
  if (args == args_) return;
  args_ = std::move(args);
  stale_ = true;
}

void Text::SetLocalization(const ILocalization* localization) {
  if (localization == localization_) return;
  localization_ = localization;
  stale_ = true;
}

void Text::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  if (f.Has("text") && f.Has("term")) f.Error("term", "a text has either \"text\" or \"term\", not both");
  std::string literal;
  if (f.Read("text", literal)) SetText(std::move(literal));
  std::string term;
  // The term is read before the arguments, which are accepted only if term_ is set by then.
  if (f.Read("term", term)) SetTerm(std::move(term), args_);
  if (const nlohmann::json* field = f.Raw("args")) {
    std::vector<std::string> args;
    bool valid = field->is_array();
    for (size_t i = 0; valid && i < field->size(); ++i) {
      const auto& arg = (*field)[i];
      if (arg.is_string()) {
        args.push_back(arg.get<std::string>());
      } else if (arg.is_number()) {
        // A number is passed on as its JSON text: 5 becomes "5", 2.5 becomes "2.5". Any other
        // kind, such as true or null, rejects the whole list.
        args.push_back(arg.dump());
      } else {
        valid = false;
      }
    }
    if (!valid) {
      f.Error("args", "expected a list of strings or numbers");
    } else if (term_.empty()) {
      f.Error("args", "arguments belong to a \"term\"");
    } else {
      SetArgs(std::move(args));
    }
  }
  f.Read("fontSize", fontSize);
  f.Read("bold", bold);
  f.Read("wrap", wrap);
  f.ReadEnum("alignment", alignment, TextAlignmentNames);
}

void Text::Inject(Container& container) {
  // Only a plain pointer is kept, so the bound object must outlive this text.
  if (container.IsBound<ILocalization>()) SetLocalization(&container.Resolve<ILocalization>());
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
  // One non-zero component is enough for size to replace the sprite's own: {2, 0} is returned as
  // it is.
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
  // On a screen 1920 pixels high a size of 5 gives 1920 / 10 = 192. A size of zero or less gives 1
  // instead of dividing by it.
  return orthographicSize > 0.0f ? height / (2.0f * orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
  const Vector2 half = GetScene().ScreenSize() * 0.5f;
  const float ppu = PixelsPerUnit();
  const Vector3 eye = Object().Position();
  // Only the camera's position counts, not its turn or scale. At 192 pixels per unit on a 1080 x
  // 1920 screen, with the camera at the origin, pixel (1080, 1920) gives (540 / 192, 960 / 192) =
  // (2.8125, 5).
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
