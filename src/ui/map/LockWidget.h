// LockWidget: the padlock on a level widget of the map. Unlock plays its
// break-away when a level has just been opened, as one timed sequence eased
// as a whole with exponential ease-in (so it gathers slowly and ends in a
// rush):
//
//   the unlock effect shows; the locked image swells to 2.5 in 0.5 s (bounce
//   ease-out); the unlocked image takes its place at 2.5 (and the effect's
//   particles burst out with it); a 1 s hold; the
//   lock drops to anchored y -2000 in 2 s while the unlocked image fades out
//   in 1.5 s; the completion runs; the lock hides.
//
// While it drops, the lock is carried in front of the whole scrolling list
// it lies in (keeping its place on screen), so the module below, drawn
// after its own, does not cut it off; the completion may so run after the
// level widget that held the lock is gone.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
}

class LockWidget final : public engine::Component {
 public:
  static constexpr float UnlockScale = 2.5f;
  static constexpr double GrowSeconds = 0.5;
  static constexpr double HoldSeconds = 1.0;
  static constexpr double DropSeconds = 2.0;
  static constexpr double FadeSeconds = 1.5;
  static constexpr float DropTo = -2000.0f;
  static constexpr int OpenBurst = 24;  // particles the effect throws out as the lock opens

  // Authored.
  engine::Image* lockedImage = nullptr;
  engine::Image* unlockdImage = nullptr;
  engine::SceneObject* unlockEffect = nullptr;

  // The locked look, with no break-away running.
  void ShowLocked(bool shown);
  void Unlock(std::function<void()> completion);
  bool IsUnlocking() const { return unlocking_ && unlocking_->IsPlaying(); }
  // The whole sequence, in seconds of engine time.
  static double UnlockSeconds() { return GrowSeconds + HoldSeconds + DropSeconds; }

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void OnDestroy() override;

 private:
  // Moves the lock in front of the list it scrolls with, keeping its place
  // on screen; how far its anchored position moved by that.
  float CarryToFront();

  engine::SequenceRef unlocking_;
};
