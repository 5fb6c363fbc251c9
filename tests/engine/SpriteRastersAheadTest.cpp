// The SDL backend making sprite rasters on a background queue ahead of the
// frame that draws them: what is drawn must be exactly what the backend
// draws without a queue, whoever made the raster and whenever.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "support/TestGame.h"

namespace {

using engine::DrawCommand;

// A shaded disc: every whole-pixel size rasterises to different pixels.
engine::SpriteRef Disc() {
  // The last piece uses its own raw-string delimiter, svg, because the text url(#g)" contains the
  // )" that would end a plain raw string early.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
      R"(<defs><radialGradient id="g" cx="40%" cy="35%" r="70%"><stop offset="0%" stop-color="#ffe080"/>)"
      R"(<stop offset="100%" stop-color="#2040c0"/></radialGradient></defs>)"
      R"svg(<circle cx="32" cy="32" r="30" fill="url(#g)" stroke="#102040" stroke-width="3"/></svg>)svg";
  // The 64 x 64 given here repeats the width and height written in the SVG text, so change them
  // together.
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Svg,
                                          std::vector<unsigned char>(svg.begin(), svg.end()), 64, 64);
}

// The sprite reference is taken by value and moved in, so many commands can name one disc while
// differing in place, size and rotation.
DrawCommand SpriteAt(engine::SpriteRef sprite, engine::Vector2 center, engine::Vector2 size, float rotation = 0) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Sprite;
  command.sprite = std::move(sprite);
  command.center = center;
  command.size = size;
  command.rotation = rotation;
  command.color = engine::Color::White();
  return command;
}

// Jobs wait until the test runs them.
class HeldQueue final {
 public:
  // The returned function points back at this queue, so nothing may be pushed through it once the
  // queue is gone.
  engine::IRenderBackend::BackgroundQueue Queue() {
    return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
  }
  void RunAll() {
    // A job leaves the deque before it runs, so it may push further jobs without disturbing the
    // loop, and those run in the same call.
    while (!jobs.empty()) {
      auto job = std::move(jobs.front());
      jobs.pop_front();
      job();
    }
  }
  std::deque<std::function<void()>> jobs;
};

// Jobs run at once on a thread of their own, as on the asset loader's.
class ThreadQueue final {
 public:
  ThreadQueue() : worker_([this] { Work(); }) {}
  // The flag is set under the lock; otherwise the worker could test it, miss the change and then
  // sleep through the signal. The join keeps the members alive until the worker has left Work().
  ~ThreadQueue() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    signal_.notify_all();
    worker_.join();
  }
  engine::IRenderBackend::BackgroundQueue Queue() {
    return [this](std::function<void()> job) {
      {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
      }
      signal_.notify_all();
    };
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        signal_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping ends the loop only once the deque is empty, so jobs still waiting at
        // destruction are run, not dropped.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Run outside the lock, so that the drawing thread can push more jobs while this one is
      // busy.
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable signal_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  // Declared last because members are built in order: the thread starts in Work() at once and
  // needs the mutex, signal, deque and flag ready.
  std::thread worker_;
};

class SpriteRastersAhead : public ::testing::Test {
 protected:
  static std::unique_ptr<engine::SdlRenderBackend> Offscreen(int width = 200, int height = 100) {
    engine::EngineOptions options;
    return engine::SdlRenderBackend::CreateOffscreen(width, height, {options.fontFile, options.boldFontFile});
  }
  // Reads the frame back through a PNG, saved before Present. Each call overwrites the same file,
  // so the image is loaded into memory before returning; two results can then be compared.
  engine::PixelImage Draw(engine::SdlRenderBackend& backend, const engine::DrawList& list) {
    backend.Draw(list, engine::Color::Black());
    const auto file = directory.Path() / "frame.png";
    EXPECT_TRUE(backend.SaveScreenshot(file));
    backend.Present();
    return engine::PixelImage::Load(file).value_or(engine::PixelImage{});
  }

  testsupport::TempDirectory directory;
  // Has to stay above scene, whose initialiser uses it.
  engine::SpriteRef disc = Disc();
  // Off whole pixels, so that the size each lands on depends on the place.
  const engine::DrawList scene{SpriteAt(disc, {40.3f, 50.6f}, {37.4f, 41.2f}),
                               SpriteAt(disc, {100.8f, 40.1f}, {23.6f, 23.6f}),
                               SpriteAt(disc, {160.5f, 60.5f}, {30.2f, 44.7f}, 30.0f)};
};

TEST_F(SpriteRastersAhead, PreparedRastersAreMadeInTheBackgroundAndDrawTheSamePixels) {
  auto plain = Offscreen();
  auto ahead = Offscreen();
  ASSERT_TRUE(plain && ahead);
  HeldQueue queue;
  ahead->SetBackgroundQueue(queue.Queue());
  for (const auto& command : scene) ahead->Prepare(command);
  // One job for each of the three commands, since they differ in size. None has run yet.
  EXPECT_EQ(queue.jobs.size(), 3u);
  queue.RunAll();
  EXPECT_EQ(ahead->RastersMadeInBackground(), 3);

  const auto expected = Draw(*plain, scene);
  const auto drawn = Draw(*ahead, scene);
  // The counters show that the two frames took different routes to their pixels: three rasters
  // made while drawing against none.
  EXPECT_EQ(plain->RastersMadeOnMainThread(), 3);
  EXPECT_EQ(ahead->RastersMadeOnMainThread(), 0);
  // A failed load yields an empty image, and two of those would compare equal, so the size is
  // settled before the pixels are compared.
  ASSERT_EQ(drawn.width, 200);
  EXPECT_TRUE(drawn.rgba == expected.rgba);
  EXPECT_NE(drawn.At(40, 50), (std::array<int, 3>{0, 0, 0}));  // something was drawn
}

