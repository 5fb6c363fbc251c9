/*
 * Drives a GameStateMachine by hand through a frame loop and checks the order, timing and failure
 * handling of its transitions. A test fires a GotoState signal on the bus, steps some frames, then
 * compares ActiveState() and the step names that the states append to one shared journal. The
 * fixture connects only A to B, so C is registered but has no way in or out. Failures during a
 * transition are looked for in captured logs, so a test must create its log sink before it fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/util/TypeName.h"
#include "flow/statemachine/GameStateExceptions.h"
#include "flow/statemachine/GameStateMachine.h"
#include "flow/statemachine/GameStateTransition.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"

namespace {

struct Journal {
  std::vector<std::string> steps;
  IGameStateMachine* machine = nullptr;
  std::string activeDuringEnter;
};

// Each step records itself, then waits a frame, as real states do.
template <int N>
class RecordingState final : public IGameState {
 public:
  explicit RecordingState(Journal& journal) : journal_(journal) {}
  engine::Routine Enter() override {
    journal_.steps.push_back(Name() + ".Enter");
    // The machine pointer is null until the fixture's constructor body sets it. The name is taken
    // before the wait below, so it shows which state counted as active while Enter was still
    // running.
    if (journal_.machine && journal_.machine->ActiveState()) {
      journal_.activeDuringEnter = engine::DemangledName(typeid(*journal_.machine->ActiveState()));
    }
    co_await engine::NextFrame{};
  }
  engine::Routine Load() override {
    journal_.steps.push_back(Name() + ".Load");
    co_await engine::NextFrame{};
  }
  engine::Routine Unload() override {
    journal_.steps.push_back(Name() + ".Unload");
    co_await engine::NextFrame{};
  }
  engine::Routine Exit() override {
    journal_.steps.push_back(Name() + ".Exit");
    co_await engine::NextFrame{};
  }
  static std::string Name() { return "S" + std::to_string(N); }

 private:
  Journal& journal_;
};

using StateA = RecordingState<0>;
using StateB = RecordingState<1>;
using StateC = RecordingState<2>;

class GameStateMachineTest : public ::testing::Test {
 protected:
  // The machine takes runner and bus, so both must stay declared above it. The states are declared
  // below it but exist by the time this body registers them.
  GameStateMachineTest() : machine(runner, bus) {
    journal.machine = &machine;
    machine.RegisterState(a);
    machine.RegisterState(b);
    machine.RegisterState(c);
    machine.SetEntryState(*a);
    machine.ConnectState(*a, *b, std::make_unique<GameStateTransition>(*a, *b));
  }
  // Called from the initialiser of bus, so the signals are declared before the wrapper is built
  // and before the machine receives it.
  static engine::SignalBus& Declared(engine::SignalBus& bus) {
    SignalCatalogue::DeclareAll(bus);
    return bus;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame();
  }

  Journal journal;
  engine::FrameLoop loop;
  engine::RoutineRunner runner{loop};
  engine::SignalBus signalBus;
  SignalBusWrapper bus{Declared(signalBus)};
  GameStateMachine machine;
  std::shared_ptr<StateA> a = std::make_shared<StateA>(journal);
  std::shared_ptr<StateB> b = std::make_shared<StateB>(journal);
  std::shared_ptr<StateC> c = std::make_shared<StateC>(journal);
};

TEST_F(GameStateMachineTest, TransitionRunsExitUnloadLoadEnterThenChangesActiveState) {
  bus.Fire(GameFlowSignals::GotoState::To<StateB>());
  // Firing alone does not switch the state; the frames below carry the transition out.
  EXPECT_EQ(machine.ActiveState(), a.get());
  Frames(20);
  EXPECT_EQ(journal.steps, (std::vector<std::string>{"S0.Exit", "S0.Unload", "S1.Load", "S1.Enter"}));
  EXPECT_EQ(machine.ActiveState(), b.get());
  // B's Enter still saw A as active, so the switch comes after the target's last step.
  EXPECT_EQ(journal.activeDuringEnter, engine::DemangledName(typeid(StateA)));
}

TEST_F(GameStateMachineTest, ActiveStateChangesInTheFrameTheTargetsEnterFinishes) {
  bus.Fire(GameFlowSignals::GotoState::To<StateB>());
  // One frame of waiting, then four steps of one frame each.
  Frames(4);
  // The two checks straddle the switch: 1 + 4 = 5 frames, so A is still active after 4 and B is
  // active after 5. One wait more or less in the machine fails one of them.
  EXPECT_EQ(machine.ActiveState(), a.get());
  Frames(1);
  EXPECT_EQ(machine.ActiveState(), b.get());
}

TEST_F(GameStateMachineTest, MissingConnectionRaisesWithItsMessageAndChangesNothing) {
  engine::CapturingLogSink logs;
  bus.Fire(GameFlowSignals::GotoState::To<StateC>());
  Frames(5);
  EXPECT_TRUE(journal.steps.empty());
  EXPECT_EQ(machine.ActiveState(), a.get());
  // Both names go through the same helper as the journal's, so the test does not depend on how a
  // compiler spells these types.
  const std::string expected = "No connection from " + engine::DemangledName(typeid(StateA)) + " -> " +
                               engine::DemangledName(typeid(StateC)) + " defined. Please call ConnectStateFirst";
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, expected));
}

TEST_F(GameStateMachineTest, UnregisteredTargetIsCheckedBeforeConnections) {
  // Only the type is used, as the signal's target; no instance is made or registered.
  struct Stranger final : IGameState {
    engine::Routine Enter() override { co_return; }
    engine::Routine Load() override { co_return; }
    engine::Routine Unload() override { co_return; }
    engine::Routine Exit() override { co_return; }
  };
  // C has no connections at all; a stranger type is still reported as unregistered.
  machine.SetEntryState(*c);
  engine::CapturingLogSink logs;
  bus.Fire(GameFlowSignals::GotoState::To<Stranger>());
  Frames(2);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "NotRegisteredException"));
  EXPECT_EQ(machine.ActiveState(), c.get());
}

TEST_F(GameStateMachineTest, RegistrationKeepsTheFirstStateOfAType) {
  // Same type as b but another object, so the pointer comparison below tells which of the two was
  // kept.
  auto duplicate = std::make_shared<StateB>(journal);
  machine.RegisterState(duplicate);
  bus.Fire(GameFlowSignals::GotoState::To<StateB>());
  Frames(10);
  EXPECT_EQ(machine.ActiveState(), b.get());
}

TEST_F(GameStateMachineTest, ConnectingAPairTwiceIsAnError) {
  // The fixture has already connected this pair. The error reaches the caller directly, not
  // through the log.
  EXPECT_THROW(machine.ConnectState(*a, *b, std::make_unique<GameStateTransition>(*a, *b)), std::logic_error);
}

TEST_F(GameStateMachineTest, EntryStateAndResetRunNoSteps) {
  machine.SetEntryState(*c);
  EXPECT_EQ(machine.ActiveState(), c.get());
  // Back to A, because the only connection starts there.
  machine.SetEntryState(*a);
  bus.Fire(GameFlowSignals::GotoState::To<StateB>());
  Frames(10);
  // Drops the four steps of the move to B, so an empty journal at the end proves that Reset ran
  // none.
  journal.steps.clear();
  runner.StartRoutine(machine.Reset());
  // Checked before any frame runs: Reset takes effect as soon as its routine starts. The two
  // frames after it give a late step the chance to show up.
  EXPECT_EQ(machine.ActiveState(), a.get());
  Frames(2);
  EXPECT_TRUE(journal.steps.empty());
}

TEST_F(GameStateMachineTest, ExceptionInsideATransitionStepLeavesTheSourceActive) {
  class FailingLoad final : public IGameState {
   public:
    engine::Routine Enter() override { co_return; }
    engine::Routine Load() override {
      // Suspending first makes the exception surface on a later frame, in the middle of the
      // transition.
      co_await engine::NextFrame{};
      throw std::runtime_error("load failed");
    }
    engine::Routine Unload() override { co_return; }
    engine::Routine Exit() override { co_return; }
  };
  auto failing = std::make_shared<FailingLoad>();
  machine.RegisterState(failing);
  machine.ConnectState(*a, *failing, std::make_unique<GameStateTransition>(*a, *failing));
  engine::CapturingLogSink logs;
  bus.Fire(GameFlowSignals::GotoState::To<FailingLoad>());
  Frames(10);
  EXPECT_EQ(machine.ActiveState(), a.get());
  // A's finished steps are not rolled back: it stays active although it has already exited and
  // unloaded. FailingLoad writes nothing to the journal.
  EXPECT_EQ(journal.steps, (std::vector<std::string>{"S0.Exit", "S0.Unload"}));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "load failed"));
}

}  // namespace
