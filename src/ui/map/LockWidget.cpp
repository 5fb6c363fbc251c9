/*
 * Shows the padlock and plays its break-away as a single tween sequence. ShowLocked is the reset
 * that every Unlock starts from, and it stops a sequence still running. Midway the lock is moved
 * to another parent, so the drop reads its end points from shared state that is corrected at that
 * moment.
 */
#include "ui/map/LockWidget.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace {

void SetShown(engine::Image* image, bool shown) {
  if (image) image->Object().SetActive(shown);
}

}  // namespace

void LockWidget::ReadFields(engine::FieldReader& f) {
  f.Ref("lockedImage", lockedImage);
  f.Ref("unlockdImage", unlockdImage);
  f.Ref("unlockEffect", unlockEffect);
}

void LockWidget::OnDestroy() {
  // The sequence's opening step uses this component and must not run after its destruction.
  if (unlocking_) unlocking_->Kill();
}

void LockWidget::ShowLocked(bool shown) {
  // Killed before the reset, or the running tweens would overwrite the scale and alpha set below.
  if (unlocking_) unlocking_->Kill();
  Object().SetActive(shown);
  if (lockedImage) {
    lockedImage->Object().SetLocalScale({1.0f, 1.0f, 1.0f});
    SetShown(lockedImage, true);
  }
  if (unlockdImage) {
    unlockdImage->SetAlpha(1.0f);
    SetShown(unlockdImage, false);
  }
  if (unlockEffect) unlockEffect->SetActive(false);
}

void LockWidget::Unlock(std::function<void()> completion) {
  ShowLocked(true);
  if (unlockEffect) unlockEffect->SetActive(true);
  auto& tweens = GetEngine().Tweens();
  engine::RectTransform* rect = Object().Rect();
  // The drop's ends in the lock's space at the time it starts, which the
  // carry to the front changes.
  struct Drop {
    float from = 0.0f;
    float to = DropTo;
  };
  // Shared because one step corrects the ends and a later one reads them.
  auto drop = std::make_shared<Drop>();
  if (rect) drop->from = rect->anchoredPosition.y;

  unlocking_ = tweens.NewSequence();
  if (lockedImage) {
    auto swell = tweens.Scale(lockedImage->Object(), UnlockScale, GrowSeconds);
    swell->SetEase(engine::Ease::OutBounce);
    unlocking_->Append(swell);
  } else {
    // Holds the place of the swell, so the later steps keep their times without a locked image.
    unlocking_->AppendInterval(GrowSeconds);
  }
  unlocking_->AppendCallback([this, drop] {
    SetShown(lockedImage, false);
    if (unlockdImage) {
      unlockdImage->Object().SetLocalScale({UnlockScale, UnlockScale, 1.0f});
      SetShown(unlockdImage, true);
    }
    if (unlockEffect) {
      if (auto* particles = unlockEffect->GetComponent<engine::ParticleSystem>()) particles->Emit(OpenBurst);
    }
    const float shift = CarryToFront();
    // If the carry changes y from 100 to -300, the shift is -400: the drop then runs from -300 to
    // -2400, still 2100 units long.
    drop->from += shift;
    drop->to += shift;
  });
  unlocking_->AppendInterval(HoldSeconds);
  engine::SceneObject* lock = &Object();
  // Tweens a fraction instead of the position, because the real ends are known only after the
  // carry.
  unlocking_->Append(tweens.Float(
      0.0f, 1.0f, DropSeconds,
      [lock, drop](float t) {
        if (lock->Rect()) lock->Rect()->anchoredPosition.y = drop->from + (drop->to - drop->from) * t;
      },
      lock));
  // Joined to the drop, so the fade adds nothing to the total of 0.5 + 1 + 2 = 3.5 s.
  if (unlockdImage) unlocking_->Join(tweens.Fade(*unlockdImage, 0.0f, FadeSeconds));
  unlocking_->AppendCallback([completion = std::move(completion)] {
    if (completion) completion();
  });
  unlocking_->AppendCallback([lock] {
    // Checked again here because the completion that ran just before may have destroyed the lock.
    if (!lock->IsDestroyed()) lock->SetActive(false);
  });
  unlocking_->SetEase(engine::Ease::InExpo);
}

float LockWidget::CarryToFront() {
  auto* list = Object().Parent() ? Object().Parent()->GetComponentInParent<engine::ScrollRect>() : nullptr;
  engine::SceneObject* content = list ? list->content : nullptr;
  // With no list to move to, a shift of 0 leaves the drop's ends as they were.
  if (!content || content->IsDestroyed() || !Object().IsDescendantOf(*content) || !Object().Rect()) return 0.0f;
  const float before = Object().Rect()->anchoredPosition.y;
  // Keeping the world position changes the anchored one, as the new parent has another origin; the
  // difference is what the caller needs.
  Object().SetParent(content, true);
  Object().SetAsLastSibling();
  return Object().Rect()->anchoredPosition.y - before;
}
