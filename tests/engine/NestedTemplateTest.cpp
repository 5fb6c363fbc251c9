// Nested templates: a node that is a copy of another template, with
// overrides, loaded by the real asset loader from template files and
// instantiated into the real scene.
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "support/EngineFixture.h"

namespace {

// Writes JSON templates and SVG art into a temporary folder, loads them by key through an asset
// loader and instantiates them into the fixture's scene, then compares objects found by path. The
// templates build on each other: Screen and Row copy Reward, GoldReward is a copy of Reward at its
// root, and Shop copies Row and GoldReward, so a changed name or value in Reward moves
// expectations in several tests. The files must be on disk before a load, and the probe type
// registered. Faults surface in two stages: some fail the load with an error text, others are
// logged while the copy is made.
struct Service {};

// What a widget's own script sees: references, injection, and Awake order.
class WidgetProbe final : public engine::Component {
 public:
  // Null means the field was not written or its path led nowhere. The tests rely on both readings,
  // so the pointers must start out null.
  engine::SceneObject* panel = nullptr;
  engine::Image* icon = nullptr;
  // Reward never writes this field. Only Screen does, in an override on Reward1, which lets a test
  // see from which root an override's path is searched.
  engine::SceneObject* elsewhere = nullptr;
  Service* service = nullptr;
  // False covers two cases: Awake has not run yet, or it ran before the references and the service
  // were set.
  bool readyInAwake = false;

  // The names given to Ref are the JSON keys that templates use, so renaming one here means
  // changing the template strings as well.
  void ReadFields(engine::FieldReader& f) override {
    f.Ref("panel", panel);
    f.Ref("icon", icon);
    f.Ref("elsewhere", elsewhere);
  }
  // Keeps the address of the resolved object, so a test can compare it with the fixture's own
  // service. The service has to be bound in the container first, which SetUp does.
  void Inject(engine::Container& c) override { service = &c.Resolve<Service>(); }

 protected:
  // Samples the fields at the moment of waking, so it catches an Awake that comes too early even
  // if the fields are filled in later. The optional elsewhere is left out because most copies
  // never set it.
  void Awake() override { readyInAwake = panel && icon && service; }
};

// The two pictures differ in size so that a sprite's pixel size tells which one was loaded: 10 by
// 20 for the dot, 30 by 30 for the star.
constexpr const char* DotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"><rect width="10" height="20" fill="#fff"/></svg>)";
constexpr const char* StarSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><rect width="30" height="30" fill="#fc0"/></svg>)";

// The reusable widget: a panel with an icon, a label and a badge, and a
// script referring to its own objects.
constexpr const char* Reward = R"({"root": {"name": "Reward", "rect": {"sizeDelta": [200, 240]},
  "components": [{"type": "Image", "color": "#334455"},
                 {"type": "WidgetProbe", "panel": {"ref": "Panel"}, "icon": {"ref": "Panel/Icon"}}],
  "children": [
    {"name": "Panel", "rect": {"stretch": true}, "children": [
      {"name": "Icon", "rect": {"sizeDelta": [120, 120]},
       "components": [{"type": "Image", "sprite": {"asset": "Art/Dot.svg"}}]}]},
    {"name": "Label", "rect": {"anchoredPosition": [0, -90], "sizeDelta": [200, 50]},
     "components": [{"type": "Text", "term": "reward_coins", "args": ["100"]}]},
    {"name": "Badge", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]}})";

// A screen with three copies of the widget and an object of its own that
// has the same name as one inside the widget.
constexpr const char* Screen = R"({"root": {"name": "Screen", "rect": {}, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Panel", "rect": {}},
    {"name": "Reward1", "template": {"asset": "UI/Widgets/Reward.prefab"},
     "rect": {"anchoredPosition": [-300, 0]},
     "overrides": {
       "Panel/Icon": {"Image": {"color": "#ffcc00", "sprite": {"asset": "Art/Star.svg"}}},
       "Label": {"Text": {"term": "reward_gems"}, "scale": 1.5},
       "Badge": {"active": false},
       "": {"WidgetProbe": {"elsewhere": {"ref": "Panel"}}}}},
    {"name": "Reward2", "template": {"asset": "UI/Widgets/Reward.prefab"}, "rect": {"anchoredPosition": [0, 0]}},
    {"name": "Reward3", "template": {"asset": "UI/Widgets/Reward.prefab"},
     "overrides": {"": {"active": false, "rect": {"anchoredPosition": [300, 0]}}}}]}})";

