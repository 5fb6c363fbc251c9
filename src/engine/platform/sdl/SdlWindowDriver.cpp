/*
 * Translates SDL events into engine input and drives the frame loop at a steady pace. Open and
 * Attach fill in one Impl step by step, and its destructor undoes whichever steps were reached.
 * Each turn of Run passes the pending events through Translate, brings SDL's text input into line
 * with what the engine wants, runs one frame and waits for the deadline. Attach does nothing until
 * Open has made a renderer; Run also works with no engine attached, showing a plain background.
 */
#include "engine/platform/sdl/SdlWindowDriver.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlRenderBackend.h"

namespace engine {

struct SdlWindowDriver::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool initialised = false;
  Engine* engine = nullptr;
  std::unique_ptr<SdlRenderBackend> backend;
  std::map<SDL_FingerID, int> fingers;
  int nextFinger = 1;
  bool textInput = false;
  bool screenshotRequested = false;

  // Order matters: the engine lets go of the backend before it is destroyed, and the backend goes
  // before the renderer it was built on, the renderer before its window. The engine is held by
  // plain pointer and called here, so it must outlive the driver. The checks let this clean up
  // after an Open that stopped halfway.
  ~Impl() {
    if (engine) engine->SetRenderBackend(nullptr);
    backend.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  Vector2 OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Window coordinates (points, y down) to screen pixels (y up).
  Vector2 ToScreen(int x, int y) const {
    // On a high-density display the output has more pixels than the window has points. With a
    // 540x960 window and 1080x1920 output both factors are 2, so point (100, 200) becomes (200,
    // 1920 - 400) = (200, 1520). The floor of 1 avoids dividing by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vector2 out = OutputSize();
    const float sx = out.x / static_cast<float>(std::max(ww, 1));
    const float sy = out.y / static_cast<float>(std::max(wh, 1));
    return {x * sx, out.y - y * sy};
  }

  // SDL gives touch positions as fractions of the window, so only the output size is needed:
  // (0.25, 0.25) on 1080x1920 gives (270, 1440).
  Vector2 FingerToScreen(float nx, float ny) const {
    const Vector2 out = OutputSize();
    return {nx * out.x, out.y - ny * out.y};
  }

  // Numbers start at 1 because the mouse is finger 0, and are not reused: once a lifted finger is
  // erased, the same SDL id gets a fresh number. Without create, an unknown id gives -1.
  int FingerIndex(SDL_FingerID id, bool create) {
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    return fingers[id] = nextFinger++;
  }

  void Translate(const SDL_Event& e, FrameLoop& loop) {
    switch (e.type) {
      case SDL_QUIT:
        loop.RequestQuit();
        return;
      case SDL_WINDOWEVENT:
        if (!engine) return;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine->PushInput(InputEvent::Resized(OutputSize()));
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) engine->GetRenderer().Invalidate();
        return;
      default:
        break;
    }
    // Quit is handled above this check, so the window can be closed with no engine attached.
    if (!engine) return;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          engine->PushInput(InputEvent::Down(0, ToScreen(e.button.x, e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
          engine->PushInput(InputEvent::Move(0, ToScreen(e.motion.x, e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          engine->PushInput(InputEvent::Up(0, ToScreen(e.button.x, e.button.y)));
        break;
      case SDL_FINGERDOWN:
        engine->PushInput(
            InputEvent::Down(FingerIndex(e.tfinger.fingerId, true), FingerToScreen(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERMOTION:
        // A touch that began before the engine was attached was never numbered, so its moves and
        // its release are dropped.
        if (int index = FingerIndex(e.tfinger.fingerId, false); index >= 0)
          engine->PushInput(InputEvent::Move(index, FingerToScreen(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERUP:
        if (int index = FingerIndex(e.tfinger.fingerId, false); index >= 0) {
          engine->PushInput(InputEvent::Up(index, FingerToScreen(e.tfinger.x, e.tfinger.y)));
          // Erased only after Up has been pushed with the finger's number.
          fingers.erase(e.tfinger.fingerId);
        }
        break;
      case SDL_TEXTINPUT:
        engine->PushInput(InputEvent::TextEntered(e.text.text));
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) engine->PushInput(InputEvent::KeyPressed(Key::Backspace));
        if (e.key.keysym.sym == SDLK_RETURN) engine->PushInput(InputEvent::KeyPressed(Key::Return));
        if (e.key.keysym.sym == SDLK_ESCAPE) engine->PushInput(InputEvent::KeyPressed(Key::Escape));
        // While text input is on, these two keys also arrive as SDL_TEXTINPUT, so the key press is
        // held back to keep one stroke from counting twice. Backspace, Return and Escape produce
        // no text and always pass.
        if (e.key.keysym.sym == SDLK_SPACE && !textInput) engine->PushInput(InputEvent::KeyPressed(Key::Space));
        if (e.key.keysym.sym == SDLK_u && !textInput) engine->PushInput(InputEvent::KeyPressed(Key::U));
        break;
      default:
        break;
    }
  }
};

SdlWindowDriver::SdlWindowDriver(FrameLoop& loop, WindowOptions options)
    : loop_(loop), options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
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
  // Falls back to software drawing where no accelerated renderer is available.
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
    return false;
  }
  // Puts SDL in the state that textInput starts with, since Run only acts on a difference between
  // that flag and the engine's wish.
  SDL_StopTextInput();
  return true;
}

void SdlWindowDriver::Attach(Engine& engine) {
  if (!impl_->renderer) return;
  impl_->engine = &engine;
  impl_->backend = std::make_unique<SdlRenderBackend>(
      impl_->renderer, FontFiles{engine.Options().fontFile, engine.Options().boldFontFile});
  engine.SetRenderBackend(impl_->backend.get());
  // Tells the engine the present size at once; the next such event comes only when the window
  // changes size.
  engine.PushInput(InputEvent::Resized(impl_->OutputSize()));
}

// False until Run has placed the request, even if the renderer has an earlier success to report.
bool SdlWindowDriver::ScreenshotWritten() const {
  return impl_->screenshotRequested && impl_->engine && impl_->engine->GetRenderer().LastScreenshotSucceeded();
}

std::uint64_t SdlWindowDriver::Run() {
  using Clock = std::chrono::steady_clock;
  const auto frameDuration =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameLoop::FrameDuration));
  auto deadline = Clock::now();
  std::uint64_t frames = 0;
  while (!loop_.QuitRequested() && (options_.maxFrames == 0 || frames < options_.maxFrames)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl_->Translate(event, loop_);
    // A quit found among the events just polled ends the run before another frame starts.
    if (loop_.QuitRequested()) break;
    if (Engine* engine = impl_->engine) {
      if (engine->Events().WantsTextInput() != impl_->textInput) {
        impl_->textInput = !impl_->textInput;
        impl_->textInput ? SDL_StartTextInput() : SDL_StopTextInput();
      }
      // Placed before RunFrame so that the coming frame is the one captured: with screenshotFrame
      // at 1, the request goes in while FrameCount() is 0.
      if (options_.screenshotFile && loop_.FrameCount() + 1 == options_.screenshotFrame) {
        engine->GetRenderer().RequestScreenshot(*options_.screenshotFile);
        impl_->screenshotRequested = true;
      }
      loop_.RunFrame();
    } else {
      // With an engine attached, this loop neither clears nor presents; without one it does both
      // around the frame.
      SDL_SetRenderDrawColor(impl_->renderer, 18, 32, 58, 255);
      SDL_RenderClear(impl_->renderer);
      loop_.RunFrame();
      SDL_RenderPresent(impl_->renderer);
    }
    ++frames;
    // Absolute deadlines keep the average at 30 fps despite coarse sleeps;
    // after a long stall, start afresh instead of racing to catch up.
    deadline += frameDuration;
    // A frame of 40 ms misses its 33 ms deadline by 7 and skips the sleep; if the next takes 20 ms
    // it ends at 60 and sleeps until 67, back on schedule. Only a lag of more than five frames,
    // about 167 ms, moves the schedule.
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
