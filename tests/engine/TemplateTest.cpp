/*
 * Writes small content files to a temporary directory, loads them by key through an AssetLoader
 * and checks what comes out. Templates are then instantiated into the fixture's scene, and a
 * component made for the tests records which of its pointers were already set when it woke, so the
 * order of filling in and waking can be checked afterwards. Broken files, faulty fields and loads
 * that finish on a later frame are checked through the error texts and captured log messages.
 * Files have to be written before the load that reads them.
 */
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

namespace {

struct Greeting {
  std::string text = "hello";
};

// Checks references, fields and injection, and what it saw in Awake.
class Probe final : public engine::Component {
 public:
  int count = 0;
  engine::SceneObject* target = nullptr;
  engine::Button* button = nullptr;
  engine::SpriteRef sprite;
  Greeting* greeting = nullptr;
  // Stays false unless Awake ran and found all three pointers set, so a false value covers both a
  // missing and a too early Awake.
  bool readyInAwake = false;

  // The keys asked for here are the ones a template may give this component. "colour" in
  // Bad/Fields is not among them and is reported as "no such field".
  void ReadFields(engine::FieldReader& f) override {
    f.Read("count", count);
    f.Ref("target", target);
    f.Ref("button", button);
    f.Asset("sprite", sprite);
  }
  // Keeps the address of the container's object, not a copy, so the bound Greeting has to exist
  // for as long as the probe uses it.
  void Inject(engine::Container& c) override { greeting = &c.Resolve<Greeting>(); }