// Copies of copies: a row of two widgets, and a variant whose root is a copy.
constexpr const char* Row = R"({"root": {"name": "Row", "rect": {"sizeDelta": [500, 260]}, "children": [
    {"name": "Left", "template": {"asset": "UI/Widgets/Reward"}, "rect": {"anchoredPosition": [-130, 0]}},
    {"name": "Right", "template": {"asset": "UI/Widgets/Reward"}, "rect": {"anchoredPosition": [130, 0]},
     "overrides": {"Label": {"Text": {"args": ["250"]}}}}]}})";
// The root node is itself the copy, so it has no components or children of its own. Override paths
// start at the copied root, which is why "Panel/Icon" is the same path here as inside Reward.
constexpr const char* GoldReward = R"({"root": {"name": "GoldReward", "template": {"asset": "UI/Widgets/Reward"},
  "overrides": {"Panel/Icon": {"Image": {"color": "#ffd700"}}}}})";
// Override paths may cross into a copy inside the copy: "Left/Panel/Icon" starts at Row's root,
// enters its Left widget and ends at that widget's icon. Featured writes no overrides, so what it
// shows comes from GoldReward.
constexpr const char* Shop = R"({"root": {"name": "Shop", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Offers", "template": {"asset": "UI/Widgets/Row"},
     "overrides": {"Left/Panel/Icon": {"Image": {"color": "#00ff00"}}, "Right/Badge": {"active": false}}},
    {"name": "Featured", "template": {"asset": "UI/Widgets/GoldReward"}}]}})";

// GoogleTest builds a new fixture for each test, so a test can write more files into its content
// folder without affecting the others.
class NestedTemplates : public EngineTest {
 protected:
  testsupport::TempDirectory content;
  engine::Container container;
  Service service;

  // Runs before each test body, so the loaders made there find the files on disk and the probe
  // type known by name. Registration is repeated under the same name for every test.
  void SetUp() override {
    engine::ComponentRegistry::Register<WidgetProbe>("WidgetProbe");
    container.BindInstance<Service>(service);
    Write("Art/Dot.svg", DotSvg);
    Write("Art/Star.svg", StarSvg);
    Write("UI/Widgets/Reward.prefab", Reward);
    Write("UI/Widgets/Row.prefab", Row);
    Write("UI/Widgets/GoldReward.prefab", GoldReward);
    Write("UI/Screen.prefab", Screen);
    Write("UI/Shop.prefab", Shop);
  }
  void Write(const std::string& name, const std::string& text) {
    // An output stream does not create missing folders, so without this step a name such as
    // "Cycle/A.prefab" would silently write nothing.
    std::filesystem::create_directories((content.Path() / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader can read it.
    std::ofstream(content.Path() / name) << text;
  }
  // Uses EXPECT because the fatal ASSERT macros need a function returning void. The result is null
  // when the load failed, and also when the asset loaded but is not a template.
  std::shared_ptr<engine::LayoutTemplate> Load(engine::AssetLoader& loader, const std::string& key) {
    auto read = loader.LoadNow(key);
    EXPECT_TRUE(read.asset) << read.error;
    return std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset);
  }
  // Throws when the object or component is absent, since a reference has no empty value;
  // GoogleTest reports the exception as a failure of that test. The path is relative to the given
  // root, and "" stands for the root itself.
  template <class T>
  static T& Get(engine::SceneObject& root, const char* path) {
    engine::SceneObject* object = root.FindChild(path);
    if (!object) throw std::runtime_error(std::string("no object ") + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error(std::string("no component on ") + path);
    return *component;
  }
};

// Reward gives its icon no color, so white is what an icon without an override shows.
const engine::Color White = engine::Color::White();
// The same text as Reward1's override in Screen; the two must be changed together.
const engine::Color Gold = *engine::Color::Parse("#ffcc00");

}  // namespace

// The three copies differ in what their nodes write. Reward1 has a rect and overrides, Reward2
// only a rect, and Reward3 places itself through an override of its own root.
TEST_F(NestedTemplates, CopiesTakeTheNodesNameAndPlaceAndTheirOverridesAndStayIndependent) {
  engine::AssetLoader loader(loop, content.Path());
  auto screenTemplate = Load(loader, "UI/Screen");
  ASSERT_TRUE(screenTemplate);
  // The sink has to exist before Instantiate, because it is what collects the errors logged there.
  engine::CapturingLogSink logs;
  auto& screen = screenTemplate->Instantiate(scene, nullptr, &container);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list when there were no errors.
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u) << logs.Messages(engine::LogLevel::Error).front();

