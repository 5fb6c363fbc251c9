// Controls bound to operations in layout templates: real templates loaded
// from files, pressed through the event system like a player's finger.
#include <fstream>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/assets/Operations.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/EngineFixture.h"

using engine::InputEvent;

namespace {

// Call needs only a pointer to the probe, while the probe's Record needs Call to be complete,
// hence the declaration ahead.
class BindingProbe;

// The probe pointer serves only as an identity: it is compared and printed but not dereferenced,
// so a record stays usable after its probe is freed.
struct Call {
  const BindingProbe* probe;
  std::string what;
  bool operator==(const Call&) const = default;
};

// GoogleTest finds this by name and uses it to show the probe's address and the call when two
// lists differ.
void PrintTo(const Call& call, std::ostream* out) { *out << call.probe << " " << call.what; }

// Kept outside the probes, so that a call reaching a freed probe still shows.
std::vector<Call>& Calls() {
  // One list shared by all tests in the process, which is why SetUp empties it.
  static std::vector<Call> calls;
  return calls;
}

// Gives every kind of operation; records each call with its value.
class BindingProbe final : public engine::Component {
 public:
  void Launch() { Record("Launch"); }
  void Reset() { Record("Reset"); }
  void SetFlag(bool on) { Record(on ? "SetFlag(true)" : "SetFlag(false)"); }
  void SetVolume(float volume) {
    std::ostringstream text;
    // Streaming gives the short forms the tests expect, 0.75 and 1; std::to_string would give
    // 0.750000 and 1.000000.
    text << "SetVolume(" << volume << ")";
    Record(text.str());
  }
  void SetLevel(int level) { Record("SetLevel(" + std::to_string(level) + ")"); }
  void SetName(const std::string& name) { Record("SetName(" + name + ")"); }

 private:
  void Record(std::string what) { Calls().push_back({this, std::move(what)}); }
};

class Bindings : public EngineTest {
 protected:
  // Declared before the loader, which is built from its path.
  testsupport::TempDirectory content;
  engine::AssetLoader loader{loop, content.Path()};

  void SetUp() override {
    // The type and its operations are declared before any template is loaded, because loading
    // already checks component and operation names.
    engine::ComponentRegistry::Register<BindingProbe>("BindingProbe");
    using Ops = engine::Operations<BindingProbe>;
    // The name is what templates write after the dot. The method's parameter decides which control
    // events fit: Launch and Reset take nothing, the others one value.
    Ops::Declare("Launch", &BindingProbe::Launch);
    Ops::Declare("Reset", &BindingProbe::Reset);
    Ops::Declare("SetFlag", &BindingProbe::SetFlag);
    Ops::Declare("SetVolume", &BindingProbe::SetVolume);
    Ops::Declare("SetLevel", &BindingProbe::SetLevel);
    Ops::Declare("SetName", &BindingProbe::SetName);
    Calls().clear();
  }
  void Write(const std::string& name, const std::string& text) {
    // Names such as UI/Screen.prefab have a folder part, which has to exist before the file can be
    // opened.
    std::filesystem::create_directories((content.Path() / name).parent_path());
    std::ofstream(content.Path() / name) << text;
  }
  // The key leaves out the extension: UI/Screen loads UI/Screen.prefab. A failed load is reported
  // here but does not stop the test, so callers must check for null before using the result.
  std::shared_ptr<engine::LayoutTemplate> Load(const std::string& key) {
    auto read = loader.LoadNow(key);
    EXPECT_TRUE(read.asset) << read.error;
    return std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset);
  }
  // Screen 540 x 960, canvas scale 0.5: canvas (x, y) is screen (270 + x/2, 480 + y/2).
  void Tap(engine::Vector2 screen) {
    // Press and release go into separate frames, so the controls see the finger down for a whole
    // frame before it lifts.
    engine.PushInput(InputEvent::Down(0, screen));
    Frames(1);
    engine.PushInput(InputEvent::Up(0, screen));
    Frames(1);
  }
  static const BindingProbe* ProbeOn(engine::SceneObject& root, const char* path) {
    // An empty path means the root itself. The path must name an existing object, since the result
    // of FindChild is used unchecked.
    return root.FindChild(path)->GetComponent<BindingProbe>();
  }
  template <class Control>
  static const std::vector<std::string>& BoundTo(engine::SceneObject& root, const char* path) {
    // Both the object and a control of the asked type must be there; neither lookup is checked.
    return root.FindChild(path)->GetComponent<Control>()->BoundOperations();
  }
};

