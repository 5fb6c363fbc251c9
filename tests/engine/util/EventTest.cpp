/*
 * Pins down how engine::Event calls its handlers: their order, changes made to the list while it
 * is being invoked, nested and aborted invocations, and how a ScopedConnection ends a
 * subscription. Most tests share a small log that owns one event, keeps handler tokens under a
 * name and records calls as name plus argument. Its Invoke empties the record first, so an
 * expectation on the result describes a single round. A handler that calls event.Invoke directly
 * adds to the round already being recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Event.h"

namespace {

using IntEvent = engine::Event<int>;

// Only the owner may invoke or clear; the sink connects.
template <class T>
concept CanInvoke = requires(T t) {
  t.Invoke(1);
};
template <class T>
concept CanClear = requires(T t) {
  t.Clear();
};
template <class T>
concept CanConnect = requires(T t) {
  t.Add([](int) {});
  t.Connect([](int) {});
};
static_assert(CanInvoke<IntEvent&> && CanClear<IntEvent&> && CanConnect<IntEvent&>);
// A missing member makes a requires expression false instead of breaking the build, which is what
// lets the negated checks be written.
static_assert(!CanInvoke<IntEvent::Sink> && !CanClear<IntEvent::Sink> && CanConnect<IntEvent::Sink>);

// An event whose handlers log their name and the argument ("a1").
class EventLog {
 public:
  void AddLogging(const std::string& name) {
    // The handler captures this, so the log must stay where it is while the event can call it.
    // Adding a name twice overwrites the first token, and that handler can then no longer be
    // removed by name.
    tokens[name] = event.Add([this, name](int value) { calls.push_back(name + std::to_string(value)); });
  }
  // "a", "b", "c"; `action` runs inside "b" on its first call.
  void AddStandardHandlers(std::function<void()> action) {
    AddLogging("a");
    tokens["b"] = event.Add([this, action = std::move(action)](int value) {
      calls.push_back("b" + std::to_string(value));
      if (!bActed) {
        // Raised before the action runs, so an action that invoked the event again would not start
        // itself a second time. It is not lowered again, so a log runs its action once.
        bActed = true;
        action();
      }
    });
    AddLogging("c");
  }
  std::vector<std::string> Invoke(int value) {
    // Because of this clearing, a nested invocation inside a handler has to use event.Invoke;
    // going through this helper would wipe the outer round's entries.
    calls.clear();
    event.Invoke(value);
    return calls;
  }

  IntEvent event;
  std::map<std::string, IntEvent::Token> tokens;
  std::vector<std::string> calls;
  bool bActed = false;
};

class EventRules : public ::testing::Test, public EventLog {};

using Calls = std::vector<std::string>;

TEST_F(EventRules, HandlersRunInTheOrderTheyWereAddedAndRemoveFindsTheToken) {
  AddLogging("a");
  AddLogging("b");
  AddLogging("c");
  EXPECT_EQ(Invoke(1), (Calls{"a1", "b1", "c1"}));
  // Real tokens differ from 0, so the Remove(0) below cannot hit a handler.
  EXPECT_NE(tokens["a"], 0u);

  event.Remove(tokens["b"]);
  event.Remove(tokens["b"]);  // twice, and an unknown token, change nothing more
  event.Remove(12345);
  event.Remove(0);
  EXPECT_EQ(event.Count(), 2u);
  EXPECT_EQ(Invoke(2), (Calls{"a2", "c2"}));
}

TEST(EventRulesTable, ChangesMadeByAHandlerDuringAnInvocation) {
  struct Case {
    const char* name;
    std::function<void(EventLog&)> action;  // run inside "b", once
    Calls first;
    Calls second;
  };
  // A removal counts at once for handlers not yet reached, an addition only from the next
  // invocation on. When "b" removes "c", round one gives a1 b1 and round two a2 b2; when "b" adds
  // "d", it first shows up as d2.
  const Case cases[] = {
      {"removes itself", [](EventLog& t) { t.event.Remove(t.tokens["b"]); }, {"a1", "b1", "c1"}, {"a2", "c2"}},
      {"removes a later handler", [](EventLog& t) { t.event.Remove(t.tokens["c"]); }, {"a1", "b1"}, {"a2", "b2"}},
      {"removes an earlier handler",
       [](EventLog& t) { t.event.Remove(t.tokens["a"]); },
       {"a1", "b1", "c1"},
       {"b2", "c2"}},
      {"adds a handler", [](EventLog& t) { t.AddLogging("d"); }, {"a1", "b1", "c1"}, {"a2", "b2", "c2", "d2"}},
      {"clears the event", [](EventLog& t) { t.event.Clear(); }, {"a1", "b1"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own log, since both the handlers and bActed outlast an invocation.
    EventLog log;
    log.AddStandardHandlers([&log, &c] { c.action(log); });
    EXPECT_EQ(log.Invoke(1), c.first);
    EXPECT_EQ(log.Invoke(2), c.second);
    // Every handler still subscribed logs one entry per round, so the length of the second round
    // is also the expected count.
    EXPECT_EQ(log.event.Count(), c.second.size());
  }
}

TEST_F(EventRules, ANestedInvocationRunsToTheEndFirstAndSeesEarlierChanges) {
  // "a" adds "d", then invokes the event again; the nested invocation starts
  // after the Add, so it calls "d"; the outer one does not.
  bool nested = false;
  tokens["a"] = event.Add([this, &nested](int value) {
    calls.push_back("a" + std::to_string(value));
    if (nested) return;
    nested = true;
    AddLogging("d");
    event.Invoke(value + 10);
  });
  // "b" removes "c" inside the nested invocation: the outer one skips it too.
  tokens["b"] = event.Add([this](int value) {
    calls.push_back("b" + std::to_string(value));
    if (value > 10) event.Remove(tokens["c"]);
  });
  AddLogging("c");
  // Outer a1 adds "d" and invokes with 1 + 10 = 11. That round logs a11, which returns early, then
  // b11, which removes "c", then d11. Back in the outer round only b1 is left: "c" is gone and "d"
  // came too late.
  EXPECT_EQ(Invoke(1), (Calls{"a1", "a11", "b11", "d11", "b1"}));
  // The flag is still set, so "a" only logs and no second "d" is added.
  EXPECT_EQ(Invoke(2), (Calls{"a2", "b2", "d2"}));
}

TEST_F(EventRules, DestroyingTheEventDuringItsInvocationStopsIt) {
  auto owned = std::make_unique<engine::Event<>>();
  owned->Add([&] {
    calls.push_back("a");
    owned.reset();
  });
  owned->Add([&] { calls.push_back("b"); });
  // The first handler empties owned in the middle of the call, so the call is made through a
  // pointer taken beforehand. After that handler returns, the event must end the round without
  // reaching "b".
  auto* raw = owned.get();
  raw->Invoke();
  EXPECT_EQ(calls, (Calls{"a"}));
  EXPECT_EQ(owned, nullptr);
}

TEST_F(EventRules, AnExceptionReachesTheCallerAndTheEventStaysUsable) {
  tokens["a"] = event.Add([this](int) {
    // Removing itself before throwing leaves a removal made during the round for the event to
    // settle while the exception passes through.
    event.Remove(tokens["a"]);
    throw std::runtime_error("handler failed");
  });
  AddLogging("b");
  EXPECT_THROW(event.Invoke(1), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Invoke(2), (Calls{"b2"}));
  // Adding and removing once more shows that the aborted round left nothing behind that would hold
  // back later changes.
  AddLogging("c");
  event.Remove(tokens["b"]);
  EXPECT_EQ(Invoke(3), (Calls{"c3"}));
}

TEST_F(EventRules, AConnectionRemovesItsHandlerWhenItEnds) {
  AddLogging("a");
  {
    const engine::ScopedConnection scoped = event.Connect([this](int v) { calls.push_back("s" + std::to_string(v)); });
    EXPECT_TRUE(scoped.Connected());
    EXPECT_EQ(Invoke(1), (Calls{"a1", "s1"}));
  }
  EXPECT_EQ(Invoke(2), (Calls{"a2"}));

  // Moving hands the subscription on; the moved-from object ends nothing.
  engine::ScopedConnection moved;
  {
    engine::ScopedConnection original = event.Connect([this](int v) { calls.push_back("m" + std::to_string(v)); });
    moved = std::move(original);
    EXPECT_FALSE(original.Connected());  // the moved-from state is what is checked
  }
  // The moved-from object was destroyed at the end of the block above; m3 shows that its
  // destructor left the handler in place.
  EXPECT_EQ(Invoke(3), (Calls{"a3", "m3"}));
  engine::ScopedConnection constructed(std::move(moved));
  EXPECT_EQ(Invoke(4), (Calls{"a4", "m4"}));

  // Assigning over a connection ends the one it held.
  constructed = event.Connect([this](int v) { calls.push_back("n" + std::to_string(v)); });
  // No m5 appears: the assignment removed the old handler as well as taking over the new one.
  EXPECT_EQ(Invoke(5), (Calls{"a5", "n5"}));
  constructed.Disconnect();
  constructed.Disconnect();
  EXPECT_FALSE(constructed.Connected());
  EXPECT_EQ(Invoke(6), (Calls{"a6"}));
}

TEST_F(EventRules, AHandlerMayEndItsOwnConnection) {
  // Declared before it is assigned, so that the handler can capture it by reference. The handler
  // reads it only during an invocation, when the connection is already in place.
  engine::ScopedConnection self;
  self = event.Connect([this, &self](int v) {
    calls.push_back("s" + std::to_string(v));
    self.Disconnect();
  });
  AddLogging("a");
  EXPECT_EQ(Invoke(1), (Calls{"s1", "a1"}));
  EXPECT_EQ(Invoke(2), (Calls{"a2"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventRules, AConnectionMayOutliveItsEvent) {
  engine::ScopedConnection connection;
  {
    engine::Event<> shortLived;
    connection = shortLived.Connect([] {});
  }
  connection.Disconnect();  // must not touch the destroyed event
  EXPECT_FALSE(connection.Connected());
}

TEST_F(EventRules, TheSinkAddsRemovesAndConnectsOnTheOwnersEvent) {
  // The sink refers to the owner's event and holds no copy, so handlers added through it run on
  // the fixture's own Invoke.
  IntEvent::Sink sink = event;
  const auto token = sink.Add([this](int v) { calls.push_back("t" + std::to_string(v)); });
  auto connection = sink.Connect([this](int v) { calls.push_back("c" + std::to_string(v)); });
  EXPECT_EQ(sink.Count(), 2u);
  EXPECT_EQ(Invoke(1), (Calls{"t1", "c1"}));
  sink.Remove(token);
  connection.Disconnect();
  EXPECT_EQ(sink.Count(), 0u);
  EXPECT_TRUE(Invoke(2).empty());
}

}  // namespace
