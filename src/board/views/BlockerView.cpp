/*
 * Animates the object in on Start and out on request, with tweens on its position and its first
 * sprite's alpha.
 */
#include "board/views/BlockerView.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

void BlockerView::Start() {
  // Rolls in: drops a little from above and settles with a small bounce.
  auto& object = Object();
  // Read before the shift, since the drop must end where the object was placed.
  const engine::Vector3 home = object.LocalPosition();
  object.SetLocalPosition(home + engine::Vector3{0.0f, 1.2f, 0.0f});
  GetEngine().Tweens().MoveLocal(object, home, 0.35)->SetEase(engine::Ease::OutBounce);
  if (auto* picture = object.GetComponentInChildren<engine::SpriteRenderer>(true)) {
    picture->color.a = 0.0f;
    GetEngine().Tweens().Fade(*picture, 1.0f, 0.2);
  }
}

void BlockerView::FadeOutAndDestroy() {
  if (leaving_) return;
  leaving_ = true;
  engine::SceneObject* self = &Object();
  auto gone = [self] {
    // The object may have been destroyed by other code during the fade.
    if (self->IsDestroyed()) return;
    self->SetActive(false);
    self->Destroy();
  };
  auto* picture = self->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!picture) {
    gone();
    return;
  }
  // A fade-in still running would pull the alpha back up.
  GetEngine().Tweens().Kill(picture);
  GetEngine().Tweens().Fade(*picture, 0.0f, FadeSeconds)->SetEase(engine::Ease::Linear).OnComplete(gone);
}
