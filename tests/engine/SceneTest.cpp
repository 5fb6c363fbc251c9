/*
 * Checks scene objects through the calls their components receive and through the tree they form.
 * A Recorder component writes each life cycle call, with its tag, to the journal, which the
 * SceneLife fixture points at its own events for the length of a test. Tests then change the
 * hierarchy, run frames where work is deferred to them, and compare the journal or query names,
 * sibling order and world transforms.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

std::vector<std::string>* journal = nullptr;

class Recorder final : public engine::Component {
 public:
  std::string tag;
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}

 protected:
  void Log(const char* what) {
    // The journal is null outside a test body, when components may still be torn down.
    if (journal) journal->push_back(tag + ":" + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

}  // namespace

class SceneLife : public EngineTest {
 protected:
  std::vector<std::string> events;
  void SetUp() override { journal = &events; }
  // events is destroyed before the EngineTest base, so a callback during the base's teardown must
  // no longer find it.
  void TearDown() override { journal = nullptr; }
};

TEST_F(SceneLife, LifeCycleRunsInOrder) {
  auto& object = scene.CreateObject("Object");
  object.AddComponent<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Frames(2);
  object.SetActive(false);
  Frames(1);
  object.SetActive(true);
  object.Destroy();
  EXPECT_EQ(events.back(), "r:OnEnable");  // destruction waits for the end of the frame
  Frames(1);
  // Start comes once, not again after the second OnEnable. The object destroyed in that frame gets
  // no further Update, and OnDisable precedes OnDestroy.
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:Update", "r:OnDisable",
                                              "r:OnEnable", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(SceneLife, InactiveObjectsAwakeOnFirstActivation) {
  auto& parent = scene.CreateObject("Parent");
  parent.SetActive(false);
  auto& child = scene.CreateObject("Child", &parent);
  // The child itself is active; the inactive parent alone holds back its Awake.
  child.AddComponent<Recorder>("child");
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
}

TEST_F(SceneLife, DestroyedObjectsReportItAndAreNotFound) {
  auto& root = scene.CreateObject("Root");
  auto& child = scene.CreateObject("Child", &root);
  child.AddComponent<Recorder>("child");
  EXPECT_EQ(scene.Find("Child"), &child);
  EXPECT_EQ(scene.Find("Root/Child"), &child);
  root.Destroy();
  // Destroying the root marks its child at once, while the child's OnDestroy waits for the frame
  // to run.
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_EQ(scene.Find("Child"), nullptr);
  Frames(1);
  EXPECT_EQ(events.back(), "child:OnDestroy");
  // The shell answers safely after teardown.
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_EQ(child.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene.Roots().size(), 0u);
}

TEST_F(SceneLife, FindSkipsInactiveObjectsButChildPathsDoNot) {
  auto& root = scene.CreateObject("Root");
  auto& panel = scene.CreateObject("Panel", &root);
  auto& button = scene.CreateObject("Button", &panel);
  panel.SetActive(false);
  EXPECT_EQ(scene.Find("Button"), nullptr);
  EXPECT_EQ(root.FindChild("Panel/Button"), &button);
  // An empty path means the object itself.
  EXPECT_EQ(root.FindChild(""), &root);
  EXPECT_EQ(root.FindChild("Panel/Missing"), nullptr);
}

TEST_F(SceneLife, SiblingOrderAndReparenting) {
  auto& parent = scene.CreateObject("Parent");
  auto& a = scene.CreateObject("A", &parent);
  auto& b = scene.CreateObject("B", &parent);
  auto& c = scene.CreateObject("C", &parent);
  a.SetAsLastSibling();
  EXPECT_EQ(parent.Children(), (std::vector<engine::SceneObject*>{&b, &c, &a}));
  c.SetAsFirstSibling();
  EXPECT_EQ(parent.Children(), (std::vector<engine::SceneObject*>{&c, &b, &a}));
  // A parent cannot move under its own child, as that would close a loop. The refused call leaves
  // the tree as it was, which the positions below rely on.
  EXPECT_THROW(parent.SetParent(&a), std::logic_error);

  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  a.SetLocalPosition({1, 1, 0});
  // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
  EXPECT_EQ(a.Position(), (engine::Vector3{12, 2, 0}));
  // With true the world position is kept, so the local one is recomputed; otherwise the object
  // would jump to (1, 1). It joins the roots at the end.
  a.SetParent(nullptr, true);
  EXPECT_EQ(a.Position(), (engine::Vector3{12, 2, 0}));
  EXPECT_EQ(scene.Roots().back(), &a);
}

TEST_F(SceneLife, WorldTransformFollowsRotation) {
  auto& parent = scene.CreateObject("Parent");
  parent.SetLocalRotation(90);
  auto& child = scene.CreateObject("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  // A quarter turn counter-clockwise takes (1, 0) to (0, 1), within the rounding of the sine and
  // cosine.
  EXPECT_NEAR(child.Position().x, 0.0f, 1e-5);
  EXPECT_NEAR(child.Position().y, 1.0f, 1e-5);
  EXPECT_FLOAT_EQ(child.Rotation(), 90.0f);
}