 protected:
  void Awake() override { readyInAwake = target && button && greeting; }
};

class Templates : public EngineTest {
 protected:
  testsupport::TempDirectory content;
  // The name has to be known before a template that uses it is loaded, as an unknown component
  // type fails the load itself.
  void SetUp() override { engine::ComponentRegistry::Register<Probe>("TemplateProbe"); }
  void Write(const std::string& name, const std::string& text) {
    // Names carry folders, as in "Bad/A.prefab", and opening an ofstream does not create missing
    // directories.
    std::filesystem::create_directories((content.Path() / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader looks for it.
    std::ofstream(content.Path() / name) << text;
  }
};

// Width and height differ, so the later check for a height of 20 cannot pass by reading the width.
constexpr const char* DotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"><rect width="10" height="20" fill="#fff"/></svg>)";

}  // namespace

TEST_F(Templates, ReferencesFieldsAndInjectionAreInPlaceBeforeAwake) {
  Write("Art/Dot.svg", DotSvg);
  // The probe sits on the root but refers to objects further down, so its references can be
  // resolved only once the tree exists. Paths start below the root: "Panel/Ok", not
  // "Root/Panel/Ok". Panel is inactive, which must not hide it from a reference.
  Write("UI/Probe.prefab", R"({"root": {"name": "Root", "rect": {}, "components": [
      {"type": "Canvas"},
      {"type": "TemplateProbe", "count": 3, "target": {"ref": "Panel"}, "button": {"ref": "Panel/Ok"},
       "sprite": {"asset": "Art/Dot.svg"}}],
    "children": [{"name": "Panel", "rect": {}, "active": false, "children": [
      {"name": "Ok", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}})");
  engine::AssetLoader loader(loop, content.Path());
  auto read = loader.LoadNow("UI/Probe");
  ASSERT_TRUE(read.asset) << read.error;
  auto layout = std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset);
  engine::Container container;
  Greeting greeting;
  container.BindInstance<Greeting>(greeting);
  auto& first = layout->Instantiate(scene, nullptr, &container);
  auto& second = layout->Instantiate(scene, nullptr, &container);
  auto* probe = first.GetComponent<Probe>();
  ASSERT_TRUE(probe);
  // No frame has run in this test, so Awake must have happened inside Instantiate.
  EXPECT_TRUE(probe->readyInAwake);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->target, first.FindChild("Panel"));
  EXPECT_EQ(probe->button, first.FindChild("Panel/Ok")->GetComponent<engine::Button>());
  EXPECT_EQ(probe->sprite->PixelHeight(), 20);
  EXPECT_EQ(probe->greeting, &greeting);
  // Each copy refers to its own objects, and inactive parts stay inactive.
  EXPECT_EQ(second.GetComponent<Probe>()->target, second.FindChild("Panel"));
  EXPECT_FALSE(first.FindChild("Panel")->ActiveSelf());
}

// Faults come in two kinds: those in the first list fail the load and leave no asset, while bad
// fields let the template load and are logged when it is instantiated.
TEST_F(Templates, BrokenTemplatesFailToLoadOrReportTheirFaults) {
  Write("Bad/UnknownType.prefab", R"({"root": {"name": "R", "components": [{"type": "NoSuchThing"}]}})");
  Write("Bad/NotJson.prefab", R"({"root": )");
  Write("Bad/MissingArt.prefab",
        R"({"root": {"name": "R", "components": [{"type": "Image", "sprite": {"asset": "Nope.svg"}}]}})");
  // A names B as its target and B names A, so loading A leads back to A.
  Write("Bad/A.prefab",
        R"({"root": {"name": "A", "components": [{"type": "TemplateProbe", "target": {"asset": "Bad/B"}}]}})");
  Write("Bad/B.prefab",
        R"({"root": {"name": "B", "components": [{"type": "TemplateProbe", "target": {"asset": "Bad/A"}}]}})");
  // Three faults in one component: each must be reported, so the first may not stop the reading of
  // the rest.
  Write("Bad/Fields.prefab", R"({"root": {"name": "R", "rect": {}, "components": [
      {"type": "TemplateProbe", "count": "three", "colour": 1, "target": {"ref": "Missing"}}]}})");
  engine::AssetLoader loader(loop, content.Path());
  struct Case {
    const char* key;
    const char* fragment;
  };
  const Case failures[] = {{"Bad/UnknownType", "unknown component type \"NoSuchThing\""},
                           {"Bad/NotJson", "not valid JSON"},
                           {"Bad/MissingArt", "No content file for the key Nope.svg"},
                           {"Bad/A", "refers to itself"},
                           {"../outside", "No content file"}};
  for (const auto& c : failures) {
    auto read = loader.LoadNow(c.key);
    EXPECT_FALSE(read.asset) << c.key;
    EXPECT_NE(read.error.find(c.fragment), std::string::npos) << c.key << ": " << read.error;
  }
  auto read = loader.LoadNow("Bad/Fields");
  ASSERT_TRUE(read.asset) << read.error;
  // Made after the load, so the messages checked below come from Instantiate.
  engine::CapturingLogSink log;
  std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset)->Instantiate(scene);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'count': expected a whole number"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'colour': no such field"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no object at path 'Missing'"));
}

TEST_F(Templates, LoaderCompletesOnTheNextFrameAndReportsFailures) {
  Write("Data/Record.json", R"({"speed": 2})");
  engine::AssetLoader loader(loop, content.Path());
  auto good = loader.Load("Data/Record");
  auto bad = loader.Load("Data/Absent");
  // Even a small file that is there does not complete inside Load; callers can rely on having a
  // frame to attach to the operation.
  EXPECT_FALSE(good->IsDone());
  Frames(1);
  ASSERT_TRUE(good->Succeeded());
  EXPECT_EQ(good->Result()->Key(), "Data/Record");
  // A failed load counts as done too, so code that waits for IsDone must still ask Succeeded.
  ASSERT_TRUE(bad->IsDone());
  EXPECT_FALSE(bad->Succeeded());
  EXPECT_FALSE(bad->Error().empty());
  // A key with another extension maps to the file that exists.
  EXPECT_EQ(loader.Resolve("Data/Record.mp3"), content.Path() / "Data/Record.json");
  // The result tells whether the loader still held the key: true the first time, false once it has
  // been let go.
  EXPECT_TRUE(loader.Release("Data/Record"));
  EXPECT_FALSE(loader.Release("Data/Record"));
}
