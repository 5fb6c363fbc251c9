/*
 * Advances engine time one frame per RunFrame call, running posted work first and then the
 * registered callbacks phase by phase. A mutex guards the posted queue but not the callback list,
 * so Add and Remove belong on the thread that runs the frames.
 */
#include "engine/frame/FrameLoop.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace engine {

FrameLoop::CallbackId FrameLoop::Add(FramePhase phase, Callback callback) {
  const CallbackId id = nextId_++;
  entries_.push_back(std::make_shared<Entry>(Entry{id, phase, std::move(callback)}));
  return id;
}

void FrameLoop::Remove(CallbackId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return;
  (*it)->removed = true;
  entries_.erase(it);
}

void FrameLoop::Post(Callback callback, std::string origin) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(Posted{std::move(callback), std::move(origin)});
}

void FrameLoop::RunPosted() {
  std::vector<Posted> ready;
  {
    std::lock_guard lock(postedMutex_);
    // Swapped out so the callbacks run unlocked: one that posts again does not deadlock, and its
    // work waits for the next RunPosted.
    ready.swap(posted_);
  }
  for (auto& posted : ready) {
    try {
      posted.callback();
    } catch (const std::exception& error) {
      Log::Error(posted.origin + " threw and was skipped: " + error.what());
    } catch (...) {
      Log::Error(posted.origin + " threw and was skipped (not a std::exception)");
    }
  }
}

void FrameLoop::RunFrame() {
  ++frameCount_;
  inFrame_ = true;
  RunPosted();
  // Copies shared pointers, so Add and Remove inside a callback cannot disturb the loop, while the
  // removed flag still shows through. Posted work ran before this, so callbacks it added run this
  // frame.
  const auto snapshot = entries_;
  for (FramePhase phase : {FramePhase::Input, FramePhase::Update, FramePhase::Routines, FramePhase::LateUpdate,
                           FramePhase::Render, FramePhase::EndOfFrame}) {
    for (const auto& entry : snapshot) {
      if (entry->phase == phase && !entry->removed) entry->callback();
    }
  }
  inFrame_ = false;
}

}  // namespace engine
