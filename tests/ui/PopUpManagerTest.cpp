#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/AssetCatalogue.h"
#include "engine/frame/FrameLoop.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "flow/statemachine/GameStateMachine.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"
#include "ui/PopUpManager.h"

namespace {

// Serves copies of "loaded" keys as plain scene objects named after the key.
class SceneAssetProvider final : public IAssetProvider {
 public:
  explicit SceneAssetProvider(engine::Scene& scene) : scene_(scene) {}
  std::set<std::string> loaded;

  engine::Routine Initialize() override { co_return; }
  bool IsLoaded(const std::string& key) const override { return loaded.contains(key); }
  engine::Routine LoadAsset(std::string key) override {
    loaded.insert(key);
    co_return;
  }
  engine::Routine LoadAssets(std::vector<std::string> keys) override {
    loaded.insert(keys.begin(), keys.end());
    co_return;
  }
  std::shared_ptr<engine::Asset> GetAsset(const std::string& key) const override {
    if (!IsLoaded(key)) throw NotLoadedException(key);
    return nullptr;
  }
  engine::SceneObject* GetAssetInstance(const std::string& key) override {
    if (!IsLoaded(key)) throw NotLoadedException(key);
    return &scene_.CreateObject(key);
  }
  bool ReleaseInstances(const std::vector<engine::SceneObject*>&) override { return true; }
  bool ReleaseInstance(engine::SceneObject*) override { return true; }
  bool ReleaseAsset(const std::string& key) override { return loaded.erase(key) > 0; }
  bool ReleaseAssets(const std::vector<std::string>&) override { return true; }

 private:
  engine::Scene& scene_;
};

class PopUpManagerTest : public ::testing::Test {
 protected:
  PopUpManagerTest() {
    provider.loaded = {AssetCatalogue::UI::HintPopUp, AssetCatalogue::UI::RedeemVoucherPopUp};
    bus.Subscribe<UISignals::AudioSfxSignal>(this, 1,
                                             [this](const UISignals::AudioSfxSignal& s) { sounds.push_back(s.sfx); });
  }
  static engine::SignalBus& Declared(engine::SignalBus& bus) {
    SignalCatalogue::DeclareAll(bus);
    return bus;
  }

  engine::SignalBus signalBus;
  SignalBusWrapper bus{Declared(signalBus)};
  engine::FrameLoop loop;
  engine::RoutineRunner runner{loop};
  GameStateMachine machine{runner, bus};
  engine::Scene scene;
  SceneAssetProvider provider{scene};
  PopUpManager manager{bus, provider, machine};
  std::vector<UISignals::AudioSfxSignal::SFX> sounds;
};

using Sfx = UISignals::AudioSfxSignal::SFX;

TEST_F(PopUpManagerTest, EachRequestOpensACopyInFrontAndCountsIt) {
  scene.CreateObject("Screen");
  bus.Fire(UISignals::ShowHintPopUp{});
  bus.Fire(UISignals::ShowRedeemVoucherPopUp{});
  EXPECT_EQ(manager.PopUpCount(), 2);
  EXPECT_TRUE(manager.PopUpOpen());
  ASSERT_EQ(scene.Roots().size(), 3u);
  EXPECT_EQ(scene.Roots().back()->Name(), AssetCatalogue::UI::RedeemVoucherPopUp);
  EXPECT_EQ(sounds, (std::vector<Sfx>{Sfx::OPEN_POPUP, Sfx::OPEN_POPUP}));
}

TEST_F(PopUpManagerTest, ClosingCountsDownToZeroAndNeverBelow) {
  bus.Fire(UISignals::ShowHintPopUp{});
  bus.Fire(UISignals::ShowHintPopUp{});
  bus.Fire(UISignals::PopUpClosed{});
  EXPECT_EQ(manager.PopUpCount(), 1);
  EXPECT_TRUE(manager.PopUpOpen());
  bus.Fire(UISignals::PopUpClosed{});
  EXPECT_FALSE(manager.PopUpOpen());
  // A pop-up made by a screen reports its closing too; the count stays at 0.
  bus.Fire(UISignals::PopUpClosed{});
  EXPECT_EQ(manager.PopUpCount(), 0);
  EXPECT_EQ(sounds,
            (std::vector<Sfx>{Sfx::OPEN_POPUP, Sfx::OPEN_POPUP, Sfx::CLOSE_POPUP, Sfx::CLOSE_POPUP, Sfx::CLOSE_POPUP}));
}

TEST_F(PopUpManagerTest, StateChangeForgetsOpenPopUps) {
  bus.Fire(UISignals::ShowHintPopUp{});
  bus.Fire(UISignals::ShowRedeemVoucherPopUp{});
  bus.Fire(GameFlowSignals::GotoState(typeid(int)));
  EXPECT_EQ(manager.PopUpCount(), 0);
  EXPECT_FALSE(manager.PopUpOpen());
}

TEST_F(PopUpManagerTest, PopUpWhoseAssetIsNotLoadedRaisesAndChangesNothing) {
  EXPECT_THROW(bus.Fire(UISignals::ShowAddFriendPopUp{}), NotLoadedException);
  EXPECT_EQ(manager.PopUpCount(), 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(scene.Roots().empty());
}

}  // namespace