TEST_F(SpriteRastersAhead, AFrameMakesWhatNoJobHasStartedAndTheLateJobsMakeNothing) {
  auto plain = Offscreen();
  auto ahead = Offscreen();
  ASSERT_TRUE(plain && ahead);
  HeldQueue queue;
  ahead->SetBackgroundQueue(queue.Queue());
  for (const auto& command : scene) ahead->Prepare(command);
  // Drawn while all three jobs still wait: the frame cannot rely on them and makes the rasters
  // itself. The jobs run afterwards must notice this and add nothing to the background count.
  const auto drawn = Draw(*ahead, scene);
  EXPECT_EQ(ahead->RastersMadeOnMainThread(), 3);
  queue.RunAll();
  EXPECT_EQ(ahead->RastersMadeInBackground(), 0);
  EXPECT_TRUE(drawn.rgba == Draw(*plain, scene).rgba);
}

TEST_F(SpriteRastersAhead, AFramesNewRastersAreSharedWithTheQueueAndDrawnTheSame) {
  auto plain = Offscreen();
  auto shared = Offscreen();
  ASSERT_TRUE(plain && shared);
  // Declared after the backends and so destroyed first: its worker finishes the remaining jobs and
  // is joined while the backend still exists.
  ThreadQueue queue;
  shared->SetBackgroundQueue(queue.Queue());
  engine::DrawList many;
  for (int i = 0; i < 24; ++i) {
    // Widths run from 20 to 43 and heights from 30 to 41.5, giving 24 different sizes. Nothing is
    // prepared, so all of them are first needed inside Draw.
    many.push_back(SpriteAt(disc, {10.0f + 7.3f * static_cast<float>(i), 50.0f}, {20.0f + i, 30.0f + 0.5f * i}));
  }
  const auto drawn = Draw(*shared, many);
  // Which thread makes which raster depends on timing, so only the sum is fixed. More than 24
  // would mean that something was made twice.
  EXPECT_EQ(shared->RastersMadeOnMainThread() + shared->RastersMadeInBackground(), 24);
  EXPECT_TRUE(drawn.rgba == Draw(*plain, many).rgba);
}

TEST_F(SpriteRastersAhead, RastersMadeAheadAreDrawnAtTheirSizeWhateverTheFramesBudget) {
  auto ahead = Offscreen(540, 960);
  ASSERT_TRUE(ahead);
  HeldQueue queue;
  ahead->SetBackgroundQueue(queue.Queue());
  // Each is as big as a whole 540 x 960 screen: without being made ahead,
  // only the first would be made in this frame (see SdlRenderBackendTest).
  const engine::DrawList big = {SpriteAt(disc, {100, 50}, {540, 960}), SpriteAt(disc, {100, 50}, {550, 960}),
                                SpriteAt(disc, {100, 50}, {560, 960})};
  for (const auto& command : big) ahead->Prepare(command);
  queue.RunAll();
  Draw(*ahead, big);
  EXPECT_EQ(ahead->CachedTextures(), 3u);
  EXPECT_EQ(ahead->RastersMadeOnMainThread(), 0);
}

TEST_F(SpriteRastersAhead, ARasterMadeAheadButNeverDrawnIsDroppedInTime) {
  auto ahead = Offscreen();
  ASSERT_TRUE(ahead);
  HeldQueue queue;
  ahead->SetBackgroundQueue(queue.Queue());
  ahead->Prepare(scene[0]);
  queue.RunAll();
  // These empty frames do not use the raster, so they only let it age; 400 has to be longer than
  // the backend keeps an unused one. Drawing the sprite afterwards must then make it again, which
  // the count of 1 shows.
  for (int frame = 0; frame < 400; ++frame) ahead->Draw({}, engine::Color::Black());
  Draw(*ahead, {scene[0]});
  EXPECT_EQ(ahead->RastersMadeOnMainThread(), 1);
}

TEST_F(SpriteRastersAhead, JobsThatRunAfterTheirBackendIsGoneDoNothing) {
  // Lives outside the block so that the jobs outlast the backend that queued them. The test passes
  // if running them completes without touching the destroyed backend.
  HeldQueue queue;
  {
    auto ahead = Offscreen();
    ASSERT_TRUE(ahead);
    ahead->SetBackgroundQueue(queue.Queue());
    for (const auto& command : scene) ahead->Prepare(command);
  }
  EXPECT_EQ(queue.jobs.size(), 3u);
  queue.RunAll();
}

TEST_F(SpriteRastersAhead, WithoutAQueueNothingIsMadeAhead) {
  auto plain = Offscreen();
  ASSERT_TRUE(plain);
  for (const auto& command : scene) plain->Prepare(command);
  // Prepare must not fall back to making rasters on the calling thread: both counts stay at 0
  // until Draw makes all three.
  EXPECT_EQ(plain->RastersMadeInBackground() + plain->RastersMadeOnMainThread(), 0);
  Draw(*plain, scene);
  EXPECT_EQ(plain->RastersMadeOnMainThread(), 3);
}

}  // namespace
