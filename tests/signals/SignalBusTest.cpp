/*
 * Sends signals through a SignalBusWrapper laid over an engine::SignalBus, then checks the signals
 * that SignalCatalogue declares. Most bus tests share a fixture with one log that handlers append
 * to, so comparing that vector shows who was called, with what value and in what order. A signal
 * type must be declared on the engine before the wrapper can subscribe to it or fire it: the
 * fixture's constructor does this for the local types, DeclareAll for the catalogue. Subscribe
 * lasts until an explicit Unsubscribe, while Connect returns a ScopedConnection that ends the
 * subscription with its own life.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/util/TypeName.h"
#include "signals/SignalBusWrapper.h"
#include "signals/SignalCatalogue.h"
#include "signals/Signals.h"

namespace {

// The value tells fires apart in the log: "late:2" can only come from the fire of Ping{2}.
struct Ping {
  int value = 0;
};
struct Pong {};
// Not among the types the fixture declares, which is why Fire, Subscribe, Connect and both kinds
// of unsubscribe are expected to throw for it.
struct Undeclared {};

class Recorder {
 public:
  // Keeps a reference to the log, not a copy, so several recorders write into one sequence and the
  // log must outlive them.
  explicit Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPing(const Ping& ping) { log_.push_back(name_ + ":" + std::to_string(ping.value)); }
  // Takes no argument although it is subscribed to Ping: the bus accepts member handlers with or
  // without the signal.
  void OnPingNoArgument() { log_.push_back(name_ + ":notified"); }
  void OnPong() { log_.push_back(name_ + ":pong"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class SignalBusTest : public ::testing::Test {
 protected:
  SignalBusTest() : bus(engine) {
    engine.Declare(typeid(Ping), "Test.Ping", false);
    engine.Declare(typeid(Pong), "Test.Pong", true);
  }
  // Declared before the wrapper, so it exists when the wrapper's constructor receives it and is
  // destroyed after it.
  engine::SignalBus engine;
  SignalBusWrapper bus;
  std::vector<std::string> log;
};

TEST_F(SignalBusTest, DeliversInSubscriptionOrderToBothHandlerForms) {
  Recorder a(log, "a"), b(log, "b");
  // b subscribes before a, so the expected order cannot come from sorting by name. Two methods of
  // the same receiver count as two handlers.
  bus.Subscribe<Ping>(&b, &Recorder::OnPing);
  bus.Subscribe<Ping>(&a, &Recorder::OnPingNoArgument);
  bus.Subscribe<Ping>(&a, &Recorder::OnPing);
  bus.Fire(Ping{7});
  EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:notified", "a:7"}));
}

TEST_F(SignalBusTest, UnsubscribeWithRecreatedPairFindsTheSubscription) {
  Recorder a(log, "a");
  bus.Subscribe<Ping>(&a, &Recorder::OnPing);
  bus.Subscribe<Ping>(&a, &Recorder::OnPingNoArgument);
  // Receiver and method are written out again here; the bus matches them by value and leaves the
  // other method of the same receiver subscribed.
  bus.Unsubscribe<Ping>(&a, &Recorder::OnPing);
  bus.Fire(Ping{1});
  EXPECT_EQ(log, (std::vector<std::string>{"a:notified"}));
}

TEST_F(SignalBusTest, HandlerUnsubscribedDuringDeliveryIsSkipped) {
  Recorder victim(log, "victim");
  bool removed = false;
  // A lambda cannot be compared with another, so the pair of owner and number (this, 1) identifies
  // the subscription.
  bus.Subscribe<Ping>(this, 1, [&](const Ping&) {
    log.push_back("first");
    // The strict Unsubscribe throws when the pair is gone, so without the flag the second fire
    // would fail here.
    if (!removed) bus.Unsubscribe<Ping>(&victim, &Recorder::OnPing);
    removed = true;
  });
  bus.Subscribe<Ping>(&victim, &Recorder::OnPing);
  bus.Fire(Ping{1});
  bus.Fire(Ping{2});
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

TEST_F(SignalBusTest, HandlerSubscribedDuringDeliveryWaitsForTheNextFire) {
  Recorder late(log, "late");
  bool subscribed = false;
  bus.Subscribe<Ping>(this, 1, [&](const Ping&) {
    log.push_back("first");
    // Subscribing the same pair twice is an error, so the flag keeps the second fire from trying
    // it again.
    if (!subscribed) {
      subscribed = true;
      bus.Subscribe<Ping>(&late, &Recorder::OnPing);
    }
  });
  bus.Fire(Ping{1});
  bus.Fire(Ping{2});
  // The late handler misses Ping{1}, during which it was added, and gets Ping{2}.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late:2"}));
}

TEST_F(SignalBusTest, NestedFireIsDeliveredBeforeTheOuterDeliveryContinues) {
  Recorder a(log, "a");
  bus.Subscribe<Ping>(this, 1, [&](const Ping&) {
    log.push_back("outer-1");
    // Fire returns only after the Pong handlers have run, which puts "a:pong" between the two
    // entries of this lambda.
    bus.Fire(Pong{});
    log.push_back("outer-1-after");
  });
  bus.Subscribe<Pong>(&a, &Recorder::OnPong);
  bus.Subscribe<Ping>(this, 2, [&](const Ping&) { log.push_back("outer-2"); });
  bus.Fire(Ping{});
  EXPECT_EQ(log, (std::vector<std::string>{"outer-1", "a:pong", "outer-1-after", "outer-2"}));
}

TEST_F(SignalBusTest, ExceptionFromHandlerReachesSenderAndStopsDelivery) {
  bus.Subscribe<Ping>(this, 1, [](const Ping&) { throw std::runtime_error("boom"); });
  bus.Subscribe<Ping>(this, 2, [&](const Ping&) { log.push_back("second"); });
  // The throwing handler is first in order, so an empty log afterwards shows that the second one
  // was not called.
  EXPECT_THROW(bus.Fire(Ping{}), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

TEST_F(SignalBusTest, ProgrammingFaultsAreErrors) {
  Recorder a(log, "a");
  EXPECT_THROW(bus.Fire(Undeclared{}), engine::SignalBusError);
  EXPECT_THROW(bus.Subscribe<Undeclared>(this, 1, [](const Undeclared&) {}), engine::SignalBusError);
  EXPECT_THROW(bus.Unsubscribe<Undeclared>(this, 1), engine::SignalBusError);
  // The lenient form forgives a missing subscription, not an undeclared type.
  EXPECT_THROW(bus.TryUnsubscribe<Undeclared>(this, 1), engine::SignalBusError);

  bus.Subscribe<Ping>(&a, &Recorder::OnPing);
  EXPECT_THROW(bus.Subscribe<Ping>(&a, &Recorder::OnPing), engine::SignalBusError);

  // The receiver is subscribed, but with another method, so this pair does not exist: the strict
  // form throws and the lenient one does nothing.
  EXPECT_THROW(bus.Unsubscribe<Ping>(&a, &Recorder::OnPingNoArgument), engine::SignalBusError);
  EXPECT_NO_THROW(bus.TryUnsubscribe<Ping>(&a, &Recorder::OnPingNoArgument));
  // The failed calls changed nothing.
  bus.Fire(Ping{3});
  // One entry only: the refused duplicate did not add a second delivery.
  EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

TEST_F(SignalBusTest, SameMethodOnAnotherReceiverIsAnotherHandler) {
  Recorder a(log, "a"), b(log, "b");
  bus.Subscribe<Ping>(&a, &Recorder::OnPing);
  bus.Subscribe<Ping>(&b, &Recorder::OnPing);
  bus.Unsubscribe<Ping>(&a, &Recorder::OnPing);
  bus.Fire(Ping{5});
  EXPECT_EQ(log, (std::vector<std::string>{"b:5"}));
}

TEST_F(SignalBusTest, ConnectedHandlersTakeTheirPlaceInSubscriptionOrder) {
  Recorder a(log, "a"), b(log, "b");
  bus.Subscribe<Ping>(&a, &Recorder::OnPing);
  // The connection has to be kept in a variable; a discarded one would end the subscription at the
  // end of the statement.
  const auto lambda =
      bus.Connect<Ping>([&](const Ping& ping) { log.push_back("lambda:" + std::to_string(ping.value)); });
  bus.Subscribe<Ping>(this, 1, [&](const Ping&) { log.push_back("tagged"); });
  const auto member = bus.Connect<Ping>(&b, &Recorder::OnPingNoArgument);
  bus.Fire(Ping{4});
  EXPECT_EQ(log, (std::vector<std::string>{"a:4", "lambda:4", "tagged", "b:notified"}));
}

TEST_F(SignalBusTest, AConnectionUnsubscribesWhenItEnds) {
  Recorder a(log, "a");
  {
    const auto scoped = bus.Connect<Ping>(&a, &Recorder::OnPing);
    // Builds the id from the same receiver and method, and so finds the subscription that Connect
    // made.
    EXPECT_TRUE(engine.IsSubscribed(typeid(Ping), engine::HandlerId::ForMember(&a, &Recorder::OnPing)));
  }
  EXPECT_EQ(engine.HandlerCount(typeid(Ping)), 0u);

  // Moved on, it still holds the subscription; reassigned, it ends it.
  engine::ScopedConnection kept;
  {
    auto original = bus.Connect<Ping>([&](const Ping&) { log.push_back("first"); });
    // The moved-from connection dies at the closing brace without ending the subscription, which
    // now belongs to the outer one.
    kept = std::move(original);
  }
  bus.Fire(Ping{});
  // The new subscription is made before the assignment ends the old one, so the next fire logs
  // "second" alone.
  kept = bus.Connect<Ping>([&](const Ping&) { log.push_back("second"); });
  bus.Fire(Ping{});
  kept.Disconnect();
  EXPECT_EQ(engine.HandlerCount(typeid(Ping)), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SignalBusTest, HandlersMayDisconnectDuringDeliveryAndTheRestKeepTheirOrder) {
  struct Case {
    const char* name;
    const char* disconnects;  // the handler that "b" disconnects on the first fire
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"itself", "b", {"a", "b", "c", "d", "a", "c", "d"}},
      {"a later handler", "c", {"a", "b", "d", "a", "b", "d"}},
      {"an earlier handler", "a", {"a", "b", "c", "d", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> calls;
    // Handlers reach each other's connections through this map. It dies with each pass of the
    // loop, so the next case starts without handlers of the last.
    std::map<std::string, engine::ScopedConnection> connections;
    bool done = false;
    for (const std::string name : {"a", "b", "c", "d"}) {
      // The name is captured by value because the loop variable is gone by the time the handler
      // runs.
      connections[name] = bus.Connect<Ping>([&, name](const Ping&) {
        calls.push_back(name);
        if (name == "b" && !done) {
          done = true;
          connections[c.disconnects].Disconnect();
        }
      });
    }
    bus.Fire(Ping{});
    bus.Fire(Ping{});
    // Disconnecting "c" from "b" skips it in the running delivery: a, b, d twice. Disconnecting
    // "a" comes too late for the first fire, so a, b, c, d is followed by b, c, d.
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(SignalBusTest, AConnectionEndsOnlyItsOwnSubscription) {
  Recorder a(log, "a");
  auto connection = bus.Connect<Ping>(&a, &Recorder::OnPing);
  // One id is subscribed once, whichever form was used.
  EXPECT_THROW(bus.Subscribe<Ping>(&a, &Recorder::OnPing), engine::SignalBusError);
  EXPECT_THROW((void)bus.Connect<Ping>(&a, &Recorder::OnPing), engine::SignalBusError);
  // The strict unsubscribe still finds a connected pair...
  bus.Unsubscribe<Ping>(&a, &Recorder::OnPing);
  EXPECT_THROW(bus.Unsubscribe<Ping>(&a, &Recorder::OnPing), engine::SignalBusError);
  // ...and the old connection leaves a new subscription of the pair alone.
  bus.Subscribe<Ping>(&a, &Recorder::OnPing);
  // Its own subscription already ended with the Unsubscribe above. The newer one has an equal id
  // but is not the connection's, so Ping{6} still arrives.
  connection.Disconnect();
  bus.Fire(Ping{6});
  EXPECT_EQ(log, (std::vector<std::string>{"a:6"}));
}

TEST_F(SignalBusTest, LambdaConnectionsNeedNoTagAndNeverCollide) {
  std::vector<engine::ScopedConnection> connections;
  int calls = 0;
  // All three lambdas come from one expression and have the same type, yet each gets a
  // subscription of its own.
  for (int i = 0; i < 3; ++i) connections.push_back(bus.Connect<Ping>([&](const Ping&) { ++calls; }));
  bus.Fire(Ping{});
  EXPECT_EQ(calls, 3);
  // Erasing moves the later connections down a place, and only the first subscription ends: 3
  // calls plus 2 make 5.
  connections.erase(connections.begin());
  bus.Fire(Ping{});
  EXPECT_EQ(calls, 5);
  EXPECT_THROW((void)bus.Connect<Undeclared>([](const Undeclared&) {}), engine::SignalBusError);
}

TEST(SignalBusLifetimeTest, AConnectionMayOutliveTheBus) {
  // Declared outside the block, so it is still alive after the bus and the wrapper are destroyed.
  engine::ScopedConnection connection;
  {
    engine::SignalBus engine;
    engine.Declare(typeid(Ping), "Test.Ping", false);
    SignalBusWrapper bus(engine);
    connection = bus.Connect<Ping>([](const Ping&) {});
  }
  connection.Disconnect();  // must not reach the destroyed bus
  EXPECT_FALSE(connection.Connected());
}

TEST(SignalCatalogueTest, WarnsOnlyForNonOptionalSignalsWithoutSubscriber) {
  engine::SignalBus engine;
  SignalCatalogue::DeclareAll(engine);
  SignalBusWrapper bus(engine);
  engine::CapturingLogSink logs;

  // Nobody is subscribed to either signal in this test; this one passes silently, while RefreshMap
  // below gives exactly one warning.
  bus.Fire(InputSignals::FingerTap(engine::Vector2{1, 2}));
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0u);

  bus.Fire(MetaGameSignals::RefreshMap{});
  EXPECT_EQ(logs.Messages(engine::LogLevel::Warning),
            std::vector<std::string>{"Fired signal MetaGameSignals.RefreshMap without subscriber"});
}

TEST(SignalCatalogueTest, DeclaresEveryContainerInTableOrder) {
  engine::SignalBus engine;
  SignalCatalogue::DeclareAll(engine);
  const auto names = engine.DeclaredNames();
  // Adding or removing a catalogue entry changes this count, and a new first or last entry changes
  // the names below.
  ASSERT_EQ(names.size(), 88u);
  EXPECT_EQ(names.front(), "GameFlowSignals.StartSwapMode");
  EXPECT_EQ(names.back(), "PreferencesSignal.PreferencesChanged");

  struct Case {
    std::type_index type;
    bool optional;
  };
  const Case cases[] = {
      {typeid(GameFlowSignals::ReturnToMap), true},         {typeid(GameFlowSignals::GotoState), false},
      {typeid(CoreGameSignals::SimulationTick), true},      {typeid(CoreGameSignals::LockSimulationTick), false},
      {typeid(AdsSignals::AdsPlacementStarted), true},      {typeid(UISignals::PopUpClosed), false},
      {typeid(UISignals::PlayPurchaseSuccessEffect), true}, {typeid(BackendSignals::CurrencyUpdate), false},
      {typeid(BackendSignals::ItemCatalogLoaded), true},    {typeid(ShopSignals::StoreLoadFailed), false},
      {typeid(TutorialSignals::TutorialFailed), true},      {typeid(CoreGameSignals::SwapRegistered), true},
      {typeid(CoreGameSignals::SwapUndone), true},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(engine.IsDeclared(c.type));
    EXPECT_EQ(engine.IsSubscriberOptional(c.type), c.optional) << engine::DemangledName(c.type);
  }
}

TEST(SignalCatalogueTest, PlacementSignalsAreRoutedByExactType) {
  engine::SignalBus engine;
  SignalCatalogue::DeclareAll(engine);
  SignalBusWrapper bus(engine);
  std::vector<std::string> received;
  // The vector's address serves as the owner half of the subscription's key.
  bus.Subscribe<AdsSignals::AdsPlacementFinished>(
      &received, 1, [&](const AdsSignals::AdsPlacementFinished& s) { received.push_back(s.PlacementId); });
  // Also built from a placement name, but of another type, so "energy" must not reach the handler.
  bus.Fire(AdsSignals::AdsPlacementIsReady("energy"));
  bus.Fire(AdsSignals::AdsPlacementFinished("reward"));
  EXPECT_EQ(received, std::vector<std::string>{"reward"});
}

}  // namespace