// Each control sits at its own place on a full-screen canvas; "Panel" holds
// a second probe, nearer to "Inner" than the root's.
constexpr const char* Screen = R"({"root": {"name": "Screen", "rect": {}, "components": [
    {"type": "Canvas"}, {"type": "BindingProbe"}],
  "children": [
    {"name": "Start", "rect": {"anchoredPosition": [-300, 400], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": "BindingProbe.Launch"}]},
    {"name": "Sound", "rect": {"anchoredPosition": [300, 400], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"},
                    {"type": "Toggle", "onValueChanged": ["BindingProbe.SetFlag", "BindingProbe.Launch"]}]},
    {"name": "Volume", "rect": {"sizeDelta": [400, 60]},
     "components": [{"type": "Image"},
                    {"type": "Slider", "onValueChanged": {"call": "BindingProbe.SetVolume", "on": "Panel"}}]},
    {"name": "Name", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [400, 100]},
     "components": [{"type": "Image"}, {"type": "InputField", "onEndEdit": "BindingProbe.SetName"}]},
    {"name": "Panel", "rect": {"anchoredPosition": [0, -700], "sizeDelta": [400, 150]},
     "components": [{"type": "BindingProbe"}],
     "children": [{"name": "Inner", "rect": {"stretch": true},
                   "components": [{"type": "Image"}, {"type": "Button", "onClick": "BindingProbe.Launch"}]}]}]}})";

}  // namespace

TEST_F(Bindings, PressedControlsCallTheirOperationsWithTheirValues) {
  Write("UI/Screen.prefab", Screen);
  auto layout = Load("UI/Screen");
  ASSERT_TRUE(layout);
  // Set up before the copy is made, because bindings that cannot find their target are logged
  // while instantiating.
  engine::CapturingLogSink log;
  auto& screen = layout->Instantiate(scene);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  const BindingProbe* root = ProbeOn(screen, "");
  // Two controls reach this probe by different ways. Volume lies outside Panel and names it with
  // "on"; Inner names nothing and finds it by searching upwards.
  const BindingProbe* panel = ProbeOn(screen, "Panel");

  EXPECT_EQ(BoundTo<engine::Button>(screen, "Start"), (std::vector<std::string>{"BindingProbe.Launch"}));
  EXPECT_EQ(BoundTo<engine::Toggle>(screen, "Sound"),
            (std::vector<std::string>{"BindingProbe.SetFlag", "BindingProbe.Launch"}));
  EXPECT_EQ(BoundTo<engine::Slider>(screen, "Volume"), (std::vector<std::string>{"BindingProbe.SetVolume"}));
  EXPECT_EQ(BoundTo<engine::InputField>(screen, "Name"), (std::vector<std::string>{"BindingProbe.SetName"}));
  EXPECT_TRUE(Calls().empty()) << "building the copy calls nothing";

  // Start's centre at canvas (-300, 400) is screen (270 - 150, 480 + 200) = (120, 680). The other
  // taps follow the same sum: Name at (0, -400) is (270, 280), and Panel at (0, -700) is (270,
  // 130).
  Tap({120, 680});  // Start
  Tap({420, 680});  // Sound on
  Tap({420, 680});  // Sound off
  // Volume spans screen x 170..370: a press three quarters along, then a drag past the end.
  engine.PushInput(InputEvent::Down(0, {320, 480}));
  Frames(1);
  // The press gave (320 - 170) / 200 = 0.75. This move ends 50 pixels beyond the right edge at
  // 370, and the value must stop at 1.
  engine.PushInput(InputEvent::Move(0, {420, 480}));
  Frames(1);
  // Letting go leaves the value as it is, so no third SetVolume is expected.
  engine.PushInput(InputEvent::Up(0, {420, 480}));
  Frames(1);
  // The tap gives the field the focus; only then does the text go to it. Return ends the edit,
  // which passes the whole text, "Ada", to SetName.
  Tap({270, 280});  // Name
  engine.PushInput(InputEvent::TextEntered("Ada"));
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Return));
  Frames(1);
  Tap({270, 130});  // Inner: the panel's probe is the nearest

  // The order matters as well as the content. Sound is bound to two operations, so each tap
  // records SetFlag first and then Launch, the latter taking no value.
  const std::vector<Call> expected{{root, "Launch"},         {root, "SetFlag(true)"}, {root, "Launch"},
                                   {root, "SetFlag(false)"}, {root, "Launch"},        {panel, "SetVolume(0.75)"},
                                   {panel, "SetVolume(1)"},  {root, "SetName(Ada)"},  {panel, "Launch"}};
  EXPECT_EQ(Calls(), expected);

  // A second copy binds to its own probes.
  auto& other = layout->Instantiate(scene);
  // Drops the first copy's nine calls, so that the list below holds only what the second copy
  // causes.
  Calls().clear();
  // Clicked directly, not tapped: both copies lie at the same place on the screen, so a tap would
  // not choose between them.
  other.FindChild("Start")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Calls(), (std::vector<Call>{{ProbeOn(other, ""), "Launch"}}));
}

