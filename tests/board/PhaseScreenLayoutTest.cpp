// Where the board sits under the phase screens: the camera fits the cabin
// into the band the screen leaves free between its top bar (and front door
// button) and its bottom controls (and rear door button), in a tall and a
// wide window, after a resize, whichever of board and screen is made first.
#include <algorithm>

#include "PhaseScreenFixture.h"
#include "board/views/MapView.h"
#include "engine/render/Camera.h"

namespace {

struct Edges {
  float bottom;
  float top;
  float left;
  float right;
};

Edges ScreenEdges(const engine::SceneObject& object) {
  engine::Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  Edges edges{corners[0].y, corners[0].y, corners[0].x, corners[0].x};
  for (const auto& c : corners) {
    edges.bottom = std::min(edges.bottom, c.y);
    edges.top = std::max(edges.top, c.y);
    edges.left = std::min(edges.left, c.x);
    edges.right = std::max(edges.right, c.x);
  }
  return edges;
}

class PhaseScreenLayout : public screentest::PhaseScreenFixture {
 protected:
  void Resize(float width, float height) {
    Engine().PushInput(engine::InputEvent::Resized({width, height}));
    Frames(1);
  }

  // The cabin's cells lie between the bars, inside the window, and the cabin
  // is as large as the band or the window's width lets it be.
  void ExpectCabinBetweenTheBars(engine::SceneObject& screen, const std::string& name) {
    const engine::Vector2 window = Scene().ScreenSize();
    const Edges topBar = ScreenEdges(*screen.FindChild("TopBar"));
    const Edges bottomBar = ScreenEdges(*screen.FindChild("BottomBar"));
    float top = topBar.bottom;
    float bottom = bottomBar.top;
    if (auto* door = screen.FindChild("DoorUp"); door->ActiveInHierarchy()) {
      const Edges edges = ScreenEdges(*door);
      EXPECT_LE(edges.top, topBar.bottom + 0.5f) << name << ": the front door button is under the top bar";
      top = std::min(top, edges.bottom);
    }
    if (auto* door = screen.FindChild("DoorDown"); door->ActiveInHierarchy()) {
      const Edges edges = ScreenEdges(*door);
      EXPECT_GE(edges.bottom, bottomBar.top - 0.5f) << name << ": the rear door button is under the bottom bar";
      bottom = std::max(bottom, edges.top);
    }
    ASSERT_GT(top, bottom) << name;

    auto* camera = board->MapCam->GetComponent<engine::Camera>();
    Edges cabin{window.y, 0.0f, window.x, 0.0f};
    for (int x = 0; x < Map().SizeX(); ++x) {
      for (int y = 0; y < Map().SizeY(); ++y) {
        engine::SceneObject* cell = board->CellView(x, y);
        ASSERT_NE(cell, nullptr);
        const engine::Vector3 centre = cell->Position();
        for (float dx : {-MapView::GridCellXSize / 2, MapView::GridCellXSize / 2}) {
          for (float dy : {-MapView::GridCellYSize / 2, MapView::GridCellYSize / 2}) {
            const engine::Vector2 p = camera->WorldToScreen({centre.x + dx, centre.y + dy, 0.0f});
            cabin = {std::min(cabin.bottom, p.y), std::max(cabin.top, p.y), std::min(cabin.left, p.x),
                     std::max(cabin.right, p.x)};
          }
        }
      }
    }
    EXPECT_GE(cabin.bottom, bottom - 0.5f) << name << ": a cell reaches under the bottom controls";
    EXPECT_LE(cabin.top, top + 0.5f) << name << ": a cell reaches under the top bar";
    EXPECT_GE(cabin.left, -0.5f) << name;
    EXPECT_LE(cabin.right, window.x + 0.5f) << name;
    const float heightShare = (cabin.top - cabin.bottom) / (top - bottom);
    const float widthShare = (cabin.right - cabin.left) / window.x;
    EXPECT_TRUE(heightShare > 0.9f || widthShare > 0.7f)
        << name << ": the cabin uses " << heightShare << " of the band's height and " << widthShare << " of the width";
    // The middle of the band, not the middle of the window.
    if (heightShare > 0.9f) {
      EXPECT_NEAR((cabin.top + cabin.bottom) / 2, (top + bottom) / 2, 2.0f) << name;
    }
  }
};

TEST_F(PhaseScreenLayout, TheCabinFitsBetweenTheBarsInTallAndWideWindows) {
  struct Case {
    const char* level;  // 7 x 9 two doors, 7 x 13, 9 x 11, 7 x 5 with one door
    const char* screen;
    bool boardFirst;  // the swap state makes the board first, the simulation state its screen
  };
  for (const Case& c :
       {Case{"Level_5.txt", screentest::SwapScreen, true}, Case{"Level_10.txt", screentest::SwapScreen, true},
        Case{"Level_9.txt", screentest::SimulationScreen, false},
        Case{"Level_1.txt", screentest::SimulationScreen, false}}) {
    const std::string name = std::string(c.level) + " under " + c.screen;
    SCOPED_TRACE(name);
    Resize(540, 960);
    Select(screentest::LevelText(c.level));
    engine::SceneObject* screen = nullptr;
    if (c.boardFirst) {
      BuildBoard();
      screen = &MakeScreen(c.screen);
    } else {
      screen = &MakeScreen(c.screen);
      BuildBoard();
    }
    Frames(1);
    ExpectCabinBetweenTheBars(*screen, name + ", 540 x 960");
    Resize(1280, 720);
    ExpectCabinBetweenTheBars(*screen, name + ", 1280 x 720");
    screen->Destroy();
    board->Object().Destroy();
    Frames(1);
  }
}

TEST_F(PhaseScreenLayout, AHiddenDoorButtonGivesItsRowBackToTheCabin) {
  Select(screentest::LevelText("Level_6.txt"));  // 7 x 9, its only exit at the front
  BuildBoard();
  engine::SceneObject& screen = MakeScreen(screentest::SwapScreen);
  Frames(1);
  ASSERT_TRUE(screen.FindChild("DoorUp")->ActiveSelf());
  ASSERT_FALSE(screen.FindChild("DoorDown")->ActiveSelf());
  auto* camera = board->MapCam->GetComponent<engine::Camera>();
  const engine::Vector3 lowest = board->CellView(3, 0)->Position();
  const float cabinBottom = camera->WorldToScreen({lowest.x, lowest.y - MapView::GridCellYSize / 2, 0.0f}).y;
  EXPECT_LT(cabinBottom, ScreenEdges(*screen.FindChild("DoorDown")).top)
      << "the cabin reaches down where the hidden button would be";
  ExpectCabinBetweenTheBars(screen, "Level_6 without its rear door button");
}

}  // namespace
