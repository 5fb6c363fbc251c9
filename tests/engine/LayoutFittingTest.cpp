// Layout sizes, content fitting, data-driven scroll lists and the layout
// pass that only works when something changed.
#include <fstream>
#include <functional>

#include "engine/assets/LayoutTemplate.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"

using engine::ContentSizeFitter;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Top and bottom edges of an object's rectangle in screen pixels.
float ScreenTop(const SceneObject& o) {
  // Corner 1 is the top left and corner 0 the bottom left; y grows upwards, so a lower object has
  // the smaller value.
  Vector2 corners[4];
  o.Rect()->WorldCorners(corners);
  return corners[1].y;
}
float ScreenLeft(const SceneObject& o) {
  Vector2 corners[4];
  o.Rect()->WorldCorners(corners);
  return corners[0].x;
}
float ScreenBottom(const SceneObject& o) {
  Vector2 corners[4];
  o.Rect()->WorldCorners(corners);
  return corners[0].y;
}

}  // namespace

class LayoutFitting : public EngineTest {
 protected:
  SceneObject* canvas = nullptr;
  void SetUp() override { canvas = &MakeCanvas(); }

  SceneObject& Box(SceneObject& parent, Vector2 size, const std::string& name = "Box") {
    auto& box = scene.CreateUIObject(name, &parent);
    box.Rect()->sizeDelta = size;
    return box;
  }
  // A vertical scroll view of 600 x 600 canvas units whose content is a
  // list: rows fill the width, the content's height fits the rows.
  struct List {
    SceneObject* view;
    SceneObject* content;
    engine::ScrollRect* scroll;
    engine::VerticalLayoutGroup* group;
  };
  // The content hangs from the view's top edge: its anchors span the view's width and its pivot is
  // at the top, so extra height grows downwards. With a sizeDelta of 0 its width is exactly the
  // view's, and the fitter alone decides its height.
  List MakeList() {
    auto& view = Box(*canvas, {600, 600}, "View");
    view.AddComponent<engine::Image>();  // catches the presses that scroll
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = scene.CreateUIObject("Content", &view);
    auto& r = *content.Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 0};
    auto& group = content.AddComponent<engine::VerticalLayoutGroup>();
    group.spacing = 10;
    // Control and force expand work together here: rows are created 0 wide and must end as wide as
    // the content.
    group.childControlWidth = group.childForceExpandWidth = true;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    return {&view, &content, &scroll, &group};
  }
  // The width of 0 is left to the group. The height of 100 is the row's own, and counts as long as
  // the group does not control heights.
  SceneObject& AddRow(List& list, int index) { return Box(*list.content, {0, 100}, "Row" + std::to_string(index)); }
};

