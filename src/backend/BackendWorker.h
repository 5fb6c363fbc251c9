// BackendWorker: the one thread the embedded backend's calls run on, in the
// order they were queued, so that waiting on storage (a file another process
// has locked, a slow disk) never holds up a frame. A job brings its answer
// back to the main thread itself, through FrameLoop::Post.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class BackendWorker final {
 public:
  BackendWorker();
  // Runs every job still queued, then stops the thread.
  ~BackendWorker();
  BackendWorker(const BackendWorker&) = delete;
  BackendWorker& operator=(const BackendWorker&) = delete;

  void Enqueue(std::function<void()> job);
  // Blocks until every job queued so far has run. Never call it from a job.
  void WaitUntilIdle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;  // a job is between dequeue and completion
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the queue exists
};
