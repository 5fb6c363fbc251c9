/*
 * Turns the scene into draw commands and passes them on only when something differs from the last
 * drawn frame. Build writes the world, then the UI, into the slots of current_, which NextCommand
 * hands out by counting used_ up. Render compares the result with previous_, lets PrepareAhead
 * look at it, draws, presents and keeps a copy. The work lists hold plain pointers to components
 * and indices into current_, so they are good only for the build that filled them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UiTraversal.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The clear colour when no active camera is found; equal to a camera's default backgroundColor.
const Color DefaultClearColor{0.07f, 0.125f, 0.227f, 1.0f};

// Well within the frames a backend keeps a raster nobody asks for.
constexpr int PrepareAgainAfter = 100;

// A turned rectangle. Its size is never negative, so mirroring has to be carried separately.
struct Quad {
  Vector2 center;
  Vector2 size;
  float rotation;
  bool mirrored;
};

// Measures the rectangle's two edges after the transform: a 3 x 4 rectangle scaled by 2 gives 6 x
// 8. Scaled by -1 in x it stays 3 wide, and the negative determinant reports the mirroring.
Quad QuadOf(const Affine2& m, const Rect& local) {
  const Vector2 axisX = m.ApplyVector({local.width, 0});
  const Vector2 axisY = m.ApplyVector({0, local.height});
  return {m.Apply(local.Center()), {axisX.Length(), axisY.Length()}, m.RotationDegrees(), m.Determinant() < 0};
}

}  // namespace

Camera* Renderer::MainCamera() const {
  // Searches the scene afresh instead of returning camera_, which is only as recent as the last
  // build.
  for (auto* object : scene_.AllObjects(false)) {
    if (auto* camera = object->GetComponent<Camera>(); camera && camera->Enabled()) return camera;
  }
  return nullptr;
}

const DrawList& Renderer::Build() {
  used_ = 0;
  BuildWorld();
  BuildUi();
  // Drops slots left from a longer frame: after 50 commands, a build that writes 48 cuts the last
  // two. Without this they would be drawn again.
  current_.resize(used_);
  return current_;
}

// Callers make their visibility checks first, because a slot once taken is part of the frame. The
// reference holds only until the next call, which may grow the list and move it.
DrawCommand& Renderer::NextCommand() {
  if (used_ == current_.size()) {
    ++used_;
    return current_.emplace_back();
  }
  DrawCommand& command = current_[used_++];
  // Keep the text's buffer: labels are written into the same slots each frame.
  std::string text = std::move(command.text);
  text.clear();
  command = DrawCommand{};
  command.text = std::move(text);
  return command;
}

// Active, live objects depth first, as Scene::AllObjects(false) lists them,
// without building that list.
void Renderer::CollectWorld(const SceneObject& object) {
  // Returning before the recursion hides the whole subtree of an inactive object.
  if (object.IsDestroyed() || !object.ActiveSelf()) return;
  for (const auto& component : object.Components()) {
    if (auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get())) {
      if (renderer->Enabled() && renderer->sprite) {
        // The number of entries so far serves as the place in the hierarchy: 0 for the first, 1
        // for the next, particles included.
        world_.push_back(
            {renderer, nullptr, renderer->Material().EffectiveDrawingOrder(), renderer->sortingOrder, world_.size()});
      }
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
      // Particles on a UI object are drawn with its canvas.
      if (particles->Enabled() && !object.Rect() && !particles->Particles().empty()) {
        world_.push_back(
            {nullptr, particles, SpriteMaterial::DefaultDrawingOrder, particles->sortingOrder, world_.size()});
      }
    } else if (!camera_) {
      if (auto* camera = dynamic_cast<Camera*>(component.get()); camera && camera->Enabled()) camera_ = camera;
    }
  }
  for (const auto* child : object.Children()) CollectWorld(*child);
}

void Renderer::BuildWorld() {
  clearColor_ = DefaultClearColor;
  world_.clear();
  withLater_.clear();
  camera_ = nullptr;
  for (const auto* root : scene_.Roots()) CollectWorld(*root);
  // Without a camera the world adds no commands; the UI is still built.
  if (!camera_) return;
  const Camera& camera = *camera_;
  clearColor_ = camera.backgroundColor;
  // The position in the hierarchy breaks every tie, so a plain sort is stable.
  std::sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
    // Lower values are drawn first and end up beneath; sortingOrder decides only between equal
    // drawing orders.
    if (a.order != b.order) return a.order < b.order;
    if (a.sorting != b.sorting) return a.sorting < b.sorting;
    return a.hierarchy < b.hierarchy;
  });
  const float ppu = camera.PixelsPerUnit();
  const Vector3 eye = camera.Object().Position();
  const Vector2 half = scene_.ScreenSize() * 0.5f;
  // Does the same as Camera::WorldToScreen, as a matrix, so the two must agree. At 192 pixels per
  // unit, half width 540 and eye.x 1, the shift is 348, and world x 1 lands on 192 + 348 = 540.
  const Affine2 toScreen{ppu, 0, 0, ppu, half.x - eye.x * ppu, half.y - eye.y * ppu};
  for (const auto& entry : world_) {
    if (entry.particles) {
      DrawParticles(*entry.particles, toScreen * entry.particles->Object().LocalToWorld(), 1.0f, false, {});
      continue;
    }
    const SpriteRenderer& r = *entry.renderer;
    const Color color = r.color * r.Material().tint;
    if (color.a <= 0.0f) continue;
    const Vector2 size = r.DrawSize();
    const Quad quad = QuadOf(toScreen * r.Object().LocalToWorld(), {-size.x / 2, -size.y / 2, size.x, size.y});
    DrawCommand& command = NextCommand();
    command.kind = DrawCommand::Kind::Sprite;
    command.sprite = r.sprite;
    command.center = quad.center;
    command.size = quad.size;
    command.rotation = quad.rotation;
    // A mirrored transform and flipX cancel each other out.
    command.flipX = quad.mirrored != r.flipX;
    command.color = color;
    command.source = &r;
    // Indices are added in rising order, which PrepareAhead relies on to match them in one pass.
    if (!r.LaterSprites().empty()) withLater_.emplace_back(used_ - 1, &r);
  }
}

void Renderer::PrepareAhead(IRenderBackend& backend) {
  // After clearing, each source counts as new, so even resting sprites have their later sprites
  // prepared again. A different backend has been told nothing yet, so it starts afresh too.
  if (preparedFor_ != &backend || drawnFrames_ % PrepareAgainAfter == 0) {
    seen_.clear();
    preparedFor_ = &backend;
  }
  auto later = withLater_.begin();
  for (std::size_t i = 0; i < current_.size(); ++i) {
    const DrawCommand& c = current_[i];
    const SpriteRenderer* renderer = nullptr;
    // This must come before the skips below: if an index were passed without advancing, later
    // would stay behind and no further entry would match.
    if (later != withLater_.end() && later->first == i) renderer = (later++)->second;
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || !c.source) continue;
    const Seen now{c.center, c.size, c.rotation, c.sprite.get(), drawnFrames_};
    // The source is only a key here and is not dereferenced, since an entry can outlast its
    // component.
    auto [it, added] = seen_.try_emplace(c.source, now);
    Seen& seen = it->second;
    // A source with several commands (a particle system) has no one course.
    if (!added && seen.frame == drawnFrames_) seen.shared = true;
    if (seen.shared) continue;
    // A copy, because seen refers into the map and is overwritten below.
    const Seen before = seen;
    if (!added && before.center == now.center && before.size == now.size && before.rotation == now.rotation &&
        before.sprite == now.sprite) {
      seen.frame = drawnFrames_;
      continue;
    }
    seen = now;
    // Only the same sprite going on the same way is followed: a jump (or a
    // source made anew where an old one was) is no course to go by.
    DrawCommand next = c;
    // A centre that went from x 100 to 110 is expected at 120; size and rotation go on likewise.
    next.center = c.center + (c.center - before.center);
    next.size = c.size + (c.size - before.size);
    next.rotation = c.rotation + (c.rotation - before.rotation);
    const Vector2 growth = c.size - before.size;
    // A change of more than half the present size counts as a jump: from 40 to 100 wide is 60,
    // over the limit of 50.
    const bool follows = !added && before.sprite == now.sprite && std::abs(growth.x) <= c.size.x * 0.5f &&
                         std::abs(growth.y) <= c.size.y * 0.5f;
    if (follows) backend.Prepare(next);
    if (!renderer) continue;
    // Later sprites are prepared at the present place even when there is no course to follow.
    DrawCommand here = c;
    for (const auto& sprite : renderer->LaterSprites()) {
      here.sprite = sprite;
      backend.Prepare(here);
      if (follows) {
        next.sprite = sprite;
        backend.Prepare(next);
      }
    }
  }
}

void Renderer::BuildUi() {
  // No camera matrix is applied, as UI world positions are already screen pixels. The node brings
  // the opacity and clipping that hold at its place in the tree.
  VisitUi(scene_, [this](const UiNode& node) {
    const SceneObject& object = *node.object;
    if (!object.Rect()) return;
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic) {
        if (auto* particles = dynamic_cast<const ParticleSystem*>(component.get());
            particles && particles->Enabled() && !particles->Particles().empty()) {
          DrawParticles(*particles, object.LocalToWorld(), node.alpha, node.clipped, node.clip);
        }
        continue;
      }
      if (!graphic->Enabled()) continue;
      const Color tinted = graphic->color * graphic->stateTint;
      const float alpha = tinted.a * node.alpha;
      if (alpha <= 0.0f) continue;
      Rect local = object.Rect()->GetRect();
      const Image* image = dynamic_cast<const Image*>(graphic);
      const Text* text = image ? nullptr : dynamic_cast<const Text*>(graphic);
      // Draws nothing for an empty text or for a graphic that is neither Image nor Text.
      if (!image && (!text || text->GetText().empty())) continue;
      if (image && image->sprite && image->preserveAspect && image->sprite->PixelHeight() > 0 && local.height > 0) {
        const float aspect = image->sprite->PixelSize().x / image->sprite->PixelSize().y;
        const Vector2 center = local.Center();
        float w = local.width, h = local.height;
        // Shrinks the side that is too long and keeps the centre: a 200 x 100 sprite (aspect 2) in
        // a 300 x 300 rectangle becomes 300 x 150.
        if (w / h > aspect)
          w = h * aspect;
        else
          h = w / aspect;
        local = {center.x - w / 2, center.y - h / 2, w, h};
      }
      const Quad quad = QuadOf(object.LocalToWorld(), local);
      if (quad.size.x <= 0.0f || quad.size.y <= 0.0f) continue;
      DrawCommand& command = NextCommand();
      command.color = tinted.WithAlpha(alpha);
      command.clipped = node.clipped;
      command.clip = node.clip;
      command.source = graphic;
      if (image) {
        command.kind = image->sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
        command.sprite = image->sprite;
      } else {
        command.kind = DrawCommand::Kind::Text;
        command.text = text->GetText();
        command.bold = text->bold;
        command.wrap = text->wrap;
        command.alignment = text->alignment;
        // The font follows the object's vertical scale: size 40 at scale 0.5 is drawn 20 pixels
        // high.
        command.fontSize = text->fontSize * object.LocalToWorld().ApplyVector({0, 1}).Length();
      }
      command.center = quad.center;
      command.size = quad.size;
      command.rotation = quad.rotation;
      command.flipX = quad.mirrored;
    }
  });
}

void Renderer::DrawParticles(const ParticleSystem& system, const Affine2& toScreen, float alpha, bool clipped,
                             const Rect& clip) {
  // The system's transform is the same for all its particles: its scale,
  // turn and mirroring are worked out once.
  const float scaleX = toScreen.ApplyVector({1, 0}).Length();
  const float scaleY = toScreen.ApplyVector({0, 1}).Length();
  const bool mirrored = toScreen.Determinant() < 0;
  const float turn = toScreen.RotationDegrees();
  // Height per width here, the inverse of the ratio in BuildUi, because SizeOf gives the width: a
  // 64 x 128 sprite at size 10 is 10 x 20 before scaling.
  const float aspect = system.sprite && system.sprite->PixelWidth() > 0
                           ? system.sprite->PixelSize().y / system.sprite->PixelSize().x
                           : 1.0f;
  const Color tint = system.color;
  for (const auto& particle : system.Particles()) {
    const float width = system.SizeOf(particle);
    const float opacity = system.OpacityOf(particle) * tint.a * alpha;
    if (width <= 0.0f || opacity <= 0.0f) continue;
    DrawCommand& command = NextCommand();
    command.kind = system.sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
    command.sprite = system.sprite;
    command.center = toScreen.Apply(particle.position);
    command.size = {width * scaleX, width * aspect * scaleY};
    // Mirroring reverses the sense of a turn, so the particle's own angle changes sign: 30 degrees
    // is added as -30.
    command.rotation = turn + (mirrored ? -particle.rotation : particle.rotation);
    command.flipX = mirrored;
    command.color = tint.WithAlpha(opacity);
    command.clipped = clipped;
    command.clip = clip;
    command.source = &system;
  }
}

void Renderer::Render(IRenderBackend& backend) {
  Build();
  // A pending screenshot forces a draw, since SaveScreenshot writes what the last Draw drew.
  const bool changed = invalidated_ || current_ != previous_ || screenshot_;
  if (!changed) {
    ++skippedFrames_;
    return;
  }
  if (backend.PreparesAhead()) PrepareAhead(backend);
  backend.Draw(current_, clearColor_);
  if (screenshot_) {
    screenshotSucceeded_ = backend.SaveScreenshot(*screenshot_);
    // The request is dropped whether or not saving worked, so each one gets a single try.
    screenshot_.reset();
  }
  backend.Present();
  // Counted only after PrepareAhead has used the old value to mark what it saw in this frame.
  ++drawnFrames_;
  invalidated_ = false;
  // Copied rather than moved, so that current_ keeps its slots for the next build and Current()
  // still shows this frame.
  previous_ = current_;
}

}  // namespace engine
