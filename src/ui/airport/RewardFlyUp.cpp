/*
 * Builds a temporary picture with a label on the given layer and hands its whole life to one tween
 * sequence. Play returns at once; the sequence fires the sound, grows, lifts and fades the copy,
 * and finally destroys it.
 */
#include "ui/airport/RewardFlyUp.h"

#include "engine/Engine.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "signals/UISignals.h"

namespace RewardFlyUp {

engine::SequenceRef Play(engine::SceneObject& layer, const engine::SceneObject& over, engine::SpriteRef picture,
                         const std::string& quantity, ISignalBus* bus, engine::ParticleSystem* burst) {
  engine::Scene& scene = layer.GetScene();
  engine::Vector2 corners[4];
  over.Rect()->WorldCorners(corners);
  // The midpoint of two opposite corners is the control's centre, whatever its pivot. It is
  // converted to the layer's space because the copy becomes the layer's child.
  const engine::Vector2 centre = layer.InverseTransformPoint((corners[0] + corners[2]) * 0.5f);

  engine::SceneObject& copy = scene.CreateUIObject("RewardFlyUp", &layer);
  engine::RectTransform& rect = *copy.Rect();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.SetSize({PictureSize, PictureSize});
  rect.SetLocalPivotPosition(centre);
  auto& group = copy.AddComponent<engine::CanvasGroup>();
  // The copy covers the control while it grows, so it must not swallow presses meant for what lies
  // beneath.
  group.blocksRaycasts = false;

  engine::SceneObject& icon = scene.CreateUIObject("Icon", &copy);
  icon.Rect()->anchorMin = {0.0f, 0.0f};
  icon.Rect()->anchorMax = {1.0f, 1.0f};
  auto& image = icon.AddComponent<engine::Image>();
  image.sprite = std::move(picture);
  image.preserveAspect = true;
  image.raycastTarget = false;

  engine::SceneObject& label = scene.CreateUIObject("Quantity", &copy);
  label.Rect()->anchorMin = {0.0f, 0.0f};
  label.Rect()->anchorMax = {1.0f, 0.0f};
  label.Rect()->pivot = {0.5f, 1.0f};
  label.Rect()->SetSize({PictureSize * 2.0f, 64.0f});
  label.Rect()->anchoredPosition = {0.0f, 20.0f};
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 58.0f;
  text.color = {0.106f, 0.165f, 0.29f, 1.0f};  // the palette's navy, readable on the panels
  text.bold = true;
  text.wrap = false;
  text.SetText(quantity);

  if (burst) burst->Play();

  engine::SceneObject* object = &copy;
  auto& tweens = scene.GetEngine().Tweens();
  auto sequence = tweens.NewSequence();
  // The callback holds the bus pointer itself, so the bus has to outlive the delay; a null bus
  // only means no sound.
  sequence->InsertCallback(SoundDelaySeconds, [bus] {
    if (bus) bus->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::RECEIVE_REWARD));
  });
  auto grow = tweens.Scale(copy, GrowScale, GrowSeconds);
  grow->SetEase(engine::Ease::OutBack);
  sequence->Insert(0.0, grow);
  auto rise = tweens.MoveAnchored(copy, rect.anchoredPosition + engine::Vector2{0.0f, RiseBy}, RiseSeconds);
  rise->SetEase(engine::Ease::InQuad);
  auto fade = tweens.Fade(group, 0.0f, RiseSeconds);
  fade->SetEase(engine::Ease::InExpo);
  // Rise and fade start together when the growth ends, at 0.5 s, and last 1.5 s, so the callback
  // appended after them runs at 2.0 s.
  sequence->Insert(GrowSeconds, rise);
  sequence->Insert(GrowSeconds, fade);
  sequence->AppendCallback([object] {
    // The layer may have taken the copy down earlier; the check avoids destroying it twice.
    if (!object->IsDestroyed()) object->Destroy();
  });
  return sequence;
}

}  // namespace RewardFlyUp
