// Term texts: labels that show a localisation term with format arguments,
// made from real templates, drawn by the real renderer on the headless
// driver, with the real localisation reading language files from disk.
#include <fstream>
#include <map>

#include "engine/assets/LayoutTemplate.h"
#include "engine/device/Localization.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Text.h"
#include "support/EngineFixture.h"

namespace {

// Both languages have the same four keys but differ in every text, so a label left in the old
// language shows up as a wrong string.
constexpr const char* English = R"({
  "swaps_left": "{0} swaps left",
  "progress": "{0} / {1}",
  "shop_title": "Shop",
  "level": "Level {0}"
})";
constexpr const char* German = R"({
  "swaps_left": "Noch {0} Tauschzüge",
  "progress": "{0} von {1}",
  "shop_title": "Laden",
  "level": "Stufe {0}"
})";

// Four labels: three term texts (one on an inactive panel) and a literal.
constexpr const char* Labels = R"({"root": {"name": "Labels", "rect": {}, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Swaps", "rect": {"sizeDelta": [600, 80]},
     "components": [{"type": "Text", "term": "swaps_left", "args": ["3"]}]},
    {"name": "Progress", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [600, 80]},
     "components": [{"type": "Text", "term": "progress", "args": [2, "7"]}]},
    {"name": "Hidden", "rect": {}, "active": false, "children": [
      {"name": "Title", "rect": {"sizeDelta": [600, 80]}, "components": [{"type": "Text", "term": "shop_title"}]}]},
    {"name": "Version", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [600, 80]},
     "components": [{"type": "Text", "text": "v1.0"}]}]}})";

class TermTexts : public EngineTest {
 protected:
  testsupport::TempDirectory content;
  engine::Container container;
  // Held by pointer because it can be made only in SetUp, after the language files have been
  // written.
  std::unique_ptr<engine::Localization> localization;

  // The language files come first, then the localisation that is given the path of en.json. The
  // tests later switch to "de", whose file lies beside it.
  void SetUp() override {
    Write("Localization/en.json", English);
    Write("Localization/de.json", German);
    Write("UI/Labels.prefab", Labels);
    localization = std::make_unique<engine::Localization>(content.Path() / "Localization" / "en.json");
    // Bound under the interface: this is how texts made from a template get their localisation, as
    // Instantiate passes the container along.
    container.BindInstance<engine::ILocalization>(*localization);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((content.Path() / name).parent_path());
    std::ofstream(content.Path() / name) << text;
  }
  // Uses a loader of its own that is gone when the call returns, so the objects it made have to
  // live without it. Calling it twice with one key gives two independent copies in the scene.
  engine::SceneObject& Instantiate(const std::string& key) {
    engine::AssetLoader loader(loop, content.Path());
    auto read = loader.LoadNow(key);
    EXPECT_TRUE(read.asset) << read.error;
    return std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset)->Instantiate(scene, nullptr, &container);
  }
  // The path starts below the root and must lead to an object with a Text, since neither lookup is
  // checked here.
  static engine::Text& TextAt(engine::SceneObject& root, const char* path) {
    return *root.FindChild(path)->GetComponent<engine::Text>();
  }
  // What the last frame drew, by the text that drew it.
  std::map<const void*, std::string> Drawn() {
    // Keyed by the address of the drawing component. Looking up a text that was not drawn with []
    // gives an empty string, so a comparison with the expected words fails instead of crashing;
    // use contains to ask whether it was drawn at all.
    std::map<const void*, std::string> drawn;
    for (const auto& command : engine.GetRenderer().Current()) {
      if (command.kind == engine::DrawCommand::Kind::Text) drawn[command.source] = command.text;
    }
    return drawn;
  }
};

}  // namespace

TEST(TermFormat, PlaceholdersAreFilledByIndexAndEverythingElseStays) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  // A placeholder is a brace, digits only, and a closing brace; anything else is copied as it
  // stands. The digits are read as one number, so "{10}" takes the eleventh argument and not
  // argument 1 followed by a 0. In "{{0}}" the inner "{0}" becomes x and the outer braces remain.
  // An index with too many digits for an integer is treated like one without an argument: the
  // placeholder stays.
  const Case cases[] = {
      {"{0} / {1}", {"3", "5"}, "3 / 5"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}{0}", {"x"}, "xx"},
      {"Level {0}", {}, "Level {0}"},  // no argument: the placeholder shows, a fault to see
      {"{2}", {"a", "b"}, "{2}"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"{ 0} {0 } {a} {} {0", {"x"}, "{ 0} {0 } {a} {} {0"},
      {"{{0}}", {"x"}, "{x}"},
      {"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
      {"Noch {0} Tauschzüge", {"3"}, "Noch 3 Tauschzüge"},
      {"{0}", {"{1}", "no"}, "{1}"},  // arguments are not formatted again
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::ILocalization::Format(c.pattern, c.args), c.expected) << c.pattern;
  }
}

