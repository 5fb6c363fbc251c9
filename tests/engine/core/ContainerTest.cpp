/*
 * Exercises a dependency container: bindings register factories, and objects are built when they
 * are first resolved or made. Small local types record how often they were built, what they were
 * given and when they died, so the tests can check sharing, lifetime and order. Wrong use, such as
 * a missing binding, a double binding or a cycle, must end in a CompositionError. Start and Tick
 * are tested with entries registered by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/Container.h"

namespace {

class IService {
 public:
  virtual ~IService() = default;
  virtual int Id() const = 0;
};

class Service final : public IService {
 public:
  // Counts constructions across all instances, which shows whether a factory ran at all and
  // whether it ran twice.
  explicit Service(int id) : id_(id) { ++created; }
  int Id() const override { return id_; }
  static inline int created = 0;

 private:
  int id_;
};

class Consumer final {
 public:
  // Keeps a reference and not a copy, so a test can compare its address with what the container
  // resolves. The service must outlive the consumer.
  explicit Consumer(IService& service) : service(service) {}
  IService& service;
};

class ContainerTest : public ::testing::Test {
 protected:
  // The counter is static and outlives each fixture, so without this reset a test would see
  // objects built by earlier ones.
  void SetUp() override { Service::created = 0; }
  engine::Container container;
};

TEST_F(ContainerTest, SingleIsCreatedOnFirstUseAndShared) {
  container.BindSingle<IService, Service>([](engine::Container&) { return std::make_unique<Service>(1); });
  container.BindSingle<Consumer>(
      [](engine::Container& c) { return std::make_unique<Consumer>(c.Resolve<IService>()); });
  // Binding alone must run no factory; the count stays 0 until Consumer is resolved, whose factory
  // in turn resolves the service.
  EXPECT_EQ(Service::created, 0);
  EXPECT_FALSE(container.IsCreated<IService>());

  auto& consumer = container.Resolve<Consumer>();
  EXPECT_EQ(Service::created, 1);
  EXPECT_EQ(&consumer.service, &container.Resolve<IService>());
  EXPECT_EQ(&container.Resolve<Consumer>(), &consumer);
  EXPECT_EQ(Service::created, 1);
}

TEST_F(ContainerTest, TransientGivesANewObjectEachTime) {
  int next = 0;
  // The factory counts up a local captured by reference, so the ids 1 and 2 prove that it ran once
  // per Make.
  container.BindTransient<IService, Service>([&](engine::Container&) { return std::make_unique<Service>(++next); });
  auto first = container.Make<IService>();
  auto second = container.Make<IService>();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Id(), 1);
  EXPECT_EQ(second->Id(), 2);
  // A transient has no shared instance to return a reference to, so Resolve refuses it; Make on a
  // single is refused in the same way in CompositionErrors.
  EXPECT_THROW(container.Resolve<IService>(), engine::CompositionError);
}

TEST_F(ContainerTest, AliasResolvesTheSameSingle) {
  container.BindSingle<Service>([](engine::Container&) { return std::make_unique<Service>(4); });
  container.BindAlias<IService, Service>();
  EXPECT_EQ(&container.Resolve<IService>(), &container.Resolve<Service>());
  EXPECT_EQ(Service::created, 1);
}

TEST_F(ContainerTest, CompositionErrors) {
  EXPECT_THROW(container.Resolve<IService>(), engine::CompositionError);
  container.BindSingle<IService, Service>([](engine::Container&) { return std::make_unique<Service>(1); });
  // The extra parentheses keep the comma between the template arguments from being read as a macro
  // argument separator.
  EXPECT_THROW(
      (container.BindSingle<IService, Service>([](engine::Container&) { return std::make_unique<Service>(2); })),
      engine::CompositionError);
  EXPECT_THROW(container.Make<IService>(), engine::CompositionError);

  // The factory asks for the type it is building. The container has to notice this and throw, or
  // the call would recurse without end; the return only satisfies the lambda's type.
  container.BindSingle<Consumer>([](engine::Container& c) {
    c.Resolve<Consumer>();  // a cycle
    return std::unique_ptr<Consumer>();
  });
  EXPECT_THROW(container.Resolve<Consumer>(), engine::CompositionError);
}

TEST_F(ContainerTest, StartCreatesEntriesAndTickCallsPerFrameEntries) {
  struct Startup final : engine::IInitializable {
    void Initialize() override { ++initialised; }
    int initialised = 0;
  };
  struct Ticker final : engine::IPerFrame {
    void OnFrame() override { ++frames; }
    int frames = 0;
  };
  container.BindSingle<Startup>([](engine::Container&) { return std::make_unique<Startup>(); });
  container.BindSingle<Ticker>([](engine::Container&) { return std::make_unique<Ticker>(); });
  container.AddStartupEntry<Startup>();
  container.AddPerFrameEntry<Ticker>();
  // Registering a per-frame entry must not build it yet.
  EXPECT_FALSE(container.IsCreated<Ticker>());
  container.Start();
  EXPECT_EQ(container.Resolve<Startup>().initialised, 1);
  container.Tick();
  container.Tick();
  EXPECT_EQ(container.Resolve<Ticker>().frames, 2);
}

TEST_F(ContainerTest, SinglesAreDestroyedInReverseCreationOrder) {
  std::vector<int> destroyed;
  // Each object writes its id into the log when it dies. The log is declared outside the inner
  // scope because it must still exist while the container destroys its objects.
  struct Tracked {
    Tracked(std::vector<int>& log, int id) : log(log), id(id) {}
    ~Tracked() { log.push_back(id); }
    std::vector<int>& log;
    int id;
  };
  struct First : Tracked {
    using Tracked::Tracked;
  };
  struct Second : Tracked {
    using Tracked::Tracked;
  };
  {
    engine::Container scoped;
    scoped.BindSingle<First>([&](engine::Container&) { return std::make_unique<First>(destroyed, 1); });
    // The factory resolves First before it builds its own object, so First is complete earlier
    // although Second was requested. Reverse order then destroys Second first and gives {2, 1}, so
    // that a dependent never outlives what it uses.
    scoped.BindSingle<Second>([&](engine::Container& c) {
      c.Resolve<First>();
      return std::make_unique<Second>(destroyed, 2);
    });
    scoped.Resolve<Second>();
  }
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
}

}  // namespace
