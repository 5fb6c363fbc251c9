// Background jobs on the asset loader's thread never hold up a load (a frame
// waits for loads), and a queue handed out by the loader is safe to keep
// after the loader has gone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/TextAsset.h"
#include "engine/frame/FrameLoop.h"
#include "support/TestGame.h"

namespace {

// What ran on the loader's thread, in order.
class Trail final {
 public:
  void Add(const std::string& step) {
    {
      std::lock_guard lock(mutex_);
      steps_.push_back(step);
    }
    changed_.notify_all();
  }
  std::vector<std::string> WaitFor(size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return steps_.size() >= count; });
    return steps_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> steps_;
};

Trail& ProbeTrail() {
  static Trail trail;
  return trail;
}

}  // namespace

TEST(AssetLoaderBackground, LoadsGoBeforeBackgroundJobsQueuedEarlier) {
  engine::AssetReaders::Register(".bgprobe", [](const std::filesystem::path&) -> engine::AssetReadResult {
    ProbeTrail().Add("load");
    return {std::make_shared<engine::TextAsset>("probe"), {}};
  });
  testsupport::TempDirectory content;
  std::ofstream(content.Path() / "a.bgprobe") << "probe";
  engine::FrameLoop loop;
  engine::AssetLoader loader(loop, content.Path());

  std::promise<void> started;
  std::promise<void> release;
  auto released = release.get_future().share();
  loader.RunInBackground([&started, released] {
    started.set_value();
    released.wait();
    ProbeTrail().Add("busy");
  });
  started.get_future().wait();  // the loader's thread is inside the first job
  loader.RunInBackground([] { ProbeTrail().Add("queued job"); });
  auto request = loader.Load("a.bgprobe");
  release.set_value();
  loop.RunFrame();
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(ProbeTrail().WaitFor(3), (std::vector<std::string>{"busy", "load", "queued job"}));
}

TEST(AssetLoaderBackground, AQueueKeptAfterTheLoaderHasGoneDropsItsJobs) {
  testsupport::TempDirectory content;
  engine::FrameLoop loop;
  std::function<void(std::function<void()>)> queue;
  {
    engine::AssetLoader loader(loop, content.Path());
    queue = loader.BackgroundQueue();
    std::promise<void> ran;
    queue([&ran] { ran.set_value(); });
    ran.get_future().wait();  // while the loader lives, its queue runs jobs
  }
  bool ran = false;
  queue([&ran] { ran = true; });
  EXPECT_FALSE(ran);
}
