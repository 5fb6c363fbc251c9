// The offscreen SDL backend repaints only what changed since the frame its
// surface shows: every frame it draws over the last one must come out
// pixel for pixel as the same frame painted whole -- for each kind of
// change a frame can bring, and over a running scene of moving, growing,
// turning and fading sprites, text and particles.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "support/EngineFixture.h"
#include "support/TestGame.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

engine::SpriteRef Svg(const std::string& body, int width, int height) {
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                          "\" height=\"" + std::to_string(height) + "\">" + body + "</svg>";
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Svg,
                                          std::vector<unsigned char>(svg.begin(), svg.end()), width, height);
}

// Soft edges and see-through parts, so that a pixel drawn twice or left out shows.
const engine::SpriteRef Ball = Svg(
    R"(<circle cx="10" cy="10" r="9" fill="#f08020" fill-opacity="0.7" stroke="#203080" stroke-width="2"/>)", 20, 20);
const engine::SpriteRef Card = Svg(R"(<rect x="1" y="1" width="38" height="18" rx="5" fill="#30a060"/>)", 40, 20);
// One-pixel stripes both ways: a pixel sampled from a neighbour shows.
const engine::SpriteRef Stripes = [] {
  std::string body;
  for (int i = 0; i < 60; i += 2) {
    body += "<rect x=\"" + std::to_string(i) + "\" y=\"0\" width=\"1\" height=\"60\" fill=\"#e03030\"/>";
    body += "<rect x=\"0\" y=\"" + std::to_string(i) +
            "\" width=\"60\" height=\"1\" fill=\"#3030e0\" fill-opacity=\"0.5\"/>";
  }
  return Svg(body, 60, 60);
}();
const engine::SpriteRef Backdrop = Svg(R"(<rect width="10" height="10" fill="#406080"/>)", 10, 10);

DrawCommand SpriteAt(const engine::SpriteRef& sprite, engine::Vector2 center, engine::Vector2 size) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Sprite;
  command.sprite = sprite;
  command.center = center;
  command.size = size;
  command.color = Color::White();
  return command;
}

DrawCommand Turned(DrawCommand command, float degrees) {
  command.rotation = degrees;
  return command;
}

DrawCommand Tinted(DrawCommand command, Color color) {
  command.color = color;
  return command;
}

DrawCommand Clipped(DrawCommand command, engine::Rect clip) {
  command.clipped = true;
  command.clip = clip;
  return command;
}

DrawCommand Mirrored(DrawCommand command) {
  command.flipX = true;
  return command;
}

DrawCommand Label(const std::string& text, engine::Vector2 center) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Text;
  command.text = text;
  command.fontSize = 20;
  command.wrap = false;
  command.center = center;
  command.size = {80, 30};
  command.color = {1, 1, 1, 0.9f};
  return command;
}

DrawCommand Box(engine::Vector2 center, engine::Vector2 size, Color color, float degrees = 0.0f) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Rect;
  command.center = center;
  command.size = size;
  command.color = color;
  command.rotation = degrees;
  return command;
}

const DrawCommand Back = SpriteAt(Backdrop, {100, 50}, {200, 100});

engine::FontFiles Fonts() {
  engine::EngineOptions options;
  return {options.fontFile, options.boldFontFile};
}

class SdlRepaint : public ::testing::Test {
 protected:
  std::unique_ptr<engine::SdlRenderBackend> Backend() {
    auto backend = engine::SdlRenderBackend::CreateOffscreen(200, 100, Fonts());
    EXPECT_TRUE(backend);
    return backend;
  }
  engine::PixelImage Shot(engine::SdlRenderBackend& backend) {
    const auto file = directory.Path() / "frame.png";
    EXPECT_TRUE(backend.SaveScreenshot(file));
    return engine::PixelImage::Load(file).value_or(engine::PixelImage{});
  }

  testsupport::TempDirectory directory;
};

// The first pixel where two shots differ, or "" when they are the same.
std::string FirstDifference(const engine::PixelImage& a, const engine::PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return "the sizes differ";
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (a.rgba[i] != b.rgba[i]) {
      const size_t pixel = i / 4;
      return "pixel (" + std::to_string(pixel % a.width) + ", " + std::to_string(pixel / a.width) + ")";
    }
  }
  return "";
}

}  // namespace

