#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UiTraversal.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

const Color DefaultClearColor{0.07f, 0.125f, 0.227f, 1.0f};

struct Quad {
  Vector2 center;
  Vector2 size;
  float rotation;
  bool mirrored;
};

Quad QuadOf(const Affine2& m, const Rect& local) {
  const Vector2 axisX = m.ApplyVector({local.width, 0});
  const Vector2 axisY = m.ApplyVector({0, local.height});
  return {m.Apply(local.Center()), {axisX.Length(), axisY.Length()}, m.RotationDegrees(), m.Determinant() < 0};
}

}  // namespace

Camera* Renderer::MainCamera() const {
  for (auto* object : scene_.AllObjects(false)) {
    if (auto* camera = object->GetComponent<Camera>(); camera && camera->Enabled()) return camera;
  }
  return nullptr;
}

const DrawList& Renderer::Build() {
  current_.clear();
  BuildWorld();
  BuildUi();
  return current_;
}

void Renderer::BuildWorld() {
  clearColor_ = DefaultClearColor;
  Camera* camera = MainCamera();
  if (!camera) return;
  clearColor_ = camera->backgroundColor;
  struct Entry {
    const SpriteRenderer* renderer;
    int order;
    int sorting;
    size_t hierarchy;
  };
  std::vector<Entry> entries;
  const auto objects = scene_.AllObjects(false);
  for (size_t i = 0; i < objects.size(); ++i) {
    for (const auto& component : objects[i]->Components()) {
      auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get());
      if (!renderer || !renderer->Enabled() || !renderer->sprite) continue;
      entries.push_back({renderer, renderer->Material().EffectiveDrawingOrder(), renderer->sortingOrder, i});
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.sorting != b.sorting) return a.sorting < b.sorting;
    return a.hierarchy < b.hierarchy;
  });
  const float ppu = camera->PixelsPerUnit();
  const Vector3 eye = camera->Object().Position();
  const Vector2 half = scene_.ScreenSize() * 0.5f;
  for (const auto& entry : entries) {
    const SpriteRenderer& r = *entry.renderer;
    const Color color = r.color * r.Material().tint;
    if (color.a <= 0.0f) continue;
    const Vector2 size = r.DrawSize();
    const Affine2 toScreen{ppu, 0, 0, ppu, half.x - eye.x * ppu, half.y - eye.y * ppu};
    const Quad quad = QuadOf(toScreen * r.Object().LocalToWorld(), {-size.x / 2, -size.y / 2, size.x, size.y});
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.sprite = r.sprite;
    command.center = quad.center;
    command.size = quad.size;
    command.rotation = quad.rotation;
    command.flipX = quad.mirrored != r.flipX;
    command.color = color;
    command.source = &r;
    current_.push_back(std::move(command));
  }
}

void Renderer::BuildUi() {
  VisitUi(scene_, [this](const UiNode& node) {
    const SceneObject& object = *node.object;
    if (!object.Rect()) return;
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->Enabled()) continue;
      const Color tinted = graphic->color * graphic->stateTint;
      const float alpha = tinted.a * node.alpha;
      if (alpha <= 0.0f) continue;
      Rect local = object.Rect()->GetRect();
      DrawCommand command;
      command.color = tinted.WithAlpha(alpha);
      command.clipped = node.clipped;
      command.clip = node.clip;
      command.source = graphic;
      if (auto* image = dynamic_cast<const Image*>(graphic)) {
        if (image->sprite) {
          command.kind = DrawCommand::Kind::Sprite;
          command.sprite = image->sprite;
          if (image->preserveAspect && image->sprite->PixelHeight() > 0 && local.height > 0) {
            const float aspect = image->sprite->PixelSize().x / image->sprite->PixelSize().y;
            const Vector2 center = local.Center();
            float w = local.width, h = local.height;
            if (w / h > aspect) w = h * aspect; else h = w / aspect;
            local = {center.x - w / 2, center.y - h / 2, w, h};
          }
        } else {
          command.kind = DrawCommand::Kind::Rect;
        }
      } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
        if (text->text.empty()) continue;
        command.kind = DrawCommand::Kind::Text;
        command.text = text->text;
        command.bold = text->bold;
        command.wrap = text->wrap;
        command.alignment = text->alignment;
        command.fontSize = text->fontSize * object.LocalToWorld().ApplyVector({0, 1}).Length();
      } else {
        continue;
      }
      const Quad quad = QuadOf(object.LocalToWorld(), local);
      if (quad.size.x <= 0.0f || quad.size.y <= 0.0f) continue;
      command.center = quad.center;
      command.size = quad.size;
      command.rotation = quad.rotation;
      command.flipX = quad.mirrored;
      current_.push_back(std::move(command));
    }
  });
}

void Renderer::Render(IRenderBackend& backend) {
  Build();
  const bool changed = invalidated_ || current_ != previous_ || screenshot_;
  if (!changed) {
    ++skippedFrames_;
    return;
  }
  backend.Draw(current_, clearColor_);
  if (screenshot_) {
    screenshotSucceeded_ = backend.SaveScreenshot(*screenshot_);
    screenshot_.reset();
  }
  backend.Present();
  ++drawnFrames_;
  invalidated_ = false;
  previous_ = current_;
}

}  // namespace engine
