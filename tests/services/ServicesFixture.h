// The player services on the real embedded backend (seed content copied to a
// temporary directory, so a test may change its tuning), a settable clock, a
// seeded random source, the English texts, in-memory preferences and a
// recorder of the signals the services fire.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/EmbeddedBackend.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/device/Localization.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/signals/SignalBus.h"
#include "engine/util/Random.h"
#include "services/AuthenticationService.h"
#include "services/CatalogService.h"
#include "services/InventoryService.h"
#include "services/PlayerDataService.h"
#include "services/PuzzleRewardService.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"
#include "signals/Signals.h"
#include "simulation/composition/SimulationBindings.h"
#include "support/InMemoryPreferences.h"
#include "support/TestGame.h"

namespace servicestest {

// A 7 x 9 cabin with one exit at the top and no passengers: with none
// required, a run passes with three stars before anybody moves (unless its
// one door is closed all along).
inline std::string EmptyCabin() {
  auto cell = [](int x, int y) { return nlohmann::json{{"x", x}, {"y", y}}; };
  nlohmann::json level = {{"Size", cell(7, 9)}, {"Turns", 10}, {"TotalSwaps", 3}, {"Required", 0}};
  level["AvailableExits"] = {cell(3, 8)};
  for (int y = 0; y < 8; ++y) level["GangwayFields"].push_back(cell(3, y));
  for (int x = 0; x < 7; ++x) {
    if (x != 3) level["WallFields"].push_back(cell(x, 8));
  }
  level["PredefinedEntities"] = nlohmann::json::array();
  return level.dump();
}

inline constexpr const char* DeviceId = "test-device";
inline constexpr const char* ReceiptKeyText = "services-test-receipt-key";
// 2024-05-10 08:00 UTC.
inline constexpr engine::UtcTicks Start = engine::UnixEpochTicks + 1715328000LL * engine::TicksPerSecond;
inline constexpr std::uint32_t Seed = 7;

class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture()
      : bus(std::make_unique<SignalBusWrapper>(engineBus)),
        runner(loop),
        clock(Start),
        random(Seed),
        localization(std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Localization" / "en.json") {
    SignalCatalogue::DeclareAll(engineBus);
    contentDirectory = directory.Path() / "Backend";
    std::filesystem::create_directories(contentDirectory);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Backend")) {
      if (entry.path().extension() == ".json") std::filesystem::copy(entry.path(), contentDirectory);
    }
    SetTitleData("energy_recharge_interval", "30");
    engine::Log::SetStderrEnabled(false);
  }
  ~ServicesFixture() override {
    StopServices();
    engine::Log::SetStderrEnabled(true);
  }

  // As when the game is closed: services go, the stored state stays.
  void StopServices() {
    backend.reset();  // first: answers still on their way are dropped with it
    puzzle.reset();
    inventory.reset();
    playerData.reset();
    catalog.reset();
    authentication.reset();
  }

  void SetTitleData(const std::string& key, const std::string& value) {
    const auto file = contentDirectory / "title_data.json";
    nlohmann::json title = nlohmann::json::parse(std::ifstream(file));
    title[key] = value;
    std::ofstream(file) << title.dump();
  }

  // Works on the stored player before the game's services start.
  template <class Work>
  void BeforeStart(Work work) {
    BackendContent content = BackendContent::LoadFromDirectory(contentDirectory);
    SqliteBackendStorage storage(directory.Path() / "backend.sqlite");
    ReceiptSigner receipts(ReceiptKeyText);
    BackendRules rules(storage, content, clock, receipts);
    auto login = rules.LoginWithCustomId({DeviceId, true});
    ASSERT_TRUE(login.Ok());
    work(rules, login.Value->SessionTicket);
  }

  // `afterCatalogue` runs once the catalogue service is made and before the
  // player data service is: what it subscribes runs between their handlers.
  void StartServices(bool offline = false, const std::function<void()>& afterCatalogue = {}) {
    StopServices();
    EmbeddedBackendSettings settings{directory.Path() / "backend.sqlite", contentDirectory, ReceiptKeyText, offline};
    settings.levelVerifier = levelVerifier;
    backend = std::make_unique<EmbeddedBackend>(loop, clock, settings);
    authentication = std::make_unique<AuthenticationService>(*bus, *backend, DeviceId);
    catalog = std::make_unique<CatalogService>(*bus, *backend, *authentication);
    if (afterCatalogue) afterCatalogue();
    playerData = std::make_unique<PlayerDataService>(*bus, *backend, *authentication, *catalog, preferences, clock);
    inventory =
        std::make_unique<InventoryService>(*bus, *backend, *catalog, *playerData, runner, clock, localization, random);
    puzzle = std::make_unique<PuzzleRewardService>(*playerData, *catalog);
  }

  // Logs in and lets the services load everything they load after a login.
  void StartAndLogIn() {
    StartServices();
    authentication->Authenticate({});
    Frames(10);
    ASSERT_NE(playerData->PlayerData(), nullptr);
  }

  // The simulation's own registrations in `simulation`, on this fixture's
  // bus, frame loop and routine runner.
  void InstallSimulation(engine::Container& simulation) {
    simulation.BindInstance<engine::FrameLoop>(loop);
    simulation.BindInstance<ISignalBus>(*bus);
    simulation.BindInstance<engine::IRoutineRunner>(runner);
    SimulationBindings::Install(simulation);
  }

  // Each frame first waits for the backend's worker to have posted the
  // answers to the calls made so far, so an answer arrives on the frame
  // after its call, however busy the machine is.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      if (backend) backend->WaitUntilIdle();
      loop.RunFrame();
    }
  }

  template <class S>
  std::vector<S>& Record() {
    auto recorded = std::make_shared<std::vector<S>>();
    bus->Subscribe<S>(this, static_cast<int>(recorders.size()), [recorded](const S& s) { recorded->push_back(s); });
    recorders.push_back(recorded);
    return *recorded;
  }

  testsupport::TempDirectory directory;
  std::filesystem::path contentDirectory;
  engine::FrameLoop loop;
  engine::SignalBus engineBus;
  std::unique_ptr<ISignalBus> bus;
  engine::RoutineRunner runner;
  engine::ManualUtcClock clock;
  engine::Random random;
  engine::Localization localization;
  InMemoryPreferences preferences;
  std::vector<std::shared_ptr<void>> recorders;
  const ILevelResultVerifier* levelVerifier = nullptr;  // the embedded backend's replay of submitted runs

  std::unique_ptr<EmbeddedBackend> backend;
  std::unique_ptr<AuthenticationService> authentication;
  std::unique_ptr<CatalogService> catalog;
  std::unique_ptr<PlayerDataService> playerData;
  std::unique_ptr<InventoryService> inventory;
  std::unique_ptr<PuzzleRewardService> puzzle;
};

}  // namespace servicestest
