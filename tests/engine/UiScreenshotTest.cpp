// Draws a UI screen with the real SDL renderer offscreen -- a data-driven
// list in a masked scroll view, a pop-up opened over it and a burst of
// sparkles on the pop-up -- at a phone and a desktop size, writes
// build/ui-<width>x<height>.png, and checks the pixels where the layout, the
// pop-up's order and the particles put them.
#include <filesystem>

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Build paints with these colours and the pixel checks compare against them, so changing one here
// changes both sides. The parse result is dereferenced directly, so each literal must be one that
// Color::Parse accepts.
const Color Background = *Color::Parse("#1d3557");
const Color ListColour = *Color::Parse("#f1faee");
const Color ButtonColour = *Color::Parse("#219ebc");
// Black drawn at this alpha leaves 1 - 0.6 = 0.4 of whatever lies beneath it. Build gives it to
// the dimmer and Dimmed uses it for the expected pixels.
constexpr float DimAlpha = 0.6f;

}  // namespace

class UiScreenshot : public EngineTest {
 protected:
  // Sizes and offsets are in canvas units, not pixels. Callers pass an empty size where a stretch
  // or a parent's layout group will decide it.
  SceneObject& Ui(const std::string& name, SceneObject& parent, Vector2 size, Vector2 at = {}) {
    auto& o = scene.CreateUIObject(name, &parent);
    o.Rect()->sizeDelta = size;
    o.Rect()->anchoredPosition = at;
    return o;
  }
  engine::Image& Fill(SceneObject& o, const Color& colour) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = colour;
    return image;
  }
  // The text sits on its own stretched child, which leaves the parent free to carry an Image or
  // take part in a layout. The component is returned so that callers can still set bold or
  // alignment.
  engine::Text& Label(SceneObject& parent, const std::string& text, float size, const Color& colour) {
    auto& o = scene.CreateUIObject("Label", &parent);
    o.Rect()->Stretch();
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.color = colour;
    return label;
  }

  // What the test needs to find again after the build. The scene owns the objects, so these
  // pointers are good only until the roots are destroyed at the end of each size's pass.
  struct Screen {
    SceneObject* view;
    SceneObject* button;
    engine::ParticleSystem* burst;
  };
  // Called once for each screen size, on a scene whose roots from the previous size have been
  // destroyed.
  Screen Build() {
    // The pop-up's canvas exists first and is moved in front when it opens.
    auto& popUp = MakeCanvas("PopUp");
    auto& screen = MakeCanvas("Screen");
    auto& background = Ui("Background", screen, {});
    background.Rect()->Stretch();
    Fill(background, Background);
    auto& title = Ui("Title", screen, {900, 120}, {0, 820});
    Label(title, "Leaderboard", 72, Color::White()).bold = true;

    auto& view = Ui("View", screen, {860, 1300}, {0, -60});
    Fill(view, ListColour);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = scene.CreateUIObject("Content", &view);
    // Anchored along the view's whole top edge with the pivot at the top, the content matches the
    // view's width and grows downwards. The zero height is only a start: the size fitter below
    // replaces it with the height the rows ask for.
    content.Rect()->anchorMin = {0, 1};
    content.Rect()->anchorMax = {1, 1};
    content.Rect()->pivot = {0.5f, 1};
    content.Rect()->sizeDelta = {0, 0};
    auto& list = content.AddComponent<engine::VerticalLayoutGroup>();
    list.padding = {20, 20, 20, 20};
    list.spacing = 16;
    // Controlling the height is what makes each row take its LayoutElement's 120 units; the rows
    // are created with no size of their own. Fourteen of them need at least 1680 units, more than
    // the view's 1300, so the mask has something to cut.
    list.childControlWidth = list.childForceExpandWidth = list.childControlHeight = true;
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    const Color badges[] = {*Color::Parse("#e63946"), *Color::Parse("#f4a261"), *Color::Parse("#2a9d8f")};
    for (int i = 0; i < 14; ++i) {
      auto& row = Ui("Row", content, {});
      Fill(row, i % 2 ? Color{0.88f, 0.93f, 0.95f, 1} : Color::White());
      row.AddComponent<engine::LayoutElement>().preferredHeight = 120;
      auto& cells = row.AddComponent<engine::HorizontalLayoutGroup>();
      cells.padding = {24, 24, 0, 0};
      cells.spacing = 28;
      cells.childAlignment = engine::TextAlignment::MiddleLeft;
      Fill(Ui("Badge", row, {84, 84}), badges[i % 3]);
      auto& name = Ui("Name", row, {480, 84});
      Label(name, "Player " + std::to_string(i + 1), 44, *Color::Parse("#1d3557")).alignment =
          engine::TextAlignment::MiddleLeft;
      auto& score = Ui("Score", row, {160, 84});
      Label(score, std::to_string(9800 - 370 * i), 44, *Color::Parse("#457b9d")).alignment =
          engine::TextAlignment::MiddleRight;
    }

    auto& dim = Ui("Dim", popUp, {});
    dim.Rect()->Stretch();
    Fill(dim, Color{0, 0, 0, DimAlpha});
    auto& panel = Ui("Panel", popUp, {760, 560}, {0, 120});
    Fill(panel, *Color::Parse("#ffb703"));
    auto& heading = Ui("Heading", panel, {700, 120}, {0, 150});
    Label(heading, "Level complete!", 64, *Color::Parse("#023047")).bold = true;
    auto& button = Ui("Ok", panel, {320, 130}, {0, -160});
    Fill(button, ButtonColour);
    button.AddComponent<engine::Button>();
    Label(button, "OK", 56, Color::White()).bold = true;
    auto& stars = Ui("Stars", panel, {10, 10}, {0, 40});
    auto& burst = stars.AddComponent<engine::ParticleSystem>();
    // The component is added before it is configured, so it must wait for the explicit Play below
    // rather than start with default settings.
    burst.playOnEnable = false;
    burst.sprite =
        std::dynamic_pointer_cast<const engine::Sprite>(engine.Assets().LoadNow("Sprites/Effects/Sparkle.svg").asset);
    // The whole burst fits under the limit, which lets the test expect exactly 40 live particles.
    burst.maxParticles = burst.burst = 40;
    // The shortest life has to outlast the nine frames that run before the particles are counted,
    // or fewer than 40 would be left.
    burst.lifetime = {0.8f, 1.4f};
    burst.startSpeed = {400, 1100};
    burst.spread = 150;
    burst.gravity = {0, -1800};
    burst.drag = 1.0f;
    burst.startSize = {50, 110};
    burst.sizeOverLife = {1.0f, 0.4f};
    burst.opacityOverLife = {1.0f, 0.0f};
    // InQuad starts slowly: a quarter of the way through it has covered only 1/16 of its range.
    burst.ease = engine::Ease::InQuad;
    burst.startRotation = {0, 90};
    burst.spin = {-120, 120};
    burst.color = *Color::Parse("#fff6c8");

    // Canvases made later are drawn in front, so without this the dimmer and the panel would lie
    // behind the list.
    popUp.SetAsLastSibling();
    burst.Play();
    return {&view, &button, &burst};
  }

  // Adding 0.5 before the cast rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128, where a
  // plain cast gives 127.
  static std::array<int, 3> Rgb(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
  }
  // The tolerance of 3 steps out of 255 absorbs rounding in the blending and in the conversion to
  // bytes.
  static void ExpectNear(std::array<int, 3> actual, std::array<int, 3> expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 3) << what << ", channel " << i;
  }
  // Blending black over an opaque colour just scales it. The list's red of 241 becomes 241 * 0.4 =
  // 96.4, so 96 is expected.
  static std::array<int, 3> Dimmed(const Color& c) {
    return Rgb({c.r * (1 - DimAlpha), c.g * (1 - DimAlpha), c.b * (1 - DimAlpha), 1});
  }
};

