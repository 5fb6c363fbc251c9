// Renderer: builds the frame's draw list from the scene -- world sprites
// (and world particles) through the main camera, sorted by drawing order,
// then the UI canvases in hierarchy order (a later sibling on top; UI
// particles in their object's place) -- and hands it to the backend.
// When the list equals the previous frame's, nothing is drawn or presented:
// an unchanged screen costs only the list building. The list and the work
// lists behind it keep their storage from frame to frame, so a steady screen
// builds its list without allocating. Before drawing a frame it tells the
// backend what may be drawn soon, so that the backend can make it ready
// ahead (IRenderBackend::Prepare): each moving, turning or growing sprite
// where it will be in the next frame if it goes on the same way, and the
// sprites a world renderer will be given soon (LaterSprites) where it is
// and where it goes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/IRenderBackend.h"

namespace engine {

struct Affine2;
class Camera;
class ParticleSystem;
class Scene;
class SceneObject;
class SpriteRenderer;

class Renderer final {
 public:
  explicit Renderer(Scene& scene) : scene_(scene) {}

  // The first active camera in hierarchy order, or nullptr.
  Camera* MainCamera() const;
  // Builds the list without drawing it.
  const DrawList& Build();
  // Builds, and draws and presents when the screen changed.
  void Render(IRenderBackend& backend);
  // The next Render draws even when nothing changed (window exposed).
  void Invalidate() { invalidated_ = true; }
  // The next Render also writes a PNG of the drawn frame.
  void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
  bool LastScreenshotSucceeded() const { return screenshotSucceeded_; }

  const DrawList& Current() const { return current_; }
  int DrawnFrames() const { return drawnFrames_; }
  int SkippedFrames() const { return skippedFrames_; }

 private:
  struct WorldEntry {
    const SpriteRenderer* renderer;  // one of the two
    const ParticleSystem* particles;
    int order;
    int sorting;
    std::size_t hierarchy;
  };
  void BuildWorld();
  void BuildUi();
  void CollectWorld(const SceneObject& object);
  // One sprite per living particle; toScreen maps the system's local space
  // to screen pixels.
  void DrawParticles(const ParticleSystem& system, const Affine2& toScreen, float alpha, bool clipped,
                     const Rect& clip);
  // Tells the backend what this frame's sprites may need next.
  void PrepareAhead(IRenderBackend& backend);
  // The next command of the list, reset, reusing an earlier frame's storage.
  DrawCommand& NextCommand();

  Scene& scene_;
  DrawList current_;
  std::size_t used_ = 0;  // commands of current_ written in this build
  std::vector<WorldEntry> world_;
  Camera* camera_ = nullptr;  // the main camera found while collecting the world
  // Commands of current_ drawn by renderers with later sprites, in order.
  std::vector<std::pair<std::size_t, const SpriteRenderer*>> withLater_;
  // Where each sprite command (by its source) was last seen; one that stays
  // put needs nothing prepared. Forgotten every PrepareAgainAfter drawn
  // frames, which keeps what the backend made ahead wanted.
  struct Seen {
    Vector2 center;
    Vector2 size;
    float rotation;
    const Sprite* sprite;
    int frame;            // the drawn frame it was last seen in
    bool shared = false;  // the source draws several commands a frame
  };
  std::unordered_map<const void*, Seen> seen_;
  const IRenderBackend* preparedFor_ = nullptr;
  DrawList previous_;
  Color clearColor_;
  bool invalidated_ = true;
  std::optional<std::filesystem::path> screenshot_;
  bool screenshotSucceeded_ = false;
  int drawnFrames_ = 0;
  int skippedFrames_ = 0;
};

}  // namespace engine