// Each case builds one column, lays it out at once and compares heights and tops. The rule behind
// the numbers: minimums first, then up to the preferred sizes, then the spare room by flexible
// shares.
TEST_F(LayoutFitting, ChildrenShareTheColumnByMinimumPreferredAndFlexibleSizes) {
  struct Child {
    float min = -1, preferred = -1, flexible = -1;  // -1: not set on the LayoutElement
  };
  struct Case {
    const char* what;
    float height;
    float padTop, padBottom, spacing;
    engine::TextAlignment alignment;
    bool forceExpand;
    std::vector<Child> children;
    std::vector<float> heights;
    std::vector<float> tops;  // distance of each child's top from the column's top
  };
  using A = engine::TextAlignment;
  // First case: 500 - 200 preferred leaves 300, shared 1 to 3 as 75 and 225, so 175 and 325.
  // Second: 250 lies halfway between the minimums (100) and the preferred sizes (400), so each
  // child gets halfway, 100 and 150. Lower left: the block is 100 + 10 + 100 = 210 high and starts
  // at 500 - 210 = 290. Force expand over 300 preferred in 400: the spare 100 is halved, giving
  // 150 and 250. Padding: 500 - 20 - 30 - 10 = 440, halved to 220, and the second top is 20 + 220
  // + 10 = 250.
  const Case cases[] = {
      {"spare room goes to the flexible children by their shares",
       500,
       0,
       0,
       0,
       A::UpperLeft,
       false,
       {{-1, 100, 1}, {-1, 100, 3}},
       {175, 325},
       {0, 175}},
      {"short of room every child gives up the same fraction",
       250,
       0,
       0,
       0,
       A::UpperLeft,
       false,
       {{50, 150, -1}, {50, 250, -1}},
       {100, 150},
       {0, 100}},
      {"below the minimums the children overflow",
       80,
       0,
       0,
       0,
       A::UpperLeft,
       false,
       {{50, 150, 1}, {50, 150, 1}},
       {50, 50},
       {0, 50}},
      {"without flexible children the block is aligned",
       500,
       0,
       0,
       10,
       A::LowerLeft,
       false,
       {{-1, 100, -1}, {-1, 100, -1}},
       {100, 100},
       {290, 400}},
      {"centred block", 500, 0, 0, 0, A::MiddleCenter, false, {{-1, 100, -1}}, {100}, {200}},
      {"force expand splits the room between plain children",
       300,
       0,
       0,
       0,
       A::UpperLeft,
       true,
       {{}, {}, {}},
       {100, 100, 100},
       {0, 100, 200}},
      {"force expand on top of preferred sizes",
       400,
       0,
       0,
       0,
       A::UpperLeft,
       true,
       {{-1, 100, -1}, {-1, 200, -1}},
       {150, 250},
       {0, 150}},
      {"padding and spacing are taken first",
       500,
       20,
       30,
       10,
       A::UpperLeft,
       false,
       {{-1, 100, 1}, {-1, 100, 1}},
       {220, 220},
       {20, 250}},
      {"a minimum above the preferred size wins", 500, 0, 0, 0, A::UpperLeft, false, {{120, 80, -1}}, {120}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& column = Box(*canvas, {300, c.height}, "Column");
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    group.padding.top = c.padTop;
    group.padding.bottom = c.padBottom;
    group.spacing = c.spacing;
    group.childAlignment = c.alignment;
    // Without this the group would leave the children at their own height of 999 and the sizes on
    // the elements would not decide anything.
    group.childControlHeight = true;
    group.childForceExpandHeight = c.forceExpand;
    std::vector<SceneObject*> children;
    for (const auto& spec : c.children) {
      auto& child = Box(column, {50, 999});  // the height it asks for is the element's, not its own
      auto& element = child.AddComponent<engine::LayoutElement>();
      element.minHeight = spec.min;
      element.preferredHeight = spec.preferred;
      element.flexibleHeight = spec.flexible;
      children.push_back(&child);
    }
    engine::ForceLayout(column);
    for (size_t i = 0; i < children.size(); ++i) {
      const auto& child = *children[i];
      EXPECT_NEAR(child.Rect()->Size().y, c.heights[i], 1e-3) << "child " << i;
      EXPECT_NEAR(child.Rect()->Size().x, 50.0f, 1e-3) << "the width is not controlled";
      // Local y is measured from the column's centre, upwards, to the child's centre. In the
      // padding case the first child lies at 120 and is 220 high: 250 - (120 + 110) = 20, its
      // expected top.
      const float top = c.height / 2 - (child.LocalPosition().y + child.Rect()->Size().y / 2);
      EXPECT_NEAR(top, c.tops[i], 1e-3) << "child " << i;
    }
    // The cases share one canvas, so the column is removed before the next one is built.
    column.Destroy();
    Frames(1);
  }
}

// Sizes have to travel upwards (icons to row to column) and then heights back down to the rows,
// all within a single frame's pass. A pass that used stale row sizes would give the column the
// wrong size here.
TEST_F(LayoutFitting, NestedGroupsMeasureTheirChildrenInOnePass) {
  // A column of rows; each row is a row of 80 x 80 icons with 10 of padding
  // all round. The column sets the rows' heights from their measure; each
  // row fits its own width; the column fits itself to them both ways.
  auto& column = Box(*canvas, {10, 10}, "Column");
  auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
  group.padding = {5, 5, 5, 5};
  group.spacing = 4;
  // Rows are created with no height; the column gives each the measured 10 + 80 + 10 = 100. Widths
  // stay uncontrolled, so each row's own fitter can set them.
  group.childControlHeight = true;
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<SceneObject*> rows;
  for (int icons : {1, 3, 2}) {
    auto& row = Box(column, {0, 0}, "Row");
    auto& rowGroup = row.AddComponent<engine::HorizontalLayoutGroup>();
    rowGroup.padding = {10, 10, 10, 10};
    rowGroup.spacing = 5;
    row.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < icons; ++i) Box(row, {80, 80}, "Icon");
    rows.push_back(&row);
  }
  Frames(1);  // the frame's own layout pass, not ForceLayout
  // Widest row: 3 icons = 10 + 3 * 80 + 2 * 5 + 10 = 270; each row 100 high.
  EXPECT_NEAR(column.Rect()->Size().x, 5 + 270 + 5, 1e-3);
  // 5 + 300 + 8 + 5 = 318: three rows, but only two gaps between them.
  EXPECT_NEAR(column.Rect()->Size().y, 5 + 3 * 100 + 2 * 4 + 5, 1e-3);
  EXPECT_NEAR(rows[0]->Rect()->Size().x, 10 + 80 + 10, 1e-3);
  EXPECT_NEAR(rows[2]->Rect()->Size().y, 100, 1e-3);
  // The icons of the last row sit inside it, below the first two rows.
  const SceneObject& icon = *rows[2]->Child(1);
  // The factor 0.5 turns canvas units into screen pixels: the icon's top is 223 units, or 111.5
  // pixels, below the column's top.
  EXPECT_NEAR(ScreenTop(icon), ScreenTop(column) - (5 + 100 + 4 + 100 + 4 + 10) * 0.5f, 1e-3);
  // Child 1 is the second icon, so one icon and one gap lie to its left: 5 + 10 + 80 + 5 = 100
  // units, or 50 pixels.
  EXPECT_NEAR(ScreenLeft(icon), ScreenLeft(column) + (5 + 10 + 80 + 5) * 0.5f, 1e-3);

  // An icon added at run time widens its row and the column on the next pass.
  Box(*rows[0], {80, 80}, "Icon");
  Box(*rows[0], {80, 80}, "Icon");
  Box(*rows[0], {80, 80}, "Icon");
  Frames(1);
  // The first row now has four icons and is 355 wide, which overtakes the 270 of the second row,
  // so the column becomes 365 wide.
  EXPECT_NEAR(column.Rect()->Size().x, 5 + (10 + 4 * 80 + 3 * 5 + 10) + 5, 1e-3);
  // Inactive children take no room.
  rows[1]->SetActive(false);
  Frames(1);
  // The hidden row takes its gap with it: 5 + 200 + 4 + 5 = 214.
  EXPECT_NEAR(column.Rect()->Size().y, 5 + 2 * 100 + 4 + 5, 1e-3);
}