  auto* first = screen.FindChild("Reward1");
  auto* second = screen.FindChild("Reward2");
  auto* third = screen.FindChild("Reward3");
  ASSERT_TRUE(first && second && third);
  // The node's name replaces the one written at the widget's root, so no child called Reward is
  // left.
  EXPECT_EQ(screen.FindChild("Reward"), nullptr);
  // The screen's own Panel plus three copies. A copy becomes the node itself and adds no wrapper
  // object around it.
  EXPECT_EQ(screen.Children().size(), 4u);
  // The node's rect changes only what it names: the widget's size stays.
  EXPECT_EQ(first->Rect()->anchoredPosition, (engine::Vector2{-300, 0}));
  EXPECT_EQ(first->Rect()->sizeDelta, (engine::Vector2{200, 240}));
  // Reward3's node has no rect. Its position comes from the override with the empty path, which
  // addresses the copy's root.
  EXPECT_EQ(third->Rect()->anchoredPosition, (engine::Vector2{300, 0}));
  EXPECT_FALSE(third->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());

  // Overrides: component fields, a property, a term keeping its arguments.
  EXPECT_EQ(Get<engine::Image>(*first, "Panel/Icon").color, Gold);
  EXPECT_EQ(Get<engine::Image>(*first, "Panel/Icon").sprite->PixelWidth(), 30);
  EXPECT_EQ(Get<engine::Text>(*first, "Label").Term(), "reward_gems");
  // The override writes only the term, so the "100" written in Reward has to survive it.
  EXPECT_EQ(Get<engine::Text>(*first, "Label").Args(), (std::vector<std::string>{"100"}));
  // The template gives scale as the single number 1.5, which applies to all three axes.
  EXPECT_EQ(first->FindChild("Label")->LocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
  EXPECT_FALSE(first->FindChild("Badge")->ActiveSelf());
  // ... on that copy only.
  EXPECT_EQ(Get<engine::Image>(*second, "Panel/Icon").color, White);
  EXPECT_EQ(Get<engine::Image>(*second, "Panel/Icon").sprite->PixelWidth(), 10);
  EXPECT_EQ(Get<engine::Text>(*second, "Label").Term(), "reward_coins");
  EXPECT_EQ(second->FindChild("Label")->LocalScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_TRUE(second->FindChild("Badge")->ActiveSelf());

  // The widget on its own, after the screen was made, is as it was written.
  engine::SceneObject& alone = Load(loader, "UI/Widgets/Reward")->Instantiate(scene, nullptr, &container);
  EXPECT_EQ(alone.Name(), "Reward");
  EXPECT_EQ(Get<engine::Image>(alone, "Panel/Icon").color, White);
  EXPECT_EQ(Get<engine::Text>(alone, "Label").Term(), "reward_coins");
  EXPECT_TRUE(alone.FindChild("Badge")->ActiveSelf());

  // Changing one copy at run time leaves the other.
  Get<engine::Image>(*second, "Panel/Icon").color = engine::Color::Black();
  EXPECT_EQ(Get<engine::Image>(*first, "Panel/Icon").color, Gold);
}

// The name "Panel" exists both in the screen and inside each widget, so a path searched from the
// wrong root finds a real but different object, and the pointer comparisons tell them apart.
TEST_F(NestedTemplates, ReferencesResolveWithinTheirCopyAndOverridesFromTheOuterTemplate) {
  engine::AssetLoader loader(loop, content.Path());
  auto& screen = Load(loader, "UI/Screen")->Instantiate(scene, nullptr, &container);
  // Reward3 is left out because it is inactive and is checked separately below.
  for (const char* name : {"Reward1", "Reward2"}) {
    auto* copy = screen.FindChild(name);
    auto& probe = Get<WidgetProbe>(*copy, "");
    EXPECT_EQ(probe.panel, copy->FindChild("Panel")) << name;
    EXPECT_EQ(probe.icon, &Get<engine::Image>(*copy, "Panel/Icon")) << name;
    EXPECT_EQ(probe.service, &service) << name;
    EXPECT_TRUE(probe.readyInAwake) << name;
  }
  // Written in the screen, so found from the screen's root.
  EXPECT_EQ(Get<WidgetProbe>(screen, "Reward1").elsewhere, screen.FindChild("Panel"));
  // Shows that Reward1's override did not reach its sibling: Reward2 keeps the null it started
  // with.
  EXPECT_EQ(Get<WidgetProbe>(screen, "Reward2").elsewhere, nullptr);
  // Awake waits for the whole outer copy: the inactive copy has not woken.
  EXPECT_FALSE(Get<WidgetProbe>(screen, "Reward3").readyInAwake);
}

// Values can come from any of three levels. The right label's arguments, for example, are "100" in
// Reward and "250" in Row, and Shop leaves them alone, so "250" is expected.
TEST_F(NestedTemplates, CopiesOfCopiesAndVariantsTakeOverridesAtEveryDepth) {
  engine::AssetLoader loader(loop, content.Path());
  engine::CapturingLogSink logs;
  auto& shop = Load(loader, "UI/Shop")->Instantiate(scene, nullptr, &container);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u) << logs.Messages(engine::LogLevel::Error).front();
  EXPECT_EQ(Get<engine::Image>(shop, "Offers/Left/Panel/Icon").color, *engine::Color::Parse("#00ff00"));
  // Shop recolors only the left icon. The right widget is a copy of the same template inside the
  // same Row, so it must stay white.
  EXPECT_EQ(Get<engine::Image>(shop, "Offers/Right/Panel/Icon").color, White);
  EXPECT_FALSE(shop.FindChild("Offers/Right/Badge")->ActiveSelf());
  EXPECT_TRUE(shop.FindChild("Offers/Left/Badge")->ActiveSelf());
  EXPECT_EQ(Get<engine::Text>(shop, "Offers/Right/Label").Args(), (std::vector<std::string>{"250"}));
  EXPECT_EQ(Get<engine::Text>(shop, "Offers/Left/Label").Args(), (std::vector<std::string>{"100"}));
  // The Offers node writes no rect, so the size written at Row's root remains.
  EXPECT_EQ(shop.FindChild("Offers")->Rect()->sizeDelta, (engine::Vector2{500, 260}));
  // A variant's root is the widget's, renamed twice: by the variant, then by its user.
  EXPECT_EQ(Get<engine::Image>(shop, "Featured/Panel/Icon").color, *engine::Color::Parse("#ffd700"));
  // The reference is written in Reward and passes through two renamed roots, yet it must point at
  // the icon of this very copy.
  EXPECT_EQ(Get<WidgetProbe>(shop, "Featured").icon, &Get<engine::Image>(shop, "Featured/Panel/Icon"));
  // Opened directly, the variant takes the name on its own root node, not Reward. No container is
  // passed, and only the name is checked.
  EXPECT_EQ(Load(loader, "UI/Widgets/GoldReward")->Instantiate(scene).Name(), "GoldReward");
}

// Follows the dependencies down from Shop to the picture the widget uses. Keys are asked for
// exactly as the templates write them, so templates go without an extension and art with one.
TEST_F(NestedTemplates, TheNestedTemplatesAndTheirAssetsLoadWithTheOuterOne) {
  engine::AssetLoader loader(loop, content.Path());
  auto request = loader.Load("UI/Shop");
  // A single frame must be enough to finish the request with everything nested below it.
  Frames(1);
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  auto shop = std::dynamic_pointer_cast<engine::LayoutTemplate>(request->Result());
  auto row = std::dynamic_pointer_cast<const engine::LayoutTemplate>(shop->Dependency("UI/Widgets/Row"));
  ASSERT_TRUE(row);
  auto reward = std::dynamic_pointer_cast<const engine::LayoutTemplate>(row->Dependency("UI/Widgets/Reward"));
  ASSERT_TRUE(reward);
  EXPECT_TRUE(reward->Dependency("Art/Dot.svg"));
  // One widget template, shared by every template that includes it.
  auto gold = std::dynamic_pointer_cast<const engine::LayoutTemplate>(shop->Dependency("UI/Widgets/GoldReward"));
  ASSERT_TRUE(gold);
  // Compares pointers, not contents: the widget reached through GoldReward and the one reached
  // through Row must be the same object.
  EXPECT_EQ(gold->Dependency("UI/Widgets/Reward"), reward);

  // An override's asset is the outer template's dependency.
  auto screen = Load(loader, "UI/Screen");
  // The star is named in Screen only inside an override, so this passes only if overrides are
  // searched for assets as well.
  EXPECT_TRUE(screen->Dependency("Art/Star.svg"));
  auto& copy = screen->Instantiate(scene);
  // Reward2 has no override, so it shows the dot, 20 pixels high, where the star would give 30.
  // The dot is named in Reward, not in Screen.
  EXPECT_EQ(Get<engine::Image>(copy, "Reward2/Panel/Icon").sprite->PixelHeight(), 20);
}

// Writes one faulty template per case and checks that no asset comes back and that the error
// contains the expected fragment. Fragments need not be the whole message.
TEST_F(NestedTemplates, BrokenNestingFailsTheLoadNamingTheTemplatesInvolved) {
  Write("Cycle/A.prefab", R"({"root": {"name": "A", "rect": {}, "children": [
      {"name": "B", "template": {"asset": "Cycle/B"}}]}})");
  // The reference back to A sits one level deeper, under Inner, so finding the cycle takes a
  // search through the whole tree and not just the root's children.
  Write("Cycle/B.prefab", R"({"root": {"name": "B", "rect": {}, "children": [
      {"name": "Inner", "rect": {}, "children": [{"name": "A", "template": {"asset": "Cycle/A"}}]}]}})");
  Write("Cycle/Self.prefab", R"({"root": {"name": "Self", "template": {"asset": "Cycle/Self"}}})");
  // The extra text lands inside the Copy node after its template field, so it must begin with a
  // comma. The closing part ends the node, the children list, the root and the file, in that
  // order.
  auto copyOfReward = [](const std::string& extra) {
    return R"({"root": {"name": "Bad", "rect": {}, "children": [{"name": "Copy", "template": {"asset": "UI/Widgets/Reward"})" +
           extra + "}]}}";
  };
  Write("Bad/Missing.prefab",
        R"({"root": {"name": "Bad", "children": [{"name": "Copy", "template": {"asset": "UI/Widgets/Nope"}}]}})");
  Write("Bad/StringKey.prefab",
        R"({"root": {"name": "Bad", "children": [{"name": "Copy", "template": "UI/Widgets/Reward"}]}})");
  Write("Bad/Children.prefab", copyOfReward(R"(, "children": [{"name": "Extra"}])"));
  // An override entry is read as an object property, such as active or scale, or else as a
  // component type. This misspelling is neither.
  Write("Bad/NotAComponent.prefab", copyOfReward(R"(, "overrides": {"Label": {"Txet": {"term": "x"}}})"));
  Write("Bad/TypeField.prefab", copyOfReward(R"(, "overrides": {"Label": {"Text": {"type": "Text"}}})"));
  Write("Bad/Property.prefab", copyOfReward(R"(, "overrides": {"Badge": {"active": "no"}})"));
  Write("Bad/OverrideList.prefab", copyOfReward(R"(, "overrides": [{"Badge": {"active": false}}])"));
  Write("Bad/OverrideArt.prefab",
        copyOfReward(R"(, "overrides": {"Panel/Icon": {"Image": {"sprite": {"asset": "Art/Nope.svg"}}}})"));
  // This file is well formed and its dependency exists, so it loads. It is therefore not in the
  // table and is checked at the end.
  Write("Bad/NotATemplate.prefab",
        R"({"root": {"name": "Bad", "children": [{"name": "Copy", "template": {"asset": "Art/Dot.svg"}}]}})");
  engine::AssetLoader loader(loop, content.Path());
  struct Case {
    const char* key;
    const char* fragment;
  };
  // One loader serves all cases, so a failed load must not spoil the next. Cycle/B is loaded after
  // Cycle/A has failed and still reports a chain that begins and ends with itself.
  const Case failures[] = {
      {"Cycle/A", "Cycle/A needs Cycle/B: Cycle/A refers to itself: Cycle/A > Cycle/B > Cycle/A"},
      {"Cycle/B", "Cycle/B refers to itself: Cycle/B > Cycle/A > Cycle/B"},
      {"Cycle/Self", "Cycle/Self refers to itself: Cycle/Self > Cycle/Self"},
      {"Bad/Missing", "Bad/Missing needs UI/Widgets/Nope: No content file for the key UI/Widgets/Nope"},
      {"Bad/StringKey", "/Bad: \"template\" must be {\"asset\": key}"},
      {"Bad/Children", "/Bad/Copy: a copy of UI/Widgets/Reward has no \"children\" of its own"},
      {"Bad/NotAComponent", "/Bad/Copy: override 'Label': \"Txet\" is neither an object property nor a component type"},
      {"Bad/TypeField", "override 'Label': the component type is the key"},
      {"Bad/Property", "override 'Badge': \"active\" must be true or false"},
      {"Bad/OverrideList", "\"overrides\" must be an object"},
      {"Bad/OverrideArt", "Bad/OverrideArt needs Art/Nope.svg"},
  };
  for (const auto& c : failures) {
    auto read = loader.LoadNow(c.key);
    EXPECT_FALSE(read.asset) << c.key;
    EXPECT_NE(read.error.find(c.fragment), std::string::npos) << c.key << ": " << read.error;
  }
  // A dependency of the wrong kind is found when the copy is made.
  engine::CapturingLogSink logs;
  // Making the copy goes on despite the fault: it is logged with the template, the object's path
  // and the nested key.
  Load(loader, "Bad/NotATemplate")->Instantiate(scene);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                            "Template Bad/NotATemplate, object Bad/Copy: the nested template Art/Dot.svg is missing or "
                            "not a template"));
}

