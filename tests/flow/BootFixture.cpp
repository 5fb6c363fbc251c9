/*
 * Builds a headless game and steps it one frame at a time for the boot tests. Frames, RunUntil and
 * Tap all advance through Frame, so the backend is idle before each of their frames runs. Services
 * are looked up in the host on every call, and the fire queries search the list that the
 * constructor's signal subscription fills.
 */
#include "BootFixture.h"

#include <limits>

#include "backend/EmbeddedBackend.h"
#include "composition/Main.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/signals/SignalBus.h"
#include "flow/states/BootState.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "ui/popups/NoConnectionPopUp.h"

namespace flowtest {
namespace {

GameOptions Options(const std::filesystem::path& dataDirectory) {
  GameOptions options;
  options.dataDirectory = dataDirectory;
  options.headless = true;
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  return options;
}

}  // namespace

// data is declared before host, so the directory exists when the options are built and outlives
// the game.
BootFixture::BootFixture() : host(Options(data.Path())) {
  engine::Log::SetStderrEnabled(false);
  // Connected before Start, so signals of the start-up are recorded too. journal_ is the last
  // member and therefore ends before fired and host are destroyed.
  journal_ = Resolve<engine::SignalBus>().Fired().Connect([this](const std::string& name) {
    fired.push_back({name, host.Loop().FrameCount()});
  });
}

BootFixture::~BootFixture() { engine::Log::SetStderrEnabled(true); }

void BootFixture::Start() { host.Start(); }

// The cast is to a reference, so another backend implementation throws std::bad_cast here.
EmbeddedBackend& BootFixture::Backend() { return dynamic_cast<EmbeddedBackend&>(Resolve<IBackendClient>()); }

IGameStateMachine& BootFixture::Machine() { return Resolve<IGameStateMachine>(); }

BootState& BootFixture::Boot() { return dynamic_cast<BootState&>(Resolve<Main>().State<BootState>()); }

void BootFixture::Frame() {
  Backend().WaitUntilIdle();
  host.Loop().RunFrame();
}

void BootFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool BootFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each frame, so one that already holds costs no frame. The final
  // call below lets the last frame count; done may run twice on success and should have no side
  // effects.
  for (int i = 0; i < maxFrames && !done(); ++i) Frame();
  return done();
}

void BootFixture::Tap(const engine::SceneObject& object) {
  engine::Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  // Takes an upright rectangle: with corners[0] at (10, 20), corners[1].y at 60 and corners[3].x
  // at 110, the middle is (60, 40).
  const engine::Vector2 middle{(corners[0].x + corners[3].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f};
  auto& engine = Resolve<engine::Engine>();
  engine.PushInput(engine::InputEvent::Down(1, middle));
  engine.PushInput(engine::InputEvent::Up(1, middle));
  Frame();
}

NoConnectionPopUp* BootFixture::OpenNoConnectionPopUp() {
  const auto& roots = Resolve<engine::Engine>().GetScene().Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if ((*it)->IsDestroyed()) continue;
    auto* popUp = (*it)->GetComponent<NoConnectionPopUp>();
    if (popUp && !popUp->IsClosing()) return popUp;
  }
  return nullptr;
}

int BootFixture::LiveNoConnectionPopUps() {
  int count = 0;
  for (auto* root : Resolve<engine::Engine>().GetScene().Roots()) {
    auto* popUp = root->IsDestroyed() ? nullptr : root->GetComponent<NoConnectionPopUp>();
    if (popUp && !popUp->IsClosing()) ++count;
  }
  return count;
}

std::vector<Fire> BootFixture::FiresOf(const std::string& name) const {
  std::vector<Fire> found;
  for (const auto& fire : fired) {
    if (fire.name == name) found.push_back(fire);
  }
  return found;
}

std::uint64_t BootFixture::FirstFrameOf(const std::string& name) const {
  for (const auto& fire : fired) {
    if (fire.name == name) return fire.frame;
  }
  // Larger than any real frame, so "earlier than" also holds against a signal that did not fire;
  // compare with this value where that matters.
  return std::numeric_limits<std::uint64_t>::max();
}

}  // namespace flowtest
