/*
 * Imitates an ad service with timers checked once per frame against the loop's time. Initialize
 * sets a due time; when it passes, each configured placement gets its own ready time, and OnFrame
 * reports it ready once that is reached. Show plays a ready placement or holds one request as
 * pending, and OnFrame then drives the cover until Finish reports the result and schedules the
 * placement's next ready time.
 */
#include "ads/SimulatedAdService.h"

#include <algorithm>

namespace GenericSystems::Ads {

SimulatedAdService::SimulatedAdService(engine::FrameLoop& loop, IAdCoverPresenter& cover, SimulatedAdSettings settings)
    : loop_(loop), cover_(cover), settings_(std::move(settings)) {
  // The callback captures this, so the destructor has to remove it from the loop.
  frameCallback_ = loop_.Add(engine::FramePhase::Update, [this] { OnFrame(); });
}

SimulatedAdService::~SimulatedAdService() { loop_.Remove(frameCallback_); }

void SimulatedAdService::Initialize(const std::string& /*gameId*/, bool /*testMode*/, IAdServiceListener& listener) {
  listener_ = &listener;
  // A repeated call replaces the listener but does not restart the delay.
  if (!initialized_ && !initializeAt_) initializeAt_ = loop_.Time() + settings_.initializationDelay;
}

bool SimulatedAdService::IsReady(const std::string& placementId) const {
  auto it = ready_.find(placementId);
  return it != ready_.end() && it->second;
}

void SimulatedAdService::Show(const std::string& placementId) {
  if (!listener_) return;
  const bool known =
      std::find(settings_.placements.begin(), settings_.placements.end(), placementId) != settings_.placements.end();
  // One advert may be showing or pending at a time; a further request fails at once, with an error
  // followed by a Failed result.
  if (!initialized_ || !known || showing_ || pending_) {
    listener_->OnAdError("Placement " + placementId + " cannot be shown now");
    listener_->OnAdFinished(placementId, ShowResult::Failed);
    return;
  }
  if (!IsReady(placementId)) {
    pending_ = placementId;  // still loading: plays as soon as it is ready
    return;
  }
  Play(placementId);
}

void SimulatedAdService::Play(const std::string& placementId) {
  ready_[placementId] = false;
  showing_ = Showing{placementId, loop_.Time(), false};
  cover_.Open(placementId, [this] { Skip(); });
  listener_->OnAdStarted(placementId);
}

void SimulatedAdService::Skip() {
  if (!showing_) return;
  if (loop_.Time() - showing_->startedAt < settings_.skipAfter) return;
  // Sets a flag and leaves the ending to the next OnFrame, so the cover does not drop its skip
  // callback while that callback is still running.
  showing_->skipRequested = true;
}

void SimulatedAdService::Finish(ShowResult result) {
  // Copied because the reset destroys the original. The state is cleared before the listener is
  // told, so the listener may call Show from its callback.
  const std::string placement = showing_->placementId;
  showing_.reset();
  cover_.Close();
  readyAt_[placement] = loop_.Time() + settings_.readyDelay;
  if (listener_) listener_->OnAdFinished(placement, result);
}

void SimulatedAdService::OnFrame() {
  const double now = loop_.Time();
  if (initializeAt_ && now >= *initializeAt_) {
    initializeAt_.reset();
    initialized_ = true;
    for (const auto& placement : settings_.placements) readyAt_[placement] = now + settings_.readyDelay;
  }
  // Listener calls may start another show or drop entries; walk a copy.
  for (const auto& [placement, at] : std::map<std::string, double>(readyAt_)) {
    if (now < at) continue;
    readyAt_.erase(placement);
    ready_[placement] = true;
    if (listener_) listener_->OnAdReady(placement);
    if (pending_ == placement && !showing_) {
      pending_.reset();
      Play(placement);
    }
  }
  if (showing_) {
    // Checked before the elapsed time, so an accepted skip counts as Skipped even if the advert's
    // length has also passed by this frame.
    if (showing_->skipRequested) {
      Finish(ShowResult::Skipped);
      return;
    }
    const double length = settings_.headless ? settings_.headlessCompletion : settings_.advertLength;
    const double elapsed = now - showing_->startedAt;
    if (elapsed >= length) {
      Finish(ShowResult::Finished);
    } else {
      // With a length of 15 and skipAfter of 5, 6 seconds in passes 9 left and a usable skip;
      // headless runs do not offer it.
      cover_.Update(length - elapsed, !settings_.headless && elapsed >= settings_.skipAfter);
    }
  }
}

}  // namespace GenericSystems::Ads
