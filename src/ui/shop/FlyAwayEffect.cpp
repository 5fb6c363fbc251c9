/*
 * Puts a copy of a picture on another layer and animates it until it removes itself. CopyPicture
 * matches place and size across the two parents by way of world corners; Play then builds one
 * sequence that takes the delay plus 2 seconds.
 */
#include "ui/shop/FlyAwayEffect.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace FlyAwayEffect {

engine::Image& CopyPicture(const engine::Image& picture, engine::SceneObject& layer) {
  engine::Vector2 corners[4];
  picture.Object().Rect()->WorldCorners(corners);
  // Opposite corners in layer units give the size as their difference and the centre as their
  // mean: (10, 20) and (110, 80) make 100 by 60 at (60, 50).
  const engine::Vector2 lowerLeft = layer.InverseTransformPoint(corners[0]);
  const engine::Vector2 upperRight = layer.InverseTransformPoint(corners[2]);

  engine::SceneObject& copy = layer.GetScene().CreateUIObject(picture.Object().Name() + "FlyAway", &layer);
  engine::RectTransform& rect = *copy.Rect();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.SetSize(upperRight - lowerLeft);
  rect.SetLocalPivotPosition((lowerLeft + upperRight) * 0.5f);

  auto& image = copy.AddComponent<engine::Image>();
  image.sprite = picture.sprite;
  image.color = picture.color;
  image.preserveAspect = picture.preserveAspect;
  image.raycastTarget = false;
  return image;
}

engine::SequenceRef Play(engine::Image& copy, double delay, std::function<void()> atStart, std::optional<float> toX) {
  engine::SceneObject* object = &copy.Object();
  auto& tweens = copy.GetEngine().Tweens();
  auto sequence = tweens.NewSequence();
  if (delay > 0.0) sequence->AppendInterval(delay);
  if (atStart) sequence->AppendCallback(std::move(atStart));

  auto grow = tweens.Scale(*object, GrowScale, GrowSeconds);
  grow->SetEase(engine::Ease::InExpo);
  sequence->Append(grow);

  // Without a target the current x is kept, as it stands when Play is called, not when the rise
  // begins.
  const float x = toX.value_or(object->Rect()->anchoredPosition.x);
  auto rise = tweens.MoveAnchored(*object, {x, RiseToY}, RiseSeconds);
  rise->SetEase(engine::Ease::InExpo);
  auto fade = tweens.Fade(copy, 0.0f, RiseSeconds);
  fade->SetEase(engine::Ease::InExpo);
  auto shrink = tweens.Scale(*object, 1.0f, ShrinkSeconds);
  shrink->SetEase(engine::Ease::OutExpo);
  // Joined tweens start with the rise: the copy is back at its size after 0.5 s but fades on until
  // 1.5 s.
  sequence->Append(rise).Join(fade).Join(shrink);

  sequence->AppendCallback([object] {
    if (!object->IsDestroyed()) object->Destroy();
  });
  return sequence;
}

}  // namespace FlyAwayEffect