TEST_F(TermTexts, ShowTheTranslationWithTheirArgumentsAndCodeCanChangeBoth) {
  auto& root = Instantiate("UI/Labels");
  auto& swaps = TextAt(root, "Swaps");
  auto& progress = TextAt(root, "Progress");
  // Asked before any frame has run: GetText must already give the translated words and not wait
  // for drawing.
  EXPECT_EQ(swaps.GetText(), "3 swaps left");
  EXPECT_EQ(progress.GetText(), "2 / 7");
  EXPECT_EQ(progress.Term(), "progress");
  // The template gives the number 2 and the string "7"; both arrive as strings.
  EXPECT_EQ(progress.Args(), (std::vector<std::string>{"2", "7"}));
  EXPECT_EQ(TextAt(root, "Version").GetText(), "v1.0");
  EXPECT_TRUE(TextAt(root, "Version").Term().empty());
  Frames(1);
  EXPECT_EQ(Drawn()[&swaps], "3 swaps left");
  EXPECT_EQ(Drawn()[&progress], "2 / 7");

  // SetArgs keeps the term and changes only its arguments, while SetTerm replaces both, so the old
  // arguments 2 and 7 do not leak into "Level 12".
  swaps.SetArgs({"2"});
  progress.SetTerm("level", {"12"});
  Frames(1);
  EXPECT_EQ(Drawn()[&swaps], "2 swaps left");
  EXPECT_EQ(Drawn()[&progress], "Level 12");

  // A literal replaces the term, for good: a language switch leaves it.
  swaps.SetText("Paused");
  EXPECT_TRUE(swaps.Term().empty());
  EXPECT_TRUE(swaps.Args().empty());
  // Switched while one label is a literal and the other has a term set by code: only the second
  // may follow.
  ASSERT_TRUE(localization->SetLanguage("de"));
  Frames(1);
  EXPECT_EQ(Drawn()[&swaps], "Paused");
  EXPECT_EQ(Drawn()[&progress], "Stufe 12");

  // A label made in code gets the localisation by hand; without one it shows its key.
  auto& canvas = MakeCanvas("Code");
  auto& made = scene.CreateUIObject("Made", &canvas).AddComponent<engine::Text>();
  made.SetTerm("shop_title");
  // AddComponent has no container to inject from, so there is nothing to translate with yet and
  // the key itself is shown.
  EXPECT_EQ(made.GetText(), "shop_title");
  made.SetLocalization(localization.get());
  // The language is German by now, and handing over the localisation is enough to translate the
  // term without setting it again.
  EXPECT_EQ(made.GetText(), "Laden");
}

