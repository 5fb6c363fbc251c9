/*
 * Fills the end-of-level screen when a ShowEvaluation signal arrives. The result drives two
 * things: its number sets how many star effects pop in, and its being FAILED or not picks the
 * texts, sound and panels. On success the three reward widgets are also rebuilt from the reward
 * service. The star sequence and the widget list survive from one evaluation to the next, so each
 * new one clears them before filling them again. The remaining methods replay the level, open the
 * shop or return to the map.
 */
#include "board/screens/EvaluationUIPresenter.h"

#include "assets/IAssetProvider.h"
#include "audio/IAudioService.h"
#include "board/screens/OptionalService.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/device/ILocalization.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "services/IPuzzleRewardService.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "simulation/evaluation/IEvaluationResults.h"
#include "simulation/model/IGameModel.h"
#include "ui/KMConverter.h"
#include "ui/widgets/PuzzleRewardWidget.h"

namespace {

// Accepts null, so an object left out of the template is skipped in the lists below.
void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// A star effect pops in; its sparkles play as it is shown.
void PlayStarEffect(engine::SceneObject& effect, engine::TweenManager& tweens) {
  // For later stars this runs from a delayed callback, by which time the effect may be gone.
  if (effect.IsDestroyed()) return;
  // Shrunk before it is activated, so it is not seen at full size before the pop begins.
  effect.SetLocalScale({0.0f, 0.0f, 1.0f});
  effect.SetActive(true);
  tweens.Scale(effect, 1.0f, EvaluationUIPresenter::StarPopSeconds)->SetEase(engine::Ease::OutBack);
}

}  // namespace

void EvaluationUIPresenter::ReadFields(engine::FieldReader& f) {
  f.RefList("stars", stars);
  f.Ref("starsGroup", starsGroup);
  f.Ref("victoryStarBG", victoryStarBG);
  f.Ref("rewards", rewards);
  f.Ref("shopSuggestions", shopSuggestions);
  f.Ref("infoText", infoText);
  f.Ref("rewardValue", rewardValue);
  f.Ref("rewardsBox", rewardsBox);
  f.Ref("successBackground", successBackground);
  f.Ref("failureBackground", failureBackground);
  f.Asset("rewardPrefab", rewardPrefab);
}

void EvaluationUIPresenter::Inject(engine::Container& container) {
  // Kept for AddReward, which passes it on when it instantiates the reward prefab.
  container_ = &container;
  signalBus = OptionalService<ISignalBus>(container);
  audioSystem = OptionalService<IAudioService>(container);
  assetProvider = OptionalService<IAssetProvider>(container);
  puzzleRewardService = OptionalService<IPuzzleRewardService>(container);
  gameModel = OptionalService<IGameModel>(container);
  routineRunner = OptionalService<engine::IRoutineRunner>(container);
  localization_ = OptionalService<engine::ILocalization>(container);
  levelLauncher_ = LevelLauncher::From(container);
}

void EvaluationUIPresenter::Awake() {
  if (!signalBus) return;
  signalBus->Subscribe<CoreGameSignals::ShowEvaluation>(this, &EvaluationUIPresenter::OnShowEvaluation);
  subscribed_ = true;
}

void EvaluationUIPresenter::OnDestroy() {
  // Callbacks still waiting hold plain pointers to the star effects, so the sequence has to stop
  // with the screen. This comes before the subscription test because it doesn't depend on it.
  if (starSequence_) starSequence_->Kill();
  if (!subscribed_) return;
  signalBus->Unsubscribe<CoreGameSignals::ShowEvaluation>(this, &EvaluationUIPresenter::OnShowEvaluation);
  subscribed_ = false;
}

void EvaluationUIPresenter::OnShowEvaluation(const CoreGameSignals::ShowEvaluation& signal) {
  if (!signal.EvaluationResults) return;
  const IEvaluationResults& results = *signal.EvaluationResults;
  // The enum's number is used directly as the star count, so the order of the Evaluation values
  // matters here.
  PlayStars(static_cast<int>(results.Result()));
  if (results.Result() == Evaluation::FAILED) {
    ShowFailure(results);
  } else {
    ShowSuccess(results);
  }
}

void EvaluationUIPresenter::PlayStars(int count) {
  // All effects are hidden, not just those about to play, so a result of 1 after a 3 doesn't leave
  // two old stars standing.
  for (engine::SceneObject* effect : stars) SetShown(effect, false);
  // Stops stars of an earlier evaluation that are still due; they would otherwise pop into the new
  // result.
  if (starSequence_) starSequence_->Kill();
  auto& tweens = GetEngine().Tweens();
  starSequence_ = tweens.NewSequence();
  // Capped by the authored effects: a count of 3 with two effects plays two. With three, they
  // start at 0, 1 and 2 times StarInterval. A null entry is skipped but keeps its place in the
  // timing.
  const int shown = std::min(count, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i) {
    engine::SceneObject* effect = stars[static_cast<size_t>(i)];
    if (!effect) continue;
    // The first at once; a sequence's first callback would wait for the next frame.
    if (i == 0) {
      PlayStarEffect(*effect, tweens);
    } else {
      starSequence_->InsertCallback(i * StarInterval, [effect, &tweens] { PlayStarEffect(*effect, tweens); });
    }
  }
}

