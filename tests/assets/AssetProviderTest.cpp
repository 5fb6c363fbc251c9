/*
 * Checks how assets are loaded, recorded, copied and released, on a small content directory
 * written for each test. A state passes its requests to the provider and keeps its own list of the
 * keys it loaded and the copies it made. The provider answers for the whole run, so a key can be
 * loaded there and still be refused by a state that did not ask for it. Loading is a routine,
 * which the fixture's Run steps frame by frame, and the frames it returns are part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>

#include "assets/AddressedAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineRunner.h"
#include "flow/states/BaseStateWithAssets.h"
#include "support/TestGame.h"

namespace {

// A state that exposes its protected asset operations.
class AssetState final : public BaseStateWithAssets {
 public:
  // The four flow steps below do nothing, so whatever a test sees comes from the asset operations
  // it calls itself.
  explicit AssetState(IAssetProvider& provider) : BaseStateWithAssets(provider) {}
  engine::Routine Enter() override { co_return; }
  engine::Routine Load() override { co_return; }
  engine::Routine Unload() override { co_return; }
  engine::Routine Exit() override { co_return; }
  using BaseStateWithAssets::GetAsset;
  using BaseStateWithAssets::GetAssetInstance;
  using BaseStateWithAssets::LoadAsset;
  using BaseStateWithAssets::LoadAssets;
  using BaseStateWithAssets::ReleaseAssetInstance;
  using BaseStateWithAssets::ReleaseAssetInstances;
  using BaseStateWithAssets::UnloadLoadedAssets;
};

class AssetProvider : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the content stays on disk until the provider, runner and
  // engine are gone.
  testsupport::TempDirectory content;
  engine::FrameLoop loop;
  std::unique_ptr<engine::Engine> engine;
  engine::Container container;
  std::unique_ptr<engine::RoutineRunner> runner;
  std::unique_ptr<AddressedAssetProvider> provider;

  void SetUp() override {
    Write("UI/Panel.prefab", R"({"root": {"name": "Panel", "rect": {}, "components": [{"type": "Canvas"}]}})");
    // Its key in the tests is "Assets/Data/Record", without the extension, while the prefab and
    // the text file are asked for by their full names.
    Write("Assets/Data/Record.json", R"({"speed": 3})");
    Write("Assets/Data/Level_1.txt", "level text");
    engine::EngineOptions options;
    options.contentDirectory = content.Path();
    engine = std::make_unique<engine::Engine>(loop, options);
    runner = std::make_unique<engine::RoutineRunner>(loop);
    provider = std::make_unique<AddressedAssetProvider>(container, *engine);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((content.Path() / name).parent_path());
    std::ofstream(content.Path() / name) << text;
  }
  // Runs the routine to its end; returns the frames it took.
  int Run(engine::Routine routine) {
    // A routine that ends while being started never enters the loop and counts as 0 frames. The
    // limit of 100 turns a routine that never ends into a failed test instead of a hang.
    auto handle = runner->StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < 100) {
      loop.RunFrame();
      ++frames;
    }
    EXPECT_FALSE(handle.IsRunning());
    return frames;
  }
};

}  // namespace

TEST_F(AssetProvider, BatchWithAFailedKeyFinishesAndTheStateRecordsOnlyTheLoadedKeys) {
  AssetState state(*provider);
  engine::CapturingLogSink log;
  // One batch mixes a good key, a missing one, an empty one and another good one, so the last
  // shows that loading goes on after a failure.
  const int frames = Run(state.LoadAssets({"UI/Panel.prefab", "UI/Missing.prefab", "", "Assets/Data/Record"}));
  EXPECT_EQ(frames, 2);  // requests complete in the next frame; the batch ends one frame later
  EXPECT_TRUE(provider->IsLoaded("UI/Panel.prefab"));
  EXPECT_TRUE(provider->IsLoaded("Assets/Data/Record"));
  EXPECT_FALSE(provider->IsLoaded("UI/Missing.prefab"));
  const auto errors = log.Messages(engine::LogLevel::Error);
  // A single error for four keys: the empty key is passed over without a message.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error loading UI/Missing.prefab. Exception: ", 0), 0u) << errors[0];
  EXPECT_EQ(state.RecordedKeys(), (std::vector<std::string>{"UI/Panel.prefab", "Assets/Data/Record"}));
  EXPECT_THROW(state.GetAssetInstance("UI/Missing.prefab"), NotLoadedException);
}

// The simulation state lists "UI/TutorialOverlay.prefab" twice. A file
// whose reader fails is read again for each request, so the reads count
// the requests.
TEST_F(AssetProvider, AKeyListedTwiceInABatchIsRequestedAndRecordedOnce) {
  // Static, so the reader needs no capture and, if it is still registered after this test, does
  // not refer to a variable that is gone. Atomic, so the count holds if files are read on another
  // thread.
  static std::atomic<int> reads;
  // A static keeps its value when the test is repeated in the same process, so the count starts
  // over here.
  reads = 0;
  engine::AssetReaders::Register(".unreadable", [](const std::filesystem::path&) {
    ++reads;
    return engine::AssetReadResult{nullptr, "the data is damaged"};
  });
  Write("Assets/Data/Damaged.unreadable", "?");
  AssetState state(*provider);
  engine::CapturingLogSink log;
  const int frames = Run(state.LoadAssets(
      {"UI/Panel.prefab", "Assets/Data/Damaged.unreadable", "UI/Panel.prefab", "Assets/Data/Damaged.unreadable"}));
  EXPECT_EQ(frames, 2);
  // One read for two listings shows that the repeat was dropped before the request; caching cannot
  // explain it, because the file never loads.
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(provider->IsLoaded("UI/Panel.prefab"));
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"Error loading Assets/Data/Damaged.unreadable. Exception: the data is damaged"}));
  EXPECT_EQ(state.RecordedKeys(), (std::vector<std::string>{"UI/Panel.prefab"}));
}

// Every state entry loads its list again; a key not in the content is
// reported the first time only, in the same words.
TEST_F(AssetProvider, AKeyThatCannotBeLoadedIsLoggedOncePerRun) {
  engine::CapturingLogSink log;
  AssetState swap(*provider), simulation(*provider);
  Run(swap.LoadAssets({"UI/Missing.prefab", "UI/Panel.prefab"}));
  const auto first = log.Messages(engine::LogLevel::Error);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].rfind("Error loading UI/Missing.prefab. Exception: ", 0), 0u) << first[0];
  // Lets the panel go so that the next batch has to load it again, as a new entry into the state
  // would.
  swap.UnloadLoadedAssets();

  struct Load {
    const char* what;
    std::function<engine::Routine()> routine;
    std::vector<std::string> newErrorsFor;
  };
  // Each row runs after the ones before it and relies on what they have already reported:
  // "UI/AlsoMissing.prefab" is new in the third row and known in the fourth, where the order of
  // the keys is turned round.
  const Load loads[] = {
      {"the same batch again",
       [&] {
         return swap.LoadAssets({"UI/Missing.prefab", "UI/Panel.prefab"});
       },
       {}},
      {"the key alone", [&] { return provider->LoadAsset("UI/Missing.prefab"); }, {}},
      {"another state's batch with another missing key",
       [&] {
         return simulation.LoadAssets({"UI/Missing.prefab", "UI/AlsoMissing.prefab"});
       },
       {"UI/AlsoMissing.prefab"}},
      {"both missing keys again",
       [&] {
         return simulation.LoadAssets({"UI/AlsoMissing.prefab", "UI/Missing.prefab"});
       },
       {}},
  };
  for (const Load& load : loads) {
    SCOPED_TRACE(load.what);
    log.Clear();
    Run(load.routine());
    const auto errors = log.Messages(engine::LogLevel::Error);
    // Stops here on a wrong count, because the loop below uses the index of each error to look up
    // its expected key.
    ASSERT_EQ(errors.size(), load.newErrorsFor.size());
    for (size_t i = 0; i < errors.size(); ++i) {
      EXPECT_EQ(errors[i].rfind("Error loading " + load.newErrorsFor[i] + ". Exception: ", 0), 0u) << errors[i];
    }
    EXPECT_FALSE(provider->IsLoaded("UI/Missing.prefab"));
  }

  // A new run reports it again.
  log.Clear();
  // A second provider on the same engine reports the key anew, so the memory of reported keys
  // belongs to the provider and not to the engine.
  AddressedAssetProvider nextRun(container, *engine);
  Run(nextRun.LoadAsset("UI/Missing.prefab"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(AssetProvider, EmptyOrCachedKeyFinishesAtOnceWithoutALogLine) {
  engine::CapturingLogSink log;
  EXPECT_EQ(Run(provider->LoadAsset("")), 0);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(Run(provider->LoadAsset("Assets/Data/Level_1.txt")), 1);
  // The first load took one frame for the request; the second finds the text already held and ends
  // before a frame has run.
  EXPECT_EQ(Run(provider->LoadAsset("Assets/Data/Level_1.txt")), 0);
  EXPECT_EQ(provider->GetAsset<engine::TextAsset>("Assets/Data/Level_1.txt")->Text(), "level text");
  // The key is loaded but is a text, so asking for it as a template is a different error from
  // asking for a key that is not loaded.
  EXPECT_THROW(provider->GetAsset<engine::LayoutTemplate>("Assets/Data/Level_1.txt"), std::logic_error);
  try {
    provider->GetAsset("UI/Absent");
    FAIL();
  } catch (const NotLoadedException& e) {
    EXPECT_STREQ(e.what(), "Asset with id UI/Absent is not loaded.");
  }
}

// Both states share one provider, which holds the panel, yet the second is refused: a state goes
// by its own record, so it cannot lean on an asset that another state may unload.
TEST_F(AssetProvider, StateCannotCopyAKeyItDidNotLoad) {
  AssetState loader(*provider), other(*provider);
  Run(loader.LoadAsset("UI/Panel.prefab"));
  EXPECT_NE(loader.GetAssetInstance("UI/Panel.prefab"), nullptr);
  EXPECT_THROW(other.GetAssetInstance("UI/Panel.prefab"), NotLoadedException);
  EXPECT_THROW(other.GetAsset<engine::LayoutTemplate>("UI/Panel.prefab"), NotLoadedException);
  EXPECT_NE(provider->GetAssetInstance("UI/Panel.prefab"), nullptr);  // the provider itself can
}

TEST_F(AssetProvider, ReleasingCopiesKeepsKeysAndUnloadingForgetsThem) {
  AssetState state(*provider);
  Run(state.LoadAssets({"UI/Panel.prefab", "Assets/Data/Record"}));
  auto* a = state.GetAssetInstance("UI/Panel.prefab");
  auto* b = state.GetAssetInstance("UI/Panel.prefab");
  auto* data = state.GetAssetInstance("Assets/Data/Record");  // not a template: an empty object
  EXPECT_EQ(data->Components().size(), 0u);
  state.ReleaseAssetInstance(a);
  EXPECT_TRUE(a->IsDestroyed());
  // Releasing one copy takes it off the state's list and leaves the other copy and the loaded key
  // alone.
  EXPECT_EQ(state.CopiesOf("UI/Panel.prefab"), (std::vector<engine::SceneObject*>{b}));
  state.ReleaseAssetInstances();
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_TRUE(data->IsDestroyed());
  // Copies and keys are let go separately: the copies are gone, but both keys stay recorded until
  // UnloadLoadedAssets.
  EXPECT_EQ(state.RecordedKeys().size(), 2u);
  EXPECT_FALSE(provider->ReleaseInstance(b));  // already destroyed
  // The frame finishes the destruction begun by the release, so the next call asks about the same
  // pointer at a later stage.
  loop.RunFrame();
  EXPECT_FALSE(provider->ReleaseInstance(b));  // and torn down: the pointer still answers
  state.UnloadLoadedAssets();
  EXPECT_TRUE(state.RecordedKeys().empty());
  EXPECT_FALSE(provider->IsLoaded("UI/Panel.prefab"));
  EXPECT_FALSE(provider->IsLoaded("Assets/Data/Record"));
}

TEST_F(AssetProvider, ReleasingSeveralKeysTriesEveryKey) {
  Run(provider->LoadAssets({"UI/Panel.prefab", "Assets/Data/Record"}));
  // The key that was never loaded stands in the middle, so the last one is released only if the
  // provider carries on after a failure. The result is false as soon as one key fails, and does
  // not say which.
  EXPECT_FALSE(provider->ReleaseAssets({"UI/Panel.prefab", "UI/NeverLoaded", "Assets/Data/Record"}));
  EXPECT_FALSE(provider->IsLoaded("UI/Panel.prefab"));
  EXPECT_FALSE(provider->IsLoaded("Assets/Data/Record"));
  EXPECT_FALSE(provider->ReleaseAsset("UI/Panel.prefab"));
  Run(provider->LoadAsset("UI/Panel.prefab"));
  auto* one = provider->GetAssetInstance("UI/Panel.prefab");
  auto* two = provider->GetAssetInstance("UI/Panel.prefab");
  // Destroyed behind the provider's back, so the first entry of the list fails and the second must
  // still be released.
  one->Destroy();
  EXPECT_FALSE(provider->ReleaseInstances({one, two}));
  EXPECT_TRUE(two->IsDestroyed());
}

TEST_F(AssetProvider, InitializeWaitsForTheContent) { EXPECT_EQ(Run(provider->Initialize()), 1); }
