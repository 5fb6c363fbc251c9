/*
 * Builds the whole session in the constructor: it checks the level text, settles the data
 * directory, writes the text there, creates the game with the editor's own bindings and points the
 * level key at the written file. The accessors hold nothing themselves and look their objects up
 * in the game's container.
 */
#include "composition/editor/EditorHost.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "assets/AssetCatalogue.h"
#include "composition/Installers.h"
#include "composition/Main.h"
#include "composition/ToolDataDirectory.h"
#include "composition/editor/EditorSession.h"
#include "composition/editor/LevelEditor.h"
#include "consumables/IConsumableFactory.h"
#include "engine/Engine.h"
#include "engine/device/AtomicFile.h"
#include "engine/util/DataDirectory.h"
#include "signals/ISignalBus.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/level/IMapExporter.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"

namespace {

constexpr int EditorLevel = 0;  // the editor plays its level as level 1

}  // namespace

EditorHost::EditorHost(EditorOptions options) {
  // The editor reads what it edits: a faulty text is refused before anything starts.
  MapConfigJson::Parse(options.text);
  data_ = std::make_unique<ToolDataDirectory>(options.game.dataDirectory, "edit");
  // The game gets the settled path, so it has a real directory even when none was asked for.
  options.game.dataDirectory = data_->Path();
  const std::filesystem::path testPlayFile = data_->Path() / "editor-test-play.txt";
  // Written before the game is built, so the file is there by the time the level key is served
  // from it.
  engine::WriteFileAtomically(testPlayFile, options.text);

  LevelEditorSettings settings{options.text, options.file, EditorLevel, options.analysis, options.out, testPlayFile};
  game_ = std::make_unique<GameHost>(options.game, [settings](engine::Container& container) {
    MainInstaller::BindMainAndStates(container);
    // The settings are captured by value: options ends with the constructor, so a factory that
    // runs later must not refer to it.
    container.BindSingle<LevelEditor>([settings](engine::Container& c) {
      return std::make_unique<LevelEditor>(c.Resolve<engine::Engine>().Loop(), c.Resolve<ISignalBus>(),
                                           c.Resolve<IGameModel>(), c.Resolve<IGameStateMachine>(),
                                           c.Resolve<IConsumableFactory>(), c.Resolve<IMapLoader>(),
                                           c.Resolve<IMapExporter>(), settings);
    });
    container.BindSingle<EditorSession>([](engine::Container& c) {
      // Made before anything that makes the tick manager, as LevelSession has it: the game
      // model then counts each tick before the entities act on it.
      c.Resolve<IGameModel>();
      return std::make_unique<EditorSession>(c.Resolve<Main>(), c);
    });
    container.AddStartupEntry<EditorSession>();
  });
  // This has to follow the creation of game_, because Engine() resolves through its container.
  Engine().Assets().ServeKeyFromFile(AssetCatalogue::LevelKey(EditorLevel), testPlayFile);
}

EditorHost::~EditorHost() = default;

engine::Engine& EditorHost::Engine() { return Services().Resolve<engine::Engine>(); }

EditorSession& EditorHost::Session() { return Services().Resolve<EditorSession>(); }

LevelEditor& EditorHost::Editor() { return Services().Resolve<LevelEditor>(); }