// The list goes through growing, scrolling, dragging, hiding and destroying in turn; each step
// starts from the scroll position the one before it left.
TEST_F(LayoutFitting, ScrollRangeFollowsADataDrivenList) {
  List list = MakeList();
  std::vector<SceneObject*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(&AddRow(list, i));
  Frames(1);
  // 320 units is shorter than the view's 600, so there is nothing to scroll and the content stays
  // at the top.
  EXPECT_NEAR(list.content->Rect()->Size().y, 3 * 100 + 2 * 10, 1e-3);
  EXPECT_NEAR(rows[0]->Rect()->Size().x, 600, 1e-3);
  EXPECT_NEAR(ScreenTop(*list.content), ScreenTop(*list.view), 1e-3);

  for (int i = 3; i < 15; ++i) rows.push_back(&AddRow(list, i));
  Frames(1);
  // 1640 units in a view of 600 leaves 1040 to scroll.
  EXPECT_NEAR(list.content->Rect()->Size().y, 15 * 100 + 14 * 10, 1e-3);
  // Scrolled to the end, the last row's bottom is the view's bottom; at the
  // start the first row's top is the view's top.
  list.scroll->SetNormalizedPosition({0, 0});
  // A normalized y of 0 is the end of the list and 1 its start. The new position is read back
  // without running a frame.
  EXPECT_NEAR(ScreenBottom(*rows.back()), ScreenBottom(*list.view), 1e-3);
  list.scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(ScreenTop(*rows.front()), ScreenTop(*list.view), 1e-3);
  // A drag far past the end stops there too.
  engine.PushInput(engine::InputEvent::Down(0, {270, 400}));
  Frames(1);
  // Raising y pulls the content up, towards the end. The ten steps cover 1000 pixels, which is
  // 2000 canvas units and well past the 1040 there are.
  for (int i = 1; i <= 10; ++i) {
    engine.PushInput(engine::InputEvent::Move(0, {270, 400.0f + 100 * i}));
    Frames(1);
  }
  engine.PushInput(engine::InputEvent::Up(0, {270, 1400}));
  // Frames after the release, so that the check reads where the content comes to rest and not a
  // position from the drag.
  Frames(20);
  EXPECT_NEAR(ScreenBottom(*rows.back()), ScreenBottom(*list.view), 1e-3);
  EXPECT_NEAR(list.scroll->NormalizedPosition().y, 0.0f, 1e-4);

  // Hidden rows take no room; the range shrinks with them.
  for (int i = 10; i < 15; ++i) rows[i]->SetActive(false);
  Frames(1);
  // 1000 + 90 = 1090 units leave a range of only 490. The old offset of 1040 lies beyond it, so
  // the content has to be pulled back.
  EXPECT_NEAR(list.content->Rect()->Size().y, 10 * 100 + 9 * 10, 1e-3);
  EXPECT_NEAR(ScreenBottom(*rows[9]), ScreenBottom(*list.view), 1e-3) << "kept at the new end";

  // Removing rows until the list is shorter than the view brings it back to the top.
  std::vector<Vector2> reported;
  // Connected only now, so the scrolls and the drag above are not among the reported positions.
  auto connection = list.scroll->ValueChanged().Connect([&](Vector2 p) { reported.push_back(p); });
  // Rows 10 to 14 are still hidden, so only rows 0 and 1 count afterwards. The pointers to the
  // destroyed rows stay in the vector and must not be used again.
  for (int i = 2; i < 10; ++i) rows[i]->Destroy();
  Frames(2);
  // 2 * 100 + 10 = 210 units, shorter than the view again.
  EXPECT_NEAR(list.content->Rect()->Size().y, 2 * 100 + 10, 1e-3);
  EXPECT_NEAR(ScreenTop(*rows[0]), ScreenTop(*list.view), 1e-3);
  EXPECT_FALSE(reported.empty()) << "moving the content back is reported";
}