TEST_F(Bindings, AnOverrideOfANestedTemplateReplacesTheBindingsOfItsField) {
  // All four buttons start with the same binding, so any difference seen in the outer template
  // comes from its overrides.
  Write("UI/Dialog.prefab", R"({"root": {"name": "Dialog", "rect": {}, "components": [{"type": "BindingProbe"}],
    "children": [
      {"name": "Ok", "rect": {}, "components": [{"type": "Button", "onClick": "BindingProbe.Launch"}]},
      {"name": "Cancel", "rect": {}, "components": [{"type": "Button", "onClick": "BindingProbe.Launch"}]},
      {"name": "Close", "rect": {}, "components": [{"type": "Button", "onClick": "BindingProbe.Launch"}]},
      {"name": "Help", "rect": {}, "components": [{"type": "Button", "onClick": "BindingProbe.Launch"}]}]}})");
  // An override replaces the field's whole list and adds nothing to it: Ok ends with Reset alone,
  // and null leaves Close with no binding. Help is not mentioned and keeps what the dialog gave
  // it.
  Write("UI/Outer.prefab", R"({"root": {"name": "Screen", "rect": {}, "components": [{"type": "BindingProbe"}],
    "children": [{"name": "Confirm", "template": {"asset": "UI/Dialog.prefab"}, "overrides": {
      "Ok": {"Button": {"onClick": "BindingProbe.Reset"}},
      "Cancel": {"Button": {"onClick": {"call": "BindingProbe.Launch", "on": ""}}},
      "Close": {"Button": {"onClick": null}}}}]}})");
  auto layout = Load("UI/Outer");
  ASSERT_TRUE(layout);
  engine::CapturingLogSink log;
  auto& screen = layout->Instantiate(scene);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  const BindingProbe* outer = ProbeOn(screen, "");
  // The nested dialog's root takes the name Confirm in the outer template, and its probe is nearer
  // to the buttons than the outer one.
  const BindingProbe* dialog = ProbeOn(screen, "Confirm");
  struct Press {
    const char* button;
    std::vector<std::string> bound;
    std::vector<Call> calls;
  };
  const Press presses[] = {
      {"Confirm/Ok", {"BindingProbe.Reset"}, {{dialog, "Reset"}}},       // the nearest probe above
      {"Confirm/Cancel", {"BindingProbe.Launch"}, {{outer, "Launch"}}},  // "on" is from the outer root
      {"Confirm/Close", {}, {}},
      {"Confirm/Help", {"BindingProbe.Launch"}, {{dialog, "Launch"}}},  // not overridden
  };
  for (const auto& press : presses) {
    Calls().clear();
    // Names alone do not tell where a call goes: Cancel and Help both list BindingProbe.Launch,
    // yet one reaches the outer probe and the other the dialog's. Hence the click and the recorded
    // calls as well.
    EXPECT_EQ(BoundTo<engine::Button>(screen, press.button), press.bound) << press.button;
    screen.FindChild(press.button)->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Calls(), press.calls) << press.button;
  }

  // An override's names are checked when the outer template loads.
  Write("UI/BadOuter.prefab", R"({"root": {"name": "Screen", "rect": {}, "children": [
    {"name": "Confirm", "template": {"asset": "UI/Dialog.prefab"},
     "overrides": {"Ok": {"Button": {"onClick": "BindingProbe.Fly"}}}}]}})");
  // Calls the loader directly, because the fixture's Load would report the expected failure as a
  // test failure. No copy is made: the unknown operation has to be found by loading alone.
  auto read = loader.LoadNow("UI/BadOuter");
  EXPECT_FALSE(read.asset);
  EXPECT_NE(read.error.find("/Screen/Confirm: override 'Ok': component Button, field 'onClick': BindingProbe has no "
                            "operation \"Fly\""),
            std::string::npos)
      << read.error;
}

