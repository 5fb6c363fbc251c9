/*
 * Builds a full-screen advert cover out of scene objects and keeps it in step with the time left.
 * Open builds the objects if none are alive, resets the display and stores the skip callback.
 * Update then derives the bar, the countdown and the state of the skip button from the seconds
 * left, and Close hides the root and drops the callback. The root can be destroyed from outside,
 * so the methods check that it is alive before they use the stored pointers.
 */
#include "ads/AdCoverPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"

namespace GenericSystems::Ads {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;

const Color ShadeColor{0.02f, 0.03f, 0.06f, 0.97f};
const Color CardColor{0.09f, 0.14f, 0.23f, 1.0f};
const Color BadgeColor{0.98f, 0.77f, 0.26f, 1.0f};
const Color InkColor{0.06f, 0.08f, 0.13f, 1.0f};
const Color MutedColor{0.62f, 0.70f, 0.82f, 1.0f};
const Color TrackColor{0.17f, 0.23f, 0.34f, 1.0f};
const Color FillColor{0.31f, 0.76f, 0.97f, 1.0f};

// A child centred on the parent's point (anchor) at an offset, of a size.
SceneObject& Place(engine::Scene& scene, const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
  SceneObject& object = scene.CreateUIObject(name, &parent);
  object.Rect()->anchorMin = anchor;
  object.Rect()->anchorMax = anchor;
  object.Rect()->anchoredPosition = position;
  object.Rect()->sizeDelta = size;
  return object;
}

engine::Text& Label(SceneObject& object, const std::string& text, float fontSize, bool bold, Color color) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.bold = bold;
  label.color = color;
  label.alignment = TextAlignment::MiddleCenter;
  return label;
}

// Presses pass through an image unless asked otherwise; the shade and the skip button are the two
// that catch them.
engine::Image& Fill(SceneObject& object, Color color, bool catchesPresses = false) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = catchesPresses;
  return image;
}

}  // namespace

AdCoverPresenter::AdCoverPresenter(engine::Engine& engine) : engine_(engine) {}

AdCoverPresenter::~AdCoverPresenter() {
  // The scene may have destroyed the root already, and then there is nothing left to remove.
  if (Alive()) root_->Destroy();
}

bool AdCoverPresenter::IsOpen() const { return Alive() && root_->ActiveSelf(); }

void AdCoverPresenter::Build() {
  engine::Scene& scene = engine_.GetScene();
  root_ = &scene.CreateUIObject(RootName);
  root_->Rect()->Stretch();
  root_->AddComponent<engine::Canvas>();

  SceneObject& shade = scene.CreateUIObject("Shade", root_);
  shade.Rect()->Stretch();
  Fill(shade, ShadeColor, /*catchesPresses=*/true);

  const Vector2 middle{0.5f, 0.5f};
  SceneObject& card = Place(scene, "Card", *root_, middle, {0, 0}, {880, 1080});
  Fill(card, CardColor);
  const Vector2 top{0.5f, 1.0f};
  // Anchored to the card's top left corner: centred 110 across and 70 down, the badge spans 40 to
  // 180 across and 38 to 102 down.
  SceneObject& badge = Place(scene, "Badge", card, {0.0f, 1.0f}, {110, -70}, {140, 64});
  Fill(badge, BadgeColor);
  Label(Place(scene, "Text", badge, middle, {0, 0}, {140, 64}), "AD", 40, true, InkColor);
  Label(Place(scene, "Title", card, top, {0, -190}, {760, 100}), "Advertisement", 76, true, Color::White());
  placement_ = &Label(Place(scene, "Placement", card, top, {0, -275}, {760, 60}), "", 36, false, MutedColor);

  countdown_ = &Label(Place(scene, "Countdown", card, middle, {0, 40}, {600, 280}), "", 240, true, Color::White());
  caption_ = &Label(Place(scene, "Caption", card, middle, {0, -130}, {760, 60}), "", 40, false, MutedColor);

  SceneObject& track = Place(scene, "Progress", card, middle, {0, -230}, {720, 18});
  Fill(track, TrackColor);
  // Made without Place because its two anchors differ. Both start at the track's left edge and
  // sizeDelta is zero, so the width comes from anchorMax.x alone: 0.25 fills 180 of the track's
  // 720 units.
  progressFill_ = &scene.CreateUIObject("Fill", &track);
  progressFill_->Rect()->anchorMin = {0, 0};
  progressFill_->Rect()->anchorMax = {0, 1};
  progressFill_->Rect()->pivot = {0, 0.5f};
  progressFill_->Rect()->sizeDelta = {0, 0};
  Fill(*progressFill_, FillColor);

  SceneObject& skip = Place(scene, "Skip", card, {0.5f, 0.0f}, {0, 150}, {420, 120});
  Fill(skip, Color::White(), /*catchesPresses=*/true);
  skip_ = &skip.AddComponent<engine::Button>();
  skip_->disabledColor = {0.45f, 0.50f, 0.60f, 0.55f};
  // Reads onSkip_ at the time of the press, so one connection serves each later Open, and a press
  // after Close finds no callback and does nothing.
  skipClicked_ = skip_->Clicked().Connect([this] {
    if (onSkip_) onSkip_();
  });
  skipLabel_ = &Label(Place(scene, "Label", skip, middle, {0, 0}, {420, 120}), "Skip", 52, true, InkColor);
}

void AdCoverPresenter::Open(const std::string& placementId, std::function<void()> onSkip) {
  if (!Alive()) Build();
  onSkip_ = std::move(onSkip);
  // Cleared so that the length of the previous advert does not distort the progress of this one.
  length_ = 0.0;
  progress_ = 0.0f;
  placement_->SetText("Placement \"" + placementId + "\"");
  countdown_->SetText("");
  caption_->SetText("Your reward is on its way");
  progressFill_->Rect()->anchorMax.x = 0.0f;
  skip_->SetInteractable(false);
  root_->SetActive(true);
  root_->SetAsLastSibling();
}

void AdCoverPresenter::Update(double secondsLeft, bool canSkip) {
  // Before the first Open the part pointers are still null, so this return also guards the lines
  // below.
  if (!IsOpen()) return;
  // Over everything, even what was brought to the front after the advert began.
  const auto& roots = engine_.GetScene().Roots();
  if (!roots.empty() && roots.back() != root_) root_->SetAsLastSibling();
  // The total length is not passed in, so the largest time left stands for it. If the first update
  // has 30 seconds left, progress is 0; at 7.5 left it is 1 - 7.5 / 30 = 0.75. A length of 0 would
  // divide by zero and gives 0 instead.
  length_ = std::max(length_, secondsLeft);
  progress_ = length_ > 0.0 ? static_cast<float>(std::clamp(1.0 - secondsLeft / length_, 0.0, 1.0)) : 0.0f;
  progressFill_->Rect()->anchorMax.x = progress_;
  // Rounds up, so 4.2 seconds left shows 5 and the count reaches 0 only at the end. The small
  // subtraction keeps a rounding error just above 3 from showing 4, and a negative time shows 0.
  const int seconds = std::max(0, static_cast<int>(std::ceil(secondsLeft - 1e-9)));
  countdown_->SetText(std::to_string(seconds));
  caption_->SetText(seconds == 1 ? "second until your reward" : "seconds until your reward");
  if (skip_->interactable != canSkip) skip_->SetInteractable(canSkip);
  skipLabel_->color = canSkip ? InkColor : InkColor.WithAlpha(0.45f);
}

void AdCoverPresenter::Close() {
  onSkip_ = nullptr;
  if (Alive()) root_->SetActive(false);
}

}  // namespace GenericSystems::Ads