// UpdateLayout tells whether it had work to do. The test first shows that a settled list gives
// false, then that each change gives true once and false right after.
TEST_F(LayoutFitting, AStillLayoutIsLeftAloneAndEveryChangeIsPickedUp) {
  List list = MakeList();
  // Heights now come from the elements' preferred 300 instead of the boxes' 100. The content is 4
  // * 300 + 3 * 10 = 1230 high, more than the view, so it can really be scrolled below.
  list.group->childControlHeight = true;
  std::vector<SceneObject*> rows;
  for (int i = 0; i < 4; ++i) {
    rows.push_back(&AddRow(list, i));
    rows.back()->AddComponent<engine::LayoutElement>().preferredHeight = 300;
  }
  // Taken from row 1 because several changes below use it, and that row is never destroyed.
  auto& element = *rows[1]->GetComponent<engine::LayoutElement>();
  Frames(2);
  ASSERT_FALSE(engine::UpdateLayout(*list.content)) << "nothing changed since the frame's pass";
  // Scrolling moves the content but is no layout input.
  const float top = ScreenTop(*list.content);
  list.scroll->SetNormalizedPosition({0, 0.5f});
  // Makes sure the content did move; otherwise the next check would pass without proving anything.
  ASSERT_NE(ScreenTop(*list.content), top);
  EXPECT_FALSE(engine::UpdateLayout(*list.content));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other and run in this order: row 2 is hidden before it is shown, and
  // the element's size changes while the element still takes part in the layout. The lambdas
  // capture by reference, so they see the rows as they are when the loop reaches them.
  const Change changes[] = {
      {"a row added", [&] { rows.push_back(&AddRow(list, 4)); }},
      {"a row hidden", [&] { rows[2]->SetActive(false); }},
      {"a row shown again", [&] { rows[2]->SetActive(true); }},
      {"a row destroyed", [&] { rows[3]->Destroy(); }},
      {"a row moved to another place", [&] { rows[0]->SetAsLastSibling(); }},
      {"a preferred size changed", [&] { element.preferredHeight = 150; }},
      {"a row taken out of the layout", [&] { element.ignoreLayout = true; }},
      {"the spacing changed", [&] { list.group->spacing = 20; }},
      {"a row moved by other code",
       [&] {
         // A row's position is a result of the layout, not a setting of it, yet overwriting it
         // must still bring on a new pass. The index is that of the vector, so this is the row
         // that was made last sibling above.
         rows[0]->Rect()->anchoredPosition = {5, 5};
       }},
      {"the view resized",
       [&] {
         // Only the width changes, from 600 to 500. The content is anchored to both sides of the
         // view, so it narrows although nothing on it was set.
         list.view->Rect()->sizeDelta = {500, 600};
       }},
      {"the fitter switched off", [&] { list.content->GetComponent<ContentSizeFitter>()->SetEnabled(false); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_TRUE(engine::UpdateLayout(*list.content));
    // The first pass itself writes sizes and positions; if those counted as changes, the layout
    // would run again on each call.
    EXPECT_FALSE(engine::UpdateLayout(*list.content)) << "the pass leaves its own signature";
  }
  // The row moved by other code was put back in its place.
  EXPECT_NE(rows[0]->Rect()->anchoredPosition, (Vector2{5, 5}));
}

// The same kind of list, now read from JSON templates: the sizes at the end come out right only if
// the padding, spacing, fitting and element fields have reached the components.
TEST_F(LayoutFitting, ListTemplatesReadTheFittingFields) {
  testsupport::TempDirectory content;
  auto write = [&](const std::string& name, const std::string& text) {
    // The folder has to exist first, since an ofstream does not create it.
    std::filesystem::create_directories((content.Path() / name).parent_path());
    std::ofstream(content.Path() / name) << text;
  };
  // The padding reads left, right, top, bottom, as the width (800 - 40) and the height (30 + rows
  // + 30) below show. Badge stands in the list from the start, so it comes before the entries
  // added later.
  write("UI/Board.prefab", R"({"root": {"name": "Board", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
    "children": [{"name": "View", "rect": {"sizeDelta": [800, 900]},
      "components": [{"type": "Image"}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": {"ref": "View/Content"}}],
      "children": [{"name": "Content",
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
        "components": [
          {"type": "VerticalLayoutGroup", "padding": [20, 20, 30, 30], "spacing": 12,
           "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": true},
          {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
        "children": [{"name": "Badge", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [7, 7]},
                      "components": [{"type": "LayoutElement", "ignoreLayout": true}]}]}]}]}})");
  // The entry has no size of its own: its height comes from the preferred 140, its width from the
  // list's group.
  write("UI/Entry.prefab", R"({"root": {"name": "Entry", "rect": {"sizeDelta": [0, 0]},
    "components": [{"type": "Image"}, {"type": "LayoutElement", "minHeight": 80, "preferredHeight": 140,
                                        "flexibleHeight": 0}]}})");
  engine::AssetLoader loader(loop, content.Path());
  auto board = std::dynamic_pointer_cast<engine::LayoutTemplate>(loader.LoadNow("UI/Board").asset);
  auto entry = std::dynamic_pointer_cast<engine::LayoutTemplate>(loader.LoadNow("UI/Entry").asset);
  // A failed load or an asset of another type leaves a null pointer here, so the test stops before
  // using it.
  ASSERT_TRUE(board && entry);
  // Set up before the templates are instantiated, so that errors logged while components are built
  // or laid out are counted.
  engine::CapturingLogSink log;
  auto& root = board->Instantiate(scene);
  SceneObject& list = *root.FindChild("View/Content");
  for (int i = 0; i < 7; ++i) entry->Instantiate(scene, &list);
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);
  // 30 + 980 + 72 + 30 = 1112: seven entries and six gaps. Badge adds neither height nor a gap.
  EXPECT_NEAR(list.Rect()->Size().y, 30 + 7 * 140 + 6 * 12 + 30, 1e-3);
  // Child 0 is Badge, so child 1 is the first entry.
  EXPECT_NEAR(list.Child(1)->Rect()->Size().x, 800 - 40, 1e-3);
  const SceneObject& badge = *list.FindChild("Badge");
  EXPECT_EQ(badge.Rect()->anchoredPosition, (Vector2{7, 7})) << "ignoreLayout keeps its own place";
  EXPECT_EQ(badge.Rect()->sizeDelta, (Vector2{60, 60}));
}
