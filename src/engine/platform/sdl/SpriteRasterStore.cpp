#include "engine/platform/sdl/SpriteRasterStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Sprite.h"

namespace engine {

void SpriteRasterStore::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SpriteRasterStore::Surface SpriteRasterStore::Rasterise(const Sprite& sprite, const Key& key) {
  const bool svg = sprite.GetFormat() == Sprite::Format::Svg;
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.Data().data(), static_cast<int>(sprite.Data().size()));
  if (!rw) return nullptr;
  Surface surface(svg ? IMG_LoadSizedSVG_RW(rw, std::get<1>(key), std::get<2>(key)) : IMG_LoadPNG_RW(rw));
  SDL_RWclose(rw);
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  return Surface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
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