// Unlike the structural faults in the test before, these do not fail the load. Each is logged
// while the copy is made, and the remaining fields are still applied.
TEST_F(NestedTemplates, BadOverridesAreReportedNamingTemplateObjectAndField) {
  // Gives five faults: an unknown path, a component the icon lacks, an unknown field, a value of
  // the wrong type and a reference to nothing. The valid color beside the unknown field must still
  // take effect.
  Write("Bad/Overrides.prefab", R"({"root": {"name": "Bad", "rect": {}, "children": [
    {"name": "Copy", "template": {"asset": "UI/Widgets/Reward"}, "overrides": {
      "Lable": {"active": false},
      "Panel/Icon": {"Text": {"term": "x"}, "Image": {"colour": "#ff0000", "color": "#00ff00"}},
      "Label": {"Text": {"fontSize": "big"}},
      "": {"WidgetProbe": {"elsewhere": {"ref": "Nowhere"}}}}}]}})");
  // A fault inside the widget names the chain of templates it came through.
  Write("UI/Widgets/Broken.prefab", R"({"root": {"name": "Broken", "rect": {},
      "components": [{"type": "Image", "colr": "#fff"}, {"type": "WidgetProbe", "panel": {"ref": "Screen"}}]}})");
  // The root is deliberately called Screen, the name the broken widget's probe refers to. The
  // lookup must stay inside the widget and not find it.
  Write("Bad/Outer.prefab", R"({"root": {"name": "Screen", "rect": {}, "children": [
      {"name": "Broken1", "template": {"asset": "UI/Widgets/Broken"}}]}})");
  engine::AssetLoader loader(loop, content.Path());
  engine::CapturingLogSink logs;
  auto& bad = Load(loader, "Bad/Overrides")->Instantiate(scene, nullptr, &container);
  auto& outer = Load(loader, "Bad/Outer")->Instantiate(scene, nullptr, &container);
  // Five messages for the first template and two for the second. Some are split into adjacent
  // literals that the language joins, so the commas decide how many entries there are.
  const char* expected[] = {
      "Template Bad/Overrides, object Bad/Copy, override 'Lable': no object at that path in UI/Widgets/Reward",
      "Template Bad/Overrides, object Bad/Copy/Panel/Icon, override of component Text: the object has no such "
      "component",
      "Template Bad/Overrides, object Bad/Copy/Panel/Icon, override of component Image, field 'colour': no such field",
      "Template Bad/Overrides, object Bad/Copy/Label, override of component Text, field 'fontSize': expected a number",
      "Template Bad/Overrides, object Bad/Copy, override of component WidgetProbe, field 'elsewhere': no object at "
      "path 'Nowhere'",
      "Template Bad/Outer > UI/Widgets/Broken, object Screen/Broken1, component Image, field 'colr': no such field",
      "Template Bad/Outer > UI/Widgets/Broken, object Screen/Broken1, component WidgetProbe, field 'panel': no object "
      "at path 'Screen'",
  };
  for (const char* message : expected) EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, message)) << message;
  // The loop above proves each message is present. The equal count, seven, rules out further
  // errors and one fault being reported twice.
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), std::size(expected));
  // What could be applied was.
  EXPECT_EQ(Get<engine::Image>(bad, "Copy/Panel/Icon").color, *engine::Color::Parse("#00ff00"));
  EXPECT_EQ(Get<WidgetProbe>(outer, "Broken1").panel, nullptr);
}
