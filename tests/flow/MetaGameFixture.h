// The whole game headless on the embedded backend, booted into the hub by
// the boot state, with a few frame and signal helpers for the hub and map-selection states and their screens.
//
// The content is the build's, seen through a folder of links, with a small
// stand-in template for each key a test needs that is not authored yet (the
// level map, the app-rating pop-up): a stand-in is written only where the
// content has no file of its own, so the real one takes over when it lands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/IAssetProvider.h"
#include "backend/EmbeddedBackend.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/BootState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "support/TestGame.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"

namespace metagametest {

// 2024-05-10 08:00 UTC.
inline constexpr engine::UtcTicks Start = engine::UnixEpochTicks + 1715328000LL * engine::TicksPerSecond;

// A stand-in screen: an empty full-screen canvas.
inline std::string StandInTemplate(const std::string& name) {
  return R"({"root": {"name": ")" + name + R"(", "rect": {"stretch": true}, "components": [{"type": "Canvas"}]}})";
}

// The build's content as links, plus stand-ins for the keys named; the
// hidden files of UI/ are left out, so their keys fail to load.
class ContentWithStandIns final {
 public:
  ContentWithStandIns(const std::vector<std::string>& standInFiles, const std::vector<std::string>& hidden) {
    const std::filesystem::path content = OFFBOARD_CONTENT_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(content)) {
      if (entry.path().filename() == "UI") continue;
      std::filesystem::create_symlink(entry.path(), Path() / entry.path().filename());
    }
    std::filesystem::create_directories(Path() / "UI");
    auto isHidden = [&hidden](const std::filesystem::path& file) {
      return std::find(hidden.begin(), hidden.end(), file.generic_string()) != hidden.end();
    };
    for (const auto& entry : std::filesystem::directory_iterator(content / "UI")) {
      const auto file = std::filesystem::path("UI") / entry.path().filename();
      if (!isHidden(file)) std::filesystem::create_symlink(entry.path(), Path() / file);
    }
    for (const auto& file : standInFiles) {
      if (isHidden(file) || std::filesystem::exists(Path() / file)) continue;
      std::ofstream(Path() / file) << StandInTemplate(std::filesystem::path(file).stem().string());
    }
  }
  const std::filesystem::path& Path() const { return directory_.Path(); }

 private:
  testsupport::TempDirectory directory_;
};

// The engine reads its content folder from the environment when it is made.
class ScopedContentDirectory final {
 public:
  explicit ScopedContentDirectory(const std::filesystem::path& directory) {
    if (const char* old = std::getenv("OFFBOARD_CONTENT_DIR")) previous_ = old;
    ::setenv("OFFBOARD_CONTENT_DIR", directory.c_str(), 1);
  }
  ~ScopedContentDirectory() {
    if (previous_) {
      ::setenv("OFFBOARD_CONTENT_DIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("OFFBOARD_CONTENT_DIR");
    }
  }

 private:
  std::optional<std::string> previous_;
};

inline const std::vector<std::string>& StandIns() {
  static const std::vector<std::string> files{"UI/MapSelectionMenu.prefab", "UI/AppEvaluationPopUp.prefab"};
  return files;
}

class MetaGameFixture : public ::testing::Test {
 protected:
  explicit MetaGameFixture(const std::vector<std::string>& hidden = {})
      : content(StandIns(), hidden), contentDirectory(content.Path()), host(Options()) {
    engine::Log::SetStderrEnabled(false);
  }
  ~MetaGameFixture() override { engine::Log::SetStderrEnabled(true); }

  GameOptions Options() {
    GameOptions options;
    options.dataDirectory = data.Path();
    options.headless = true;
    options.contentDirectory = content.Path();
    options.utcStart = Start;
    return options;
  }

  // Starts the game; the boot logs in, waits for the player's data and
  // moves to the hub, and the wallet arrives. The tutorial a new player is
  // offered there is declined (its prompt gone), unless keepTutorialPrompt.
  void StartGame(bool keepTutorialPrompt = false) {
    host.Start();
    ASSERT_TRUE(FramesUntil([&] {
      return Services<IPlayerDataService>().PlayerData() != nullptr &&
             !Services<ICatalogService>().CatalogItems().empty() &&
             Services<IInventoryService>().GetCurrencyValue(CurrencyType::AirCoin) > 0 &&
             Machine().IsActive<HubState>();
    }));
    if (keepTutorialPrompt) return;
    if (engine::SceneObject* prompt = Root("TutorialPopUp")) {
      prompt->GetComponent<ConfirmationPopUIPresenter>()->Cancel();
      ASSERT_TRUE(FramesUntil([&] { return Root("TutorialPopUp") == nullptr; }));
    }
  }

  // Moves to the state and waits until it is active.
  template <class State>
  bool GoTo() {
    Bus().Fire(GameFlowSignals::GotoState::To<State>());
    return FramesUntil([&] { return Machine().IsActive<State>(); });
  }

  // In the hub, its loading cover faded out.
  void StartInHub() {
    StartGame();
    ASSERT_TRUE(FramesUntil([&] {
      auto* cover = Root("LoadingScreen");
      return cover && !cover->ActiveSelf();
    }));
  }

  template <class T>
  T& Services() {
    return host.Services().Resolve<T>();
  }
  ISignalBus& Bus() { return Services<ISignalBus>(); }
  IGameStateMachine& Machine() { return Services<IGameStateMachine>(); }
  engine::Engine& Engine() { return Services<engine::Engine>(); }
  IAssetProvider& Assets() { return Services<IAssetProvider>(); }

  // Each frame waits for the backend's worker first, so answers arrive on
  // the frame after their call however busy the machine is.
  void WaitForBackend() { dynamic_cast<EmbeddedBackend&>(Services<IBackendClient>()).WaitUntilIdle(); }
  void Frames(int count) {
    testsupport::RunFrames(host.Loop(), count, [this] { WaitForBackend(); });
  }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 900) {
    return testsupport::RunFramesUntil(host.Loop(), done, maxFrames, [this] { WaitForBackend(); });
  }

  // The live root object of that name, if any.
  engine::SceneObject* Root(const std::string& name) {
    for (auto* root : Engine().GetScene().Roots()) {
      if (!root->IsDestroyed() && root->Name() == name) return root;
    }
    return nullptr;
  }
  int CountRoots(const std::string& name) {
    int count = 0;
    for (auto* root : Engine().GetScene().Roots()) count += !root->IsDestroyed() && root->Name() == name;
    return count;
  }

  // Records every signal of type S from now on.
  template <class S>
  std::vector<S>& Record() {
    auto recorded = std::make_shared<std::vector<S>>();
    Bus().Subscribe<S>(this, static_cast<int>(recorders.size()), [recorded](const S& s) { recorded->push_back(s); });
    recorders.push_back(recorded);
    return *recorded;
  }

  testsupport::TempDirectory data;
  ContentWithStandIns content;
  ScopedContentDirectory contentDirectory;
  GameHost host;
  std::vector<std::shared_ptr<void>> recorders;
};

}  // namespace metagametest
