// Routine: a multi-frame operation written as a C++20 coroutine.
//
// A routine body reads top to bottom and suspends only on these waits:
//   co_await NextFrame{};               resume in the next frame
//   co_await OtherRoutine();            start it at once; resume in the frame
//                                       in which it finishes (at once if it
//                                       finishes without waiting)
//   co_await EndOfFrame{};              resume after this frame's drawing
//   co_await WaitSeconds{1.5};          resume once 1.5 s of engine time passed
//   co_await WaitUntil{[&]{ ... }};     resume once the condition holds
//   co_await operation;                 resume once an IAsyncOperation is done
//                                       (pending asset loads)
// Routines are driven by a RoutineRunner. An exception leaving a nested
// routine propagates into the routine that awaited it; one that leaves the
// outermost routine stops it and is logged by the runner.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Something a routine can wait for, such as a pending asset load.
class IAsyncOperation {
 public:
  virtual ~IAsyncOperation() = default;
  virtual bool IsDone() const = 0;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

// What the outermost routine of a chain currently waits for; shared by every
// routine nested inside it.
struct RoutineChainState {
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double seconds = 0.0;
  double deadline = 0.0;
  bool deadlineSet = false;
  std::function<bool()> until;
  bool done = false;
};

class Routine final {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle handle) noexcept {
      auto& promise = handle.promise();
      if (promise.continuation) return promise.continuation;
      if (promise.chain) promise.chain->done = true;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineChainState* chain = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return handle_ && handle_.done(); }
  Handle GetHandle() const { return handle_; }

  // Nested routine: started at once by symmetric transfer; the awaiting
  // routine resumes when it reaches its end.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().chain = parent.promise().chain;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };
  NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{handle_}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
inline void Park(Routine::Handle handle, WaitKind kind) {
  auto* chain = handle.promise().chain;
  chain->leaf = handle;
  chain->wait = kind;
}
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { detail::Park(handle, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { detail::Park(handle, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    detail::Park(handle, WaitKind::Seconds);
    auto* chain = handle.promise().chain;
    chain->seconds = seconds;
    chain->deadlineSet = false;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle handle) const {
    detail::Park(handle, WaitKind::Until);
    handle.promise().chain->until = condition;
  }
  void await_resume() const noexcept {}
};

// Waiting on a pending operation, e.g. co_await *assetProvider.LoadAsset(...).
inline WaitUntil operator co_await(const std::shared_ptr<IAsyncOperation>& operation) {
  return WaitUntil{[operation] { return !operation || operation->IsDone(); }};
}

}  // namespace engine