void EvaluationUIPresenter::ShowFailure(const IEvaluationResults& results) {
  if (audioSystem) audioSystem->PlaySfx(LostSound);
  if (infoText) {
    // Key characters still on board: 5 in total with 3 deboarded gives 2, which fills the argument
    // of the second text line.
    const int missing = results.TotalKeyCharacters() - results.DeboardedCharactersCount();
    infoText->SetText(Translate("Lose_screen_soclose") + "\n" +
                      Translate("Lose_screen_morecharacter", {std::to_string(missing)}) + "\n" +
                      Translate("Lose_screen_tryagain"));
  }
  // Failure and success each set both groups of objects, so either can follow the other on the
  // same screen without leftovers.
  for (engine::SceneObject* object : {victoryStarBG, rewards, starsGroup, successBackground}) SetShown(object, false);
  for (engine::SceneObject* object : {shopSuggestions, failureBackground}) SetShown(object, true);
}

void EvaluationUIPresenter::ShowSuccess(const IEvaluationResults& results) {
  if (audioSystem) audioSystem->PlaySfx(VictorySound);
  if (infoText) {
    infoText->SetText(Translate("Success_screen_success") + "\n" + std::to_string(results.DeboardedCharactersCount()) +
                      "/" + std::to_string(results.TotalKeyCharacters()) + "\n" +
                      Translate("Success_screen_characters"));
  }
  for (engine::SceneObject* object : {victoryStarBG, rewards, starsGroup, successBackground}) SetShown(object, true);
  for (engine::SceneObject* object : {shopSuggestions, failureBackground}) SetShown(object, false);
  AddRewards(results.FirstTime());
  if (rewardValue && puzzleRewardService && gameModel) {
    // Always the reward for one star, whatever the result was; the widgets show the amounts for
    // each star count.
    const int base = puzzleRewardService->CalculateAirCoinReward(gameModel->Level(), 1);
    rewardValue->SetTerm("success_base", {KMConverter::Convert(base)});
  }
}

// Builds one widget for each star count from 1 to 3, including those the player has not reached.
// `animate` is true on a first-time result and is handed through to the widgets.
void EvaluationUIPresenter::AddRewards(bool animate) {
  for (PuzzleRewardWidget* widget : rewardWidgets_) {
    if (widget) widget->Object().Destroy();
  }
  // Old widgets are removed before the services are tested, so a missing service leaves an empty
  // box and not the rewards of the previous evaluation.
  rewardWidgets_.clear();
  if (!puzzleRewardService || !gameModel || !routineRunner || !assetProvider) return;
  const int level = gameModel->Level();
  for (int starCount = 1; starCount <= 3; ++starCount) {
    PuzzleRewardWidget* widget = AddReward();
    // A null is stored too, so the widget for star count n stays at position n - 1; the loop that
    // destroys them skips nulls.
    rewardWidgets_.push_back(widget);
    if (!widget) continue;
    const bool collected = puzzleRewardService->IsUniqueRewardClaimed(level, starCount);
    // Only the third star can carry a catalogue item. When the level has none, it falls back to
    // air coins like the first two.
    const CatalogItem* item = starCount == 3 ? puzzleRewardService->GetUniqueLevelReward(level, 3) : nullptr;
    if (item) {
      widget->SetupItem(collected, starCount, *item, animate, *routineRunner, *assetProvider);
    } else {
      widget->SetupAirCoins(collected, starCount, puzzleRewardService->CalculateAirCoinReward(level, starCount),
                            animate, *routineRunner, *assetProvider);
    }
  }
}

PuzzleRewardWidget* EvaluationUIPresenter::AddReward() {
  if (!rewardPrefab || !rewardsBox) return nullptr;
  engine::SceneObject& copy = rewardPrefab->Instantiate(GetScene(), rewardsBox, container_);
  // Null when the prefab's root has no PuzzleRewardWidget, which AddRewards allows for.
  return copy.GetComponent<PuzzleRewardWidget>();
}

// The energy gate and the load are the level pop-up's too (LevelLauncher).
void EvaluationUIPresenter::ReplayLevel() {
  if (levelLauncher_ && gameModel) levelLauncher_->Start(gameModel->Level());
}

void EvaluationUIPresenter::OpenShop() {
  // The false means that opening the shop from here does not pause the simulation clock.
  if (signalBus) signalBus->Fire(UISignals::ShowShopPopUp(StoreId::ItemStore, false));
}

void EvaluationUIPresenter::ExitLevel() {
  // Cuts off the victory or defeat sound, which could otherwise play on over the map.
  if (audioSystem) audioSystem->StopSfx();
  if (signalBus) signalBus->Fire(GameFlowSignals::ReturnToMap{});
}

std::string EvaluationUIPresenter::Translate(const std::string& term, const std::vector<std::string>& args) const {
  // Without a localization service the term itself serves as the pattern, so the screen shows the
  // raw key instead of an empty text.
  const std::string pattern = localization_ ? localization_->Translate(term) : term;
  return engine::ILocalization::Format(pattern, args);
}