TEST_F(Bindings, FaultyBindingsFailTheLoadOrTheCopyNamingTemplateObjectAndField) {
  // Root/Holder/Control holds the control; a probe sits beside the holder
  // and, if asked, on the root.
  auto layout = [](bool rootProbe, const char* type, const std::string& binding) {
    // The binding is spliced in as raw JSON after the type. With "onClick": "Start" the control
    // becomes {"type": "Button", "onClick": "Start"}. Side is a sibling of Holder, so its probe is
    // not above the control and an upward search must miss it.
    return std::string(R"({"root": {"name": "Root", "rect": {}, "components": [)") +
           (rootProbe ? R"({"type": "BindingProbe"})" : "") + R"(], "children": [
        {"name": "Side", "rect": {}, "components": [{"type": "BindingProbe"}]},
        {"name": "Holder", "rect": {}, "children": [{"name": "Control", "rect": {},
         "components": [{"type": ")" +
           type + "\", " + binding + "}]}]}]}}";
  };
  // The value is JSON text, so a string carries its own quotes while the number 3 stands bare. The
  // name doubles as the file name, so it must differ from case to case.
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    const char* value;
    const char* message;
  };
  // Mistakes that can be seen from names, types and the shape of the binding, without a copy. In
  // FloatToBool the first entry is valid, since Launch ignores the slider's value; the second
  // alone must fail the load.
  const Case atLoad[] = {
      {"UnknownComponent", "Button", "onClick", R"("NoSuchPresenter.Start")",
       "unknown component type \"NoSuchPresenter\""},
      {"UnknownOperation", "Button", "onClick", R"("BindingProbe.Fly")",
       "BindingProbe has no operation \"Fly\" (it has Launch, Reset, SetFlag, SetLevel, SetName, SetVolume)"},
      {"NoOperations", "Toggle", "onValueChanged", R"("Image.Show")",
       "Image has no operation \"Show\" (it declares none)"},
      {"FloatToBool", "Slider", "onValueChanged", R"(["BindingProbe.Launch", "BindingProbe.SetFlag"])",
       "BindingProbe.SetFlag takes a bool, but onValueChanged passes a float"},
      {"ClickToFloat", "Button", "onClick", R"("BindingProbe.SetVolume")",
       "BindingProbe.SetVolume takes a float, but onClick passes nothing"},
      {"FloatToInt", "Slider", "onValueChanged", R"("BindingProbe.SetLevel")",
       "BindingProbe.SetLevel takes an int, but onValueChanged passes a float"},
      {"TextToBool", "InputField", "onEndEdit", R"("BindingProbe.SetFlag")",
       "BindingProbe.SetFlag takes a bool, but onEndEdit passes a string"},
      {"NoDot", "Button", "onClick", R"("Start")", "\"Start\" is not \"Component.Operation\""},
      {"NotAName", "Button", "onClick", "3", "expected \"Component.Operation\" or {\"call\""},
      {"UnknownKey", "Button", "onClick", R"({"call": "BindingProbe.Launch", "at": "Holder"})", "unknown key \"at\""},
      {"NoCall", "Button", "onClick", R"({"on": "Holder"})", "a binding needs \"call\""},
  };
  for (const auto& c : atLoad) {
    // The root has a probe in these cases, so a missing target cannot be the reason for the
    // failure.
    Write(std::string("Bad/") + c.name + ".prefab",
          layout(true, c.type, std::string("\"") + c.field + "\": " + c.value));
    auto read = loader.LoadNow(std::string("Bad/") + c.name);
    EXPECT_FALSE(read.asset) << c.name;
    // For NoDot this gives: NoDot.prefab: /Root/Holder/Control: component Button, field 'onClick':
    // "Start" is not "Component.Operation".
    const std::string where = std::string(c.name) + ".prefab: /Root/Holder/Control: component " + c.type + ", field '" +
                              c.field + "': " + c.message;
    // Looks for the text anywhere in the error, so a case may give only the beginning of a longer
    // message, as NotAName does.
    EXPECT_NE(read.error.find(where), std::string::npos) << c.name << ": " << read.error;
  }

  // What only a copy shows: the copy says so and the control stays unbound.
  // The copies go under a host with a probe: a search stops at the copy's root.
  auto& host = scene.CreateUIObject("Host");
  host.AddComponent<BindingProbe>();
  // Names and types are right here, so these templates load; what is wrong is where the target
  // should be found. All of them use a Button, which the check for an empty binding list relies
  // on.
  const Case atCopy[] = {
      {"NoneAbove", "Button", "onClick", R"("BindingProbe.Launch")", "no BindingProbe on this object or above it"},
      {"NoObject", "Button", "onClick", R"({"call": "BindingProbe.Launch", "on": "Nowhere"})",
       "no object at path 'Nowhere'"},
      {"NotOnObject", "Button", "onClick", R"({"call": "BindingProbe.Launch", "on": "Holder"})",
       "object 'Holder' has no BindingProbe"},
  };
  for (const auto& c : atCopy) {
    // No probe on the root this time, which leaves the one on Side as the only probe inside the
    // copy.
    Write(std::string("Bad/") + c.name + ".prefab",
          layout(false, c.type, std::string("\"") + c.field + "\": " + c.value));
    auto read = Load(std::string("Bad/") + c.name);
    ASSERT_TRUE(read) << c.name;
    // A new sink for each case, so a message logged by an earlier copy cannot satisfy the check.
    engine::CapturingLogSink log;
    auto& copy = read->Instantiate(scene, &host);
    // Unlike a load error, this names the template by its key and gives the object's path in the
    // scene, starting from Host.
    const std::string where = std::string("Template Bad/") + c.name + ", object Host/Root/Holder/Control, component " +
                              c.type + ", field '" + c.field + "': " + c.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, where)) << c.name;
    EXPECT_TRUE(BoundTo<engine::Button>(copy, "Holder/Control").empty()) << c.name;
  }
}

TEST_F(Bindings, AControlWhoseTargetIsGoneDoesNothing) {
  // Presenter and Go are siblings, so the target can be destroyed while the button that calls it
  // lives on.
  Write("UI/Split.prefab", R"({"root": {"name": "Root", "rect": {}, "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Presenter", "rect": {}, "components": [{"type": "BindingProbe"}]},
      {"name": "Go", "rect": {"sizeDelta": [200, 100]},
       "components": [{"type": "Image"}, {"type": "Button", "onClick": {"call": "BindingProbe.Launch", "on": "Presenter"}}]}]}})");
  auto layout = Load("UI/Split");
  ASSERT_TRUE(layout);
  auto& copy = layout->Instantiate(scene);
  const BindingProbe* probe = ProbeOn(copy, "Presenter");
  // Go has no anchored position, so it lies at the canvas centre, which is screen (270, 480).
  Tap({270, 480});
  // Shows that the binding works before its target goes away; the counts of 1 below would prove
  // nothing otherwise.
  ASSERT_EQ(Calls(), (std::vector<Call>{{probe, "Launch"}}));

  copy.FindChild("Presenter")->Destroy();
  Frames(1);  // the probe is freed at the end of the frame
  Tap({270, 480});
  EXPECT_EQ(Calls().size(), 1u) << "no call reaches the destroyed presenter";
  auto* button = copy.FindChild("Go")->GetComponent<engine::Button>();
  // Clicked directly as well, so the result does not depend on the tap having hit the button.
  button->Click();
  EXPECT_EQ(Calls().size(), 1u);
  // The list tells what the control was bound to, not what can still be called, so the entry
  // remains after its target is gone.
  EXPECT_EQ(button->BoundOperations(), (std::vector<std::string>{"BindingProbe.Launch"}));
}
