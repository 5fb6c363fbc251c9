/*
 * Composes the whole game around one level file and checks that file as the game starts. The
 * constructor settles the level index and the data directory, then composes the game with a
 * LevelSession entry and ties the level's key to the file. Start reads the level back through that
 * key, so the check sees what the key serves. The order matters: the key must be tied before
 * anything loads it.
 */
#include "composition/LevelSessionHost.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "composition/Installers.h"
#include "composition/Main.h"
#include "composition/ToolDataDirectory.h"
#include "engine/Engine.h"
#include "engine/assets/TextAsset.h"
#include "engine/util/DataDirectory.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/characters/CharacterDefinitionJson.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/LevelFileName.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"

namespace {

// Main and its states as in the game, with the session as the start-up entry.
GameHost::EntryInstaller SessionEntry(LevelSessionSettings settings) {
  // The outer function and the factory inside it each hold their own copy of settings, because
  // both are called after SessionEntry has returned.
  return [settings](engine::Container& container) {
    MainInstaller::BindMainAndStates(container);
    container.BindSingle<LevelSession>([settings](engine::Container& c) {
      return std::make_unique<LevelSession>(
          c.Resolve<Main>(), c.Resolve<IGameStateMachine>(), c.Resolve<engine::IRoutineRunner>(),
          c.Resolve<ISignalBus>(), c.Resolve<IAssetProvider>(), c.Resolve<IAuthenticationService>(),
          c.Resolve<IPlayerDataService>(), c.Resolve<IShopController>(), c.Resolve<IGameModel>(), settings);
    });
    // Main is not added as an entry here. It gets made because the session's factory resolves it,
    // and its constructor builds the state graph the session needs.
    container.AddStartupEntry<LevelSession>();
  };
}

}  // namespace

// An explicit levelNumber wins over the file name. Numbers count from 1 and indexes from 0, so
// levelNumber 3 gives index 2; a file name that yields no index gives 0.
int LevelSessionOptions::LevelIndex() const {
  if (levelNumber) return *levelNumber - 1;
  return LevelFileName::LevelIndexOf(levelFile.filename().string()).value_or(0);
}

LevelSessionHost::LevelSessionHost(LevelSessionOptions options) {
  try {
    // Done before the data directory is made, so a file name with too large a number fails with
    // nothing created.
    level_ = options.LevelIndex();
  } catch (const std::out_of_range& tooLarge) {
    throw std::runtime_error(options.levelFile.filename().string() + ": " + tooLarge.what());
  }
  data_ = std::make_unique<ToolDataDirectory>(options.game.dataDirectory, "play");
  // options is this constructor's own copy. The directory is written back into it before GameHost
  // receives it, so the game uses the prepared directory and not the possibly empty one the caller
  // gave.
  options.game.dataDirectory = data_->Path();
  game_ = std::make_unique<GameHost>(options.game, SessionEntry(LevelSessionSettings{level_}));
  // Before anything loads the key: from here on it is the file.
  std::error_code ignored;
  // With an error code this overload reports failure by an empty path instead of throwing, and the
  // path as given is then used. An absolute path keeps pointing at the same file if the working
  // directory changes.
  const std::filesystem::path file = std::filesystem::absolute(options.levelFile, ignored);
  Engine().Assets().ServeKeyFromFile(AssetCatalogue::LevelKey(level_), file.empty() ? options.levelFile : file);
}

LevelSessionHost::~LevelSessionHost() = default;

engine::Engine& LevelSessionHost::Engine() { return Services().Resolve<engine::Engine>(); }

LevelSession& LevelSessionHost::Session() { return Services().Resolve<LevelSession>(); }

bool LevelSessionHost::Start(std::string& error) {
  game_->Start();
  // Read through the key, as the session and the replay read it.
  const engine::AssetReadResult read = Engine().Assets().LoadNow(AssetCatalogue::LevelKey(level_));
  // The cast gives null both for a missing asset and for an asset of another type. An empty
  // read.error marks the second case, which gets its own message.
  const auto* text = dynamic_cast<const engine::TextAsset*>(read.asset.get());
  if (!text) {
    error = read.error.empty() ? "is no text" : read.error;
    return false;
  }
  try {
    const MapConfig config = MapConfigJson::Parse(text->Text());
    // Built once here for the message; the game model only logs it.
    Services().Resolve<IMapLoader>().LoadFromJson(text->Text());
    // The swap state's board would stop half built at a passenger it has no view for.
    const auto& kinds = CharacterDefinitionJson::KindNames();
    for (size_t i = 0; i < config.PredefinedEntities.size(); ++i) {
      const std::string& view = config.PredefinedEntities[i].AssetId;
      // The match is exact, prefix and letter case included: a kind "X" is accepted only as
      // "GameElements/X".
      if (std::none_of(kinds.begin(), kinds.end(),
                       [&](const std::string& kind) { return view == "GameElements/" + kind; })) {
        // The index counts from 0, so a fault in the third entity is reported as
        // "PredefinedEntities[2].AssetId". The handler below catches this throw too, so it reaches
        // the caller in the same form as a parser's error.
        throw LevelDefinitionError("PredefinedEntities[" + std::to_string(i) + "].AssetId",
                                   "'" + view + "' is not a passenger view key");
      }
    }
  } catch (const LevelDefinitionError& failure) {
    error = failure.what();
    return false;
  }
  return true;
}
