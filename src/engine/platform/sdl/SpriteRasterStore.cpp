#include "engine/platform/sdl/SpriteRasterStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

// The image stretched to exactly width x height, each pixel taken from the
// source pixel that SDL's nearest-neighbour blit would take, so that it
// looks as the stretched blit of the source did; a copy of it is then a
// plain blit of its own size. ARGB8888 both.
SpriteRasterStore::Surface Stretched(SDL_Surface* source, int width, int height) {
  SpriteRasterStore::Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!stretched || SDL_LockSurface(source) != 0) return nullptr;
  const Uint32 stepX = (static_cast<Uint32>(source->w) << 16) / static_cast<Uint32>(width);
  const Uint32 stepY = (static_cast<Uint32>(source->h) << 16) / static_cast<Uint32>(height);
  Uint32 sourceY = stepY / 2;
  for (int y = 0; y < height; ++y, sourceY += stepY) {
    const auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + (sourceY >> 16) * source->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(stretched->pixels) + y * stretched->pitch);
    Uint32 sourceX = stepX / 2;
    for (int x = 0; x < width; ++x, sourceX += stepX) to[x] = from[sourceX >> 16];
  }
  SDL_UnlockSurface(source);
  return stretched;
}

}  // namespace

void SpriteRasterStore::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SpriteRasterStore::Surface SpriteRasterStore::Rasterise(const Sprite& sprite, const Key& key) {
  const bool svg = sprite.GetFormat() == Sprite::Format::Svg;
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.Data().data(), static_cast<int>(sprite.Data().size()));
  if (!rw) return nullptr;
  const auto [id, width, height] = key;
  Surface surface(svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadPNG_RW(rw));
  SDL_RWclose(rw);
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = Surface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  // The SVG reader keeps the image's aspect, so one side may come out a
  // pixel short of the size asked for.
  if (surface && svg && (surface->w != width || surface->h != height)) {
    surface = Stretched(surface.get(), width, height);
  }
  return surface;
}

void SpriteRasterStore::SetBackgroundQueue(BackgroundQueue queue) {
  std::lock_guard lock(mutex_);
  queue_ = std::move(queue);
}

bool SpriteRasterStore::HasBackgroundQueue() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(queue_);
}

void SpriteRasterStore::Request(const SpriteRef& sprite, const Key& key, Urgency urgency, int frame) {
  BackgroundQueue queue;
  {
    std::lock_guard lock(mutex_);
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    entry.wanted = frame;
    if (!added && (entry.state != State::Waiting || urgency == Urgency::Ahead)) return;
    if (added) entry.sprite = sprite;
    (urgency == Urgency::Now ? now_ : ahead_).push_back(key);
    queue = queue_;
  }
  // A job per request, so that every raster asked for gets one; a job that
  // finds nothing left to make does nothing.
  if (queue) {
    queue([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->MakeNext();
    });
  }
}

bool SpriteRasterStore::Has(const Key& key) const {
  std::lock_guard lock(mutex_);
  return entries_.contains(key);
}

void SpriteRasterStore::Make(std::unique_lock<std::mutex>& lock, const Key& key, Entry& entry, long& counter) {
  entry.state = State::Making;
  const SpriteRef sprite = std::move(entry.sprite);
  lock.unlock();
  Surface surface = sprite ? Rasterise(*sprite, key) : nullptr;
  lock.lock();
  // Entries being made are never dropped, so `entry` is still there.
  entry.surface = std::move(surface);
  entry.state = State::Made;
  ++counter;
  made_.notify_all();
}

void SpriteRasterStore::MakeNext() {
  std::unique_lock lock(mutex_);
  while (!now_.empty()) {
    const Key key = now_.front();
    now_.pop_front();
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.state != State::Waiting) continue;
    Make(lock, key, it->second, madeInBackground_);
    return;
  }
  while (!ahead_.empty()) {
    // The newest guesses first: they are about the nearest frames.
    const Key key = ahead_.back();
    ahead_.pop_back();
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.state != State::Waiting) continue;
    Make(lock, key, it->second, madeInBackground_);
    return;
  }
}

void SpriteRasterStore::MakeWaiting(const std::vector<Key>& keys) {
  std::unique_lock lock(mutex_);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    auto it = entries_.find(*key);
    if (it != entries_.end() && it->second.state == State::Waiting) Make(lock, *key, it->second, madeHere_);
  }
}

SpriteRasterStore::Surface SpriteRasterStore::Take(const Key& key) {
  std::unique_lock lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  if (it->second.state == State::Waiting) Make(lock, key, it->second, madeHere_);
  made_.wait(lock, [&it] { return it->second.state == State::Made; });
  Surface surface = std::move(it->second.surface);
  entries_.erase(it);
  return surface;
}

void SpriteRasterStore::DropUnwantedSince(int oldestFrame) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [oldestFrame](const auto& item) {
    return item.second.state != State::Making && item.second.wanted < oldestFrame;
  });
  // Keys of dropped entries are skipped by the jobs; forget those no job needs.
  std::erase_if(now_, [this](const Key& key) { return !entries_.contains(key); });
  std::erase_if(ahead_, [this](const Key& key) { return !entries_.contains(key); });
}

long SpriteRasterStore::MadeHere() const {
  std::lock_guard lock(mutex_);
  return madeHere_;
}

long SpriteRasterStore::MadeInBackground() const {
  std::lock_guard lock(mutex_);
  return madeInBackground_;
}

}  // namespace engine