TEST_F(TermTexts, AMissingTermShowsItsKeyAndWarnsOnceAcrossFramesAndTexts) {
  Write("UI/Missing.prefab", R"({"root": {"name": "Missing", "rect": {}, "components": [{"type": "Canvas"}],
    "children": [
      {"name": "A", "rect": {}, "components": [{"type": "Text", "term": "no_such_term", "args": ["1"]}]},
      {"name": "B", "rect": {}, "components": [{"type": "Text", "term": "no_such_term"}]}]}})");
  // The sink has to exist before the templates are instantiated, or a warning given at that moment
  // would be missed.
  engine::CapturingLogSink logs;
  auto& first = Instantiate("UI/Missing");
  auto& second = Instantiate("UI/Missing");
  // Two copies with two labels each make four texts asking for the same term. A warning for each
  // text would give 4 and one for each text and frame 120, where exactly 1 is expected.
  Frames(30);
  for (auto* root : {&first, &second}) {
    for (const char* path : {"A", "B"}) {
      auto& text = TextAt(*root, path);
      EXPECT_EQ(Drawn()[&text], "no_such_term") << path;
    }
  }
  // Changing the arguments translates again, still without a second warning.
  TextAt(first, "A").SetArgs({"2"});
  Frames(2);
  const auto warnings = logs.Messages(engine::LogLevel::Warning);
  // Stops the test here if there is no warning, because the next line reads the first one.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no_such_term"), std::string::npos);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TermTexts, SwitchingTheLanguageRefreshesEveryLiveTermTextAndLeavesLiteralsAlone) {
  auto& first = Instantiate("UI/Labels");
  auto& second = Instantiate("UI/Labels");
  // Gives the second copy its own argument, to show that a switch translates each text with the
  // arguments it holds: 3 in the first copy, 9 in the second.
  TextAt(second, "Swaps").SetArgs({"9"});
  Frames(1);
  // The number itself has no meaning to the test; it is kept only to see whether it changes.
  const std::uint64_t english = localization->Revision();

  ASSERT_TRUE(localization->SetLanguage("de"));
  EXPECT_EQ(localization->Language(), "de");
  EXPECT_NE(localization->Revision(), english);
  Frames(1);
  auto drawn = Drawn();
  EXPECT_EQ(drawn[&TextAt(first, "Swaps")], "Noch 3 Tauschzüge");
  EXPECT_EQ(drawn[&TextAt(second, "Swaps")], "Noch 9 Tauschzüge");
  EXPECT_EQ(drawn[&TextAt(first, "Progress")], "2 von 7");
  EXPECT_EQ(drawn[&TextAt(second, "Progress")], "2 von 7");
  EXPECT_EQ(drawn[&TextAt(first, "Version")], "v1.0");
  // Not drawn while hidden, yet in the new language as soon as it is shown.
  EXPECT_FALSE(drawn.contains(&TextAt(first, "Hidden/Title")));
  // The title was hidden during the switch, so it has to pick up the new language when it is next
  // drawn.
  first.FindChild("Hidden")->SetActive(true);
  Frames(1);
  EXPECT_EQ(Drawn()[&TextAt(first, "Hidden/Title")], "Laden");

  // A language that cannot be loaded keeps the current one.
  engine::CapturingLogSink logs;
  const std::uint64_t german = localization->Revision();
  // There is no file for "fr". The second name would lead to the existing en.json if it were
  // joined to the folder as a path, and must be refused all the same.
  for (const char* refused : {"fr", "../Localization/en", ""}) {
    EXPECT_FALSE(localization->SetLanguage(refused)) << refused;
  }
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3u);
  EXPECT_EQ(localization->Language(), "de");
  // A refused switch leaves the revision alone, where the successful one above changed it.
  EXPECT_EQ(localization->Revision(), german);
  EXPECT_EQ(TextAt(first, "Swaps").GetText(), "Noch 3 Tauschzüge");

  // Back to English, to show that the texts follow more than one switch and that the argument 9
  // has survived both.
  ASSERT_TRUE(localization->SetLanguage("en"));
  Frames(1);
  EXPECT_EQ(Drawn()[&TextAt(first, "Hidden/Title")], "Shop");
  EXPECT_EQ(Drawn()[&TextAt(second, "Swaps")], "9 swaps left");
}

TEST_F(TermTexts, FaultyTextFieldsAreReportedWithTemplateObjectAndField) {
  // No canvas is needed here, as the test asks for log messages and GetText and draws no frame.
  Write("UI/Faulty.prefab", R"({"root": {"name": "Faulty", "rect": {}, "children": [
      {"name": "Both", "rect": {}, "components": [{"type": "Text", "text": "x", "term": "shop_title"}]},
      {"name": "Loose", "rect": {}, "components": [{"type": "Text", "text": "x", "args": ["1"]}]},
      {"name": "Odd", "rect": {}, "components": [{"type": "Text", "term": "level", "args": [[1]]}]}]}})");
  engine::CapturingLogSink logs;
  auto& root = Instantiate("UI/Faulty");
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                            "Template UI/Faulty, object Faulty/Both, component Text, field 'term': a text has either"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                            "object Faulty/Loose, component Text, field 'args': arguments "
                            "belong to a \"term\""));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                            "object Faulty/Odd, component Text, field 'args': expected a list of strings or numbers"));
  // Reported faults still leave usable labels. With both given, the term wins over the literal;
  // stray arguments are ignored; a list with an unusable entry gives no arguments, so the
  // placeholder stays visible.
  EXPECT_EQ(TextAt(root, "Both").GetText(), "Shop");
  EXPECT_EQ(TextAt(root, "Loose").GetText(), "x");
  EXPECT_EQ(TextAt(root, "Odd").GetText(), "Level {0}");
}
