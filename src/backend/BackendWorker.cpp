#include "backend/BackendWorker.h"

#include <exception>

#include "engine/log/Log.h"

BackendWorker::BackendWorker() : thread_([this] { Run(); }) {}

BackendWorker::~BackendWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackendWorker::Enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackendWorker::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void BackendWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& error) {
      // Jobs answer their own failures; one that still throws must not stop the later calls.
      engine::Log::Error(std::string("a backend call failed on the worker: ") + error.what());
    } catch (...) {
      engine::Log::Error("a backend call failed on the worker");
    }
    job = nullptr;  // what it holds goes before the lock is taken again
    lock.lock();
    running_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}
