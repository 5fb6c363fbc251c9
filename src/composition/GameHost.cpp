#include "composition/GameHost.h"

#include "audio/ExposedContainer.h"
#include "backend/EmbeddedBackend.h"
#include "backend/remote/HttpBackendClient.h"
#include "composition/Installers.h"

GameHost::GameHost(GameOptions options, const EntryInstaller& entry)
    : options_(std::move(options)),
      loop_(std::make_unique<engine::FrameLoop>()),
      container_(std::make_unique<engine::Container>()) {
  container_->BindInstance<engine::FrameLoop>(*loop_);
  container_->BindInstance<GameOptions>(options_);
  SignalInstaller::Install(*container_);
  if (entry) {
    entry(*container_);
  } else {
    MainInstaller::Install(*container_);
  }
  SystemsInstaller::Install(*container_);
  GameLogicInstaller::Install(*container_);
}

GameHost::~GameHost() {
  loop_->Remove(perFrame_);
  if (waitForBackend_) loop_->Remove(waitForBackend_);
  // Services go before the loop they may have hooked into.
  container_.reset();
  if (GenericSystems::AudioSystem::ExposedContainer) GenericSystems::AudioSystem::ExposedContainer = nullptr;
}

void GameHost::Start() {
  container_->Start();
  perFrame_ = loop_->Add(engine::FramePhase::Update, [this] { container_->Tick(); });
  // The embedded backend answers on the frame after each call, in every run:
  // a replay or a script meets its answers on the frames the recording did,
  // whatever the machine's speed.
  if (auto* backend = dynamic_cast<EmbeddedBackend*>(&container_->Resolve<IBackendClient>())) {
    waitForBackend_ = loop_->Add(engine::FramePhase::EndOfFrame, [backend] { backend->WaitUntilIdle(); });
  }
  // A server's answers are waited for only headless, where frames have no
  // screen to keep moving and a script or replay must meet every answer on
  // the frame after its call; a window never waits on the network.
  if (auto* backend = dynamic_cast<HttpBackendClient*>(&container_->Resolve<IBackendClient>());
      backend && options_.headless) {
    waitForBackend_ = loop_->Add(engine::FramePhase::EndOfFrame, [backend] { backend->WaitUntilIdle(); });
  }
}