TEST_F(SdlRepaint, AFrameDrawnOverTheLastIsTheFramePaintedWhole) {
  struct Case {
    const char* change;
    DrawList before;  // drawn after `first` when there is one
    DrawList after;
    Color clearBefore = Color::Black();
    Color clearAfter = Color::Black();
    DrawList first = {};
  };
  const DrawCommand ball = SpriteAt(Ball, {60.4f, 50.2f}, {20, 20});
  const DrawCommand card = SpriteAt(Card, {75, 45}, {40, 20});
  const engine::Rect window{40, 30, 50, 40};
  // Three big new sizes in a frame: past one screen of rasters, the later ones are drawn scaled from the first.
  const DrawCommand big = SpriteAt(Card, {100, 50}, {540, 960});
  // A screen of new raster far off the screen takes a frame's budget, so
  // the stripes at a new size are drawn scaled from the size they had,
  // frame after frame, while the ball moves over part of them.
  const auto offScreen = [](const engine::SpriteRef& sprite) { return SpriteAt(sprite, {-2000, -2000}, {540, 960}); };
  const DrawCommand stripesAt67 = SpriteAt(Stripes, {100, 50}, {67, 67});
  const DrawCommand stripesAt60 = SpriteAt(Stripes, {100, 50}, {60, 60});
  const Case cases[] = {
      {"nothing changes", {Back, ball, card}, {Back, ball, card}},
      {"a sprite moves by a pixel", {Back, ball, card}, {Back, SpriteAt(Ball, {61.4f, 50.2f}, {20, 20}), card}},
      {"a sprite is added between two", {Back, ball, card}, {Back, ball, SpriteAt(Ball, {70, 55}, {20, 20}), card}},
      {"a sprite goes", {Back, ball, card}, {Back, card}},
      {"the last sprite goes", {Back, ball, card}, {Back, ball}},
      {"the order of two sprites changes", {Back, ball, card}, {Back, card, ball}},
      {"a sprite is tinted and fades", {Back, ball, card}, {Back, ball, Tinted(card, {1, 0.5f, 0.5f, 0.6f})}},
      {"a sprite grows by a pixel", {Back, ball, card}, {Back, SpriteAt(Ball, {60.4f, 50.2f}, {21, 21}), card}},
      {"a clipped sprite moves in its clip",
       {Back, Clipped(card, window)},
       {Back, Clipped(SpriteAt(Card, {68, 41}, {40, 20}), window)}},
      {"a clip grows", {Back, Clipped(card, window)}, {Back, Clipped(card, {40, 30, 60, 45})}},
      {"a turned sprite turns over others", {Back, card, Turned(ball, 30)}, {Back, card, Turned(ball, 37)}},
      {"a sprite over a turned one moves",
       {Back, Turned(card, 20), ball},
       {Back, Turned(card, 20), SpriteAt(Ball, {63, 50.2f}, {20, 20})}},
      {"a mirrored sprite moves",
       {Back, Mirrored(card), ball},
       {Back, Mirrored(SpriteAt(Card, {78, 44}, {40, 20})), ball}},
      {"a text changes", {Back, Label("12", {100, 50}), ball}, {Back, Label("13", {100, 50}), ball}},
      {"a filled rectangle fades",
       {Back, Box({30, 30}, {30, 20}, {1, 1, 0, 1}), ball},
       {Back, Box({30, 30}, {30, 20}, {1, 1, 0, 0.4f}), ball}},
      {"a turned rectangle turns",
       {Back, Box({30, 30}, {30, 20}, {1, 1, 0, 1}, 10), ball},
       {Back, Box({30, 30}, {30, 20}, {1, 1, 0, 1}, 55), ball}},
      {"sprites drawn scaled from a nearest size move",
       {Back, ball},
       {Back, big, SpriteAt(Card, {100, 51}, {550, 960}), SpriteAt(Card, {101, 50}, {560, 960}), ball}},
      {"a sprite drawn scaled stays while another moves over part of it",
       {Back, offScreen(Svg("<rect width=\"9\" height=\"9\"/>", 9, 9)), stripesAt67,
        SpriteAt(Ball, {66, 82}, {20, 20})},
       {Back, offScreen(Svg("<rect width=\"8\" height=\"8\"/>", 8, 8)), stripesAt67,
        SpriteAt(Ball, {67, 82}, {20, 20})},
       Color::Black(),
       Color::Black(),
       {Back, stripesAt60}},
      {"the clear colour changes", {ball, card}, {ball, card}, Color::Black(), {0.2f, 0.3f, 0.4f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Both backends go through the same frames, so that they hold the same rasters.
    auto overLast = Backend();
    auto whole = Backend();
    ASSERT_TRUE(overLast && whole);
    if (!c.first.empty()) {
      overLast->Draw(c.first, c.clearBefore);
      whole->Draw(c.first, c.clearBefore);
    }
    overLast->Draw(c.before, c.clearBefore);
    whole->Draw(c.before, c.clearBefore);
    overLast->Draw(c.after, c.clearAfter);
    whole->RepaintAll();
    whole->Draw(c.after, c.clearAfter);
    EXPECT_EQ(whole->RepaintedPixels(), 200 * 100);
    EXPECT_EQ(FirstDifference(Shot(*overLast), Shot(*whole)), "");
  }
}

TEST_F(SdlRepaint, OnlyTheTilesAroundAChangeArePaintedAgain) {
  auto backend = Backend();
  ASSERT_TRUE(backend);
  const DrawCommand ball = SpriteAt(Ball, {60, 50}, {20, 20});
  const DrawList still{Back, ball, Label("7", {150, 20})};
  backend->Draw(still, Color::Black());
  EXPECT_EQ(backend->RepaintedPixels(), 200 * 100);  // the first frame is painted whole
  backend->Draw(still, Color::Black());
  EXPECT_EQ(backend->RepaintedPixels(), 0);
  // The ball spans x 50 to 70: with the moved one, the tiles from x 48 to 80, y 32 to 64.
  backend->Draw({Back, SpriteAt(Ball, {61, 50}, {20, 20}), Label("7", {150, 20})}, Color::Black());
  EXPECT_EQ(backend->RepaintedPixels(), 32 * 32);
}

// A screen of sprites and UI running its tweens and particles, drawn frame
// by frame over the last; each frame is drawn again whole and compared.
TEST(SdlRepaintScene, EveryFrameOfARunningSceneIsThatFramePaintedWhole) {
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960, Fonts());
  ASSERT_TRUE(backend);
  engine.SetRenderBackend(backend.get());
  auto& scene = engine.GetScene();
  auto& tweens = engine.Tweens();
  scene.CreateObject("Camera").AddComponent<engine::Camera>().orthographicSize = 10;
  for (int i = 0; i < 12; ++i) {
    auto& object = scene.CreateObject("Sprite" + std::to_string(i));
    object.SetLocalPosition({static_cast<float>(i % 4) * 2.2f - 3.3f, static_cast<float>(i / 4) * 3.0f - 3.0f, 0});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = i % 2 ? Ball : Card;
    sprite.sortingOrder = i % 3;
    tweens.MoveLocal(object, {0.37f, 0.21f, 0}, 0.9 + 0.1 * i)->SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
    if (i % 3 == 0) tweens.Scale(object, 1.3f, 0.7)->SetLoops(-1, engine::LoopType::Yoyo);
    if (i % 4 == 1) tweens.Rotate(object, 90.0f, 1.1)->SetLoops(-1, engine::LoopType::Yoyo);
    if (i % 5 == 2) tweens.Fade(sprite, 0.3f, 0.8)->SetLoops(-1, engine::LoopType::Yoyo);
  }
  auto& canvas = scene.CreateUIObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  for (int i = 0; i < 6; ++i) {
    auto& object = scene.CreateUIObject("Widget" + std::to_string(i), &canvas);
    object.Rect()->anchoredPosition = {static_cast<float>(i % 3) * 300 - 300, static_cast<float>(i / 3) * 500 - 600};
    object.Rect()->sizeDelta = {160, 80};
    if (i % 2) {
      auto& text = object.AddComponent<engine::Text>();
      text.SetText("Label " + std::to_string(i));
      text.fontSize = 40;
      tweens.Fade(text, 0.2f, 0.6)->SetLoops(-1, engine::LoopType::Yoyo);
    } else {
      object.AddComponent<engine::Image>().sprite = Card;
      tweens.Scale(object, 1.25f, 0.5)->SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  auto& burst = scene.CreateUIObject("Burst", &canvas);
  burst.Rect()->sizeDelta = {10, 10};
  auto& particles = burst.AddComponent<engine::ParticleSystem>();
  particles.sprite = Ball;
  particles.loop = true;
  particles.rate = 20;
  particles.maxParticles = 30;
  particles.lifetime = {0.5f, 1.0f};
  particles.startSpeed = {100, 400};
  particles.startSize = {20, 50};
  particles.startRotation = {0, 360};
  particles.spin = {-200, 200};

  testsupport::TempDirectory directory;
  const auto shot = [&] {
    const auto file = directory.Path() / "frame.png";
    EXPECT_TRUE(backend->SaveScreenshot(file));
    return engine::PixelImage::Load(file).value_or(engine::PixelImage{});
  };
  long repainted = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    loop.RunFrame();
    if (frame > 1) repainted += backend->RepaintedPixels();
    const engine::PixelImage drawnOverLast = shot();
    backend->RepaintAll();
    engine.GetRenderer().Invalidate();
    engine.GetRenderer().Render(*backend);
    ASSERT_EQ(FirstDifference(drawnOverLast, shot()), "") << "frame " << frame;
  }
  // Most of the screen stays as it was.
  EXPECT_LT(repainted, 29L * 540 * 960 / 2);
  engine.SetRenderBackend(nullptr);
}
