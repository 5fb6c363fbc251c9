#include "engine/platform/sdl/SdlWindowDriver.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/log/Log.h"

namespace engine {

struct SdlWindowDriver::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool initialised = false;

  ~Impl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

SdlWindowDriver::SdlWindowDriver(FrameLoop& loop, WindowOptions options)
    : loop_(loop), options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

SdlWindowDriver::~SdlWindowDriver() = default;

bool SdlWindowDriver::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Could not start SDL video: ") + SDL_GetError());
    return false;
  }
  impl_->initialised = true;
  impl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    Log::Error(std::string("Could not open the window: ") + SDL_GetError());
    return false;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::uint64_t SdlWindowDriver::Run() {
  using Clock = std::chrono::steady_clock;
  const auto frameDuration = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(FrameLoop::FrameDuration));
  auto deadline = Clock::now();
  std::uint64_t frames = 0;
  while (!loop_.QuitRequested() && (options_.maxFrames == 0 || frames < options_.maxFrames)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) loop_.RequestQuit();
    }
    if (loop_.QuitRequested()) break;
    SDL_SetRenderDrawColor(impl_->renderer, 18, 32, 58, 255);
    SDL_RenderClear(impl_->renderer);
    loop_.RunFrame();
    SDL_RenderPresent(impl_->renderer);
    ++frames;
    // Absolute deadlines keep the average at 30 fps despite coarse sleeps;
    // after a long stall, start afresh instead of racing to catch up.
    deadline += frameDuration;
    const auto now = Clock::now();
    if (deadline > now) {
      std::this_thread::sleep_until(deadline);
    } else if (now - deadline > frameDuration * 5) {
      deadline = now;
    }
  }
  return frames;
}

}  // namespace engine
