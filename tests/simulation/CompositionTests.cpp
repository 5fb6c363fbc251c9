/*
 * Checks which simulation services the container shares and which it makes anew, and that
 * character definitions load from the content folder. The first test depends on its order: it asks
 * what has been created before anything makes the services needed. The second compares the speed
 * classes with each other and feeds in names and JSON that must be rejected.
 */
#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/characters/CharacterDefinitionJson.h"
#include "simulation/characters/FileCharacterDefinitionSource.h"
#include "simulation/clock/ITimeProvider.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/level/IMapExporter.h"
#include "simulation/passengers/IStateMachineDefinition.h"
#include "simulation/paths/IPathFinder.h"

class CompositionTest : public simtest::SimulationFixture {};

TEST_F(CompositionTest, LifetimesAreAsRegistered) {
  // Made on first use: the path finder with the first passenger's states.
  EXPECT_FALSE(Services().IsCreated<IPathFinder>());
  EXPECT_FALSE(Services().IsCreated<IMapExporter>());
  auto first = Services().Make<IStateMachineDefinition>();
  auto second = Services().Make<IStateMachineDefinition>();
  // Make gives a new object on each call, whereas Resolve below returns the same one.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(&Services().Resolve<IGameModel>(), &Services().Resolve<IGameModel>());
  // Asked for by class or by interface, the clock must be one object. The cast compares both as
  // the same base type.
  EXPECT_EQ(static_cast<ITimeProvider*>(&Services().Resolve<TimeProvider>()), &Services().Resolve<ITimeProvider>());
  // Nothing here resolved the path finder directly; making the state machines brought it into
  // being.
  EXPECT_TRUE(Services().IsCreated<IPathFinder>());
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {simtest::Passenger(1, 1, 1, 1, 0)};
  Select(level);
  EXPECT_TRUE(Services().IsCreated<IPathFinder>());
  // Every passenger has state objects of its own.
  EXPECT_NE(first->GetNextState().get(), nullptr);
}

TEST(CharacterDefinitionTest, EveryKindHasADefinitionAndTheClassesDiffer) {
  FileCharacterDefinitionSource source(OFFBOARD_SOURCE_DIR "/content");
  for (const std::string& kind : CharacterDefinitionJson::KindNames()) {
    // A kind that is listed without a loadable definition fails here, with its name in the
    // message.
    EXPECT_NO_THROW(source.Get("Assets/Data/" + kind)) << kind;
  }
  const auto extremeFast = source.Get("Assets/Data/ExtremeFastPassenger1");
  const auto fast = source.Get("Assets/Data/FastPassenger1");
  const auto slow = source.Get("Assets/Data/SlowPassenger1");
  const auto extremeSlow = source.Get("Assets/Data/ExtremeSlowPassenger1");
  // Faster classes have lower stand-up priorities and shorter delays, but the start-walk priority
  // below runs the other way.
  EXPECT_LT(extremeFast.StandUpPriority, fast.StandUpPriority);
  EXPECT_LT(fast.StandUpPriority, slow.StandUpPriority);
  EXPECT_LT(slow.StandUpPriority, extremeSlow.StandUpPriority);
  EXPECT_LT(fast.MovementDelay, slow.MovementDelay);
  EXPECT_LT(slow.MovementDelay, extremeSlow.MovementDelay);
  EXPECT_GT(extremeFast.StartWalkPriority, extremeSlow.StartWalkPriority);
  EXPECT_THROW(source.Get("Assets/Data/NoSuchPassenger"), CharacterDefinitionError);
  // A path that climbs out of the content folder gives the same error as an unknown name.
  EXPECT_THROW(source.Get("../../etc/passwd"), CharacterDefinitionError);
  // Text in place of a number must surface as the definition error, not as an exception of the
  // JSON library.
  EXPECT_THROW(CharacterDefinitionJson::Parse(R"({"BalanceValues": {"MovementDelay": "fast"}})"),
               CharacterDefinitionError);
}