TEST_F(UiScreenshot, AListAPopUpAndABurstAtAPhoneAndADesktopSize) {
  // Checked before anything is built, because Build casts the loaded asset without testing it and
  // a null sprite would only show up later as missing sparkles.
  ASSERT_TRUE(engine.Assets().LoadNow("Sprites/Effects/Sparkle.svg").asset) << "the sparkle sprite";
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
    SCOPED_TRACE(width);
    scene.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    auto backend = engine::SdlRenderBackend::CreateOffscreen(
        width, height, {engine.Options().fontFile, engine.Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
    const Screen screen = Build();
    Frames(8);  // the burst spreads out
    const auto file = std::filesystem::path(OFFBOARD_BINARY_DIR) /
                      ("ui-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    // A picture left by an earlier run could otherwise be loaded and pass the checks.
    std::filesystem::remove(file);
    // The backend is attached just for the frame that takes the picture, and the request must be
    // made before that frame runs. It is detached again because it is destroyed at the end of this
    // loop pass, while the engine lives on.
    engine.SetRenderBackend(backend.get());
    engine.GetRenderer().RequestScreenshot(file);
    Frames(1);
    engine.SetRenderBackend(nullptr);
    ASSERT_TRUE(engine.GetRenderer().LastScreenshotSucceeded());
    const auto shot = engine::PixelImage::Load(file);
    ASSERT_TRUE(shot);
    // Screen points count y upwards from the bottom, image rows count downwards from the top. At a
    // height of 960, y = 10 reads row 949.
    auto pixel = [&](Vector2 screenPoint) {
      return shot->At(static_cast<int>(screenPoint.x), height - 1 - static_cast<int>(screenPoint.y));
    };
    auto corners = [](const SceneObject& o) {
      std::array<Vector2, 4> c;
      Vector2 raw[4];
      o.Rect()->WorldCorners(raw);
      std::copy(raw, raw + 4, c.begin());
      return c;
    };
    const auto view = corners(*screen.view);
    const auto button = corners(*screen.button);
    // Turns canvas units into pixels, so the same 10-unit insets work at both sizes.
    const float scale = scene.CanvasScale();

    // The pop-up is in front: its button undimmed, the list and background behind the dimmer.
    ExpectNear(pixel({button[0].x + 10 * scale, button[0].y + 10 * scale}), Rgb(ButtonColour), "the pop-up's button");
    // Ten units in from the side is within the list's 20-unit padding, so the view's own fill
    // shows here and not a row.
    ExpectNear(pixel({view[0].x + 10 * scale, view[0].y + 10 * scale}), Dimmed(ListColour), "the list's corner");
    // The mask cuts the 14 rows (1960 units) off at the view's bottom edge.
    ExpectNear(pixel({view[0].x + 10 * scale, view[0].y - 10 * scale}), Dimmed(Background), "below the view");
    // Sparkles: bright pixels around the emitter, none in the far corner.
    const auto stars = corners(screen.burst->Object());
    // Counts pixels in a half-open rectangle. Dimmed content reaches at most 255 * 0.4 = 102 per
    // channel and the panel's blue is 3, so neither passes the thresholds.
    auto bright = [&](Vector2 from, Vector2 to) {
      int count = 0;
      for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
        for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
          const auto p = pixel({static_cast<float>(x), static_cast<float>(y)});
          if (p[0] > 235 && p[1] > 225 && p[2] > 160) ++count;
        }
      }
      return count;
    };
    // Corners 0 and 2 are diagonally opposite, so their average is the emitter's centre.
    const Vector2 centre = (stars[0] + stars[2]) * 0.5f;
    const float reach = 500 * scale;
    // The square is clamped to the screen so that no pixel outside the image is read.
    EXPECT_GT(bright({std::max(centre.x - reach, 0.0f), std::max(centre.y - reach, 0.0f)},
                     {std::min(centre.x + reach, static_cast<float>(width)),
                      std::min(centre.y + reach, static_cast<float>(height))}),
              200);
    EXPECT_EQ(bright({0, 0}, {40, 40}), 0);
    EXPECT_EQ(screen.burst->Particles().size(), 40u);

    // The loop runs over a copy, so it stays valid if Destroy changes the scene's own list of
    // roots. The frame afterwards lets the destruction take effect before the next size is built.
    for (auto* root : std::vector<SceneObject*>(scene.Roots())) root->Destroy();
    Frames(1);
  }
}
