// SpriteRasterStore: sprite pixels made off the main thread, ahead of the
// frame that draws them. The render backend asks for a raster -- a sprite
// at one whole-pixel size, exactly as it would make it itself -- and every
// request hands one job to a background queue (the asset loader's thread);
// a job makes the most urgent raster still waiting: those a frame needs now
// before those merely expected. When the backend takes a raster it gets it
// at once if made, waits if it is being made, and makes it itself if no job
// has started it, so a frame never draws anything but the exact raster it
// asked for and what is drawn never depends on the other thread's timing.
// Rasters nobody asked for again in a while are dropped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/scene/SceneForward.h"

struct SDL_Surface;

namespace engine {

class SpriteRasterStore final : public std::enable_shared_from_this<SpriteRasterStore> {
 public:
  // A sprite at a pixel size: its id, width and height (0 x 0 for a PNG,
  // which has only its own size).
  using Key = std::tuple<std::uint64_t, int, int>;
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
  using BackgroundQueue = std::function<void(std::function<void()>)>;
  enum class Urgency { Now, Ahead };

  // The raster of the sprite at the key's size in ARGB8888, the format the
  // backend's textures are kept in; null when the sprite cannot be drawn.
  // Safe on any thread.
  static Surface Rasterise(const Sprite& sprite, const Key& key);

  // Without a queue every raster is made by the thread that takes it.
  void SetBackgroundQueue(BackgroundQueue queue);
  bool HasBackgroundQueue() const;

  // Main thread. Asks for the raster unless it is already here or on its
  // way (a raster asked for Ahead that is then needed Now moves up); marks
  // it wanted in `frame` either way.
  void Request(const SpriteRef& sprite, const Key& key, Urgency urgency, int frame);
  bool Has(const Key& key) const;
  // Main thread: makes the rasters of these keys that no job has started,
  // the last first (jobs take them from the front), so that the two threads
  // share a frame's new rasters.
  void MakeWaiting(const std::vector<Key>& keys);
  // Main thread: the finished raster, which leaves the store (made here or
  // waited for if need be); nullptr for a key never requested, or a
  // sprite that cannot be drawn.
  Surface Take(const Key& key);
  // Main thread: drops rasters last wanted before `oldestFrame`.
  void DropUnwantedSince(int oldestFrame);

  // Rasters made by Take and MakeWaiting (the main thread) and by jobs.
  long MadeHere() const;
  long MadeInBackground() const;

 private:
  enum class State { Waiting, Making, Made };
  struct Entry {
    State state = State::Waiting;
    SpriteRef sprite;  // until made
    Surface surface;
    int wanted = 0;  // the last frame it was asked for
  };

  // Background job: makes the first waiting raster of the Now queue, else of
  // the Ahead queue.
  void MakeNext();
  // Makes the raster of a waiting entry, unlocking meanwhile.
  void Make(std::unique_lock<std::mutex>& lock, const Key& key, Entry& entry, long& counter);

  mutable std::mutex mutex_;
  std::condition_variable made_;
  std::map<Key, Entry> entries_;
  std::deque<Key> now_;
  std::deque<Key> ahead_;
  BackgroundQueue queue_;
  long madeHere_ = 0;
  long madeInBackground_ = 0;
};

}  // namespace engine
