// LevelRewardWidget: one account-level reward card on the account-level
// screen. Its face shows its state (LOCKED above the player's level,
// SELECTED at it, UNLOCKED below), the reward's picture, "amount x" and
// "Lvl. N"; the claim button shows while the reward is neither claimed nor
// locked, the check marks once it is claimed. A reward just claimed pops
// its check marks in (scale 2 to 1 with a bounce), bursts and sends its
// picture flying up with the reward sound.
//
// Template fields: `cardImage` (Image), `lockedFace`, `selectedFace`,
// `unlockedFace` (sprites), `icon` (Image), `amountText`, `levelText`
// (Texts), `claimButton` (Button), `checkmarks` (objects), `lockIcon`,
// `burst` (ParticleSystem), `effects` (where the fly-up goes; default: this
// object).
#pragma once

#include <functional>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"

class ISignalBus;

class LevelRewardWidget final : public engine::Component {
 public:
  enum class RewardState { LOCKED = 0, SELECTED = 1, UNLOCKED = 2 };

  static constexpr float CheckmarkStartScale = 2.0f;
  static constexpr double CheckmarkSeconds = 0.6;

  // `amount` empty: no number. The claim button calls `onClaim`.
  void Setup(int level, RewardState state, bool claimed, const std::string& amount, std::function<void()> onClaim);
  void SetPicture(engine::SpriteRef picture);
  // The claimed effect: check marks, burst, fly-up.
  void PlayClaimed();
  void Claim();

  int Level() const { return level_; }
  RewardState State() const { return state_; }
  bool Claimed() const { return claimed_; }
  engine::Button* ClaimButton() const { return claimButton; }
  engine::Text* AmountText() const { return amountText; }
  engine::Text* LevelText() const { return levelText; }
  engine::Image* Icon() const { return icon; }
  const std::vector<engine::SceneObject*>& Checkmarks() const { return checkmarks; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  ISignalBus* signalBus_ = nullptr;
  engine::Image* cardImage = nullptr;
  engine::SpriteRef lockedFace;
  engine::SpriteRef selectedFace;
  engine::SpriteRef unlockedFace;
  engine::Image* icon = nullptr;
  engine::Text* amountText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Button* claimButton = nullptr;
  std::vector<engine::SceneObject*> checkmarks;
  engine::SceneObject* lockIcon = nullptr;
  engine::ParticleSystem* burst = nullptr;
  engine::SceneObject* effects = nullptr;

  int level_ = 0;
  RewardState state_ = RewardState::LOCKED;
  bool claimed_ = false;
  std::function<void()> onClaim_;
  engine::SequenceRef flyUp_;
};
