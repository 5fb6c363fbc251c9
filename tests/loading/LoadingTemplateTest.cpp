// The loading screen's real template: it instantiates with its presenter,
// hides itself, and its parts tween and lay out as authored.
#include "engine/assets/AssetLoader.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "loading/LoadingUIPresenter.h"
#include "support/EngineFixture.h"

namespace {

class Templates : public EngineTest {
 protected:
  void SetUp() override { GenericSystems::LoadingOverlay::RegisterComponents(); }
};

}  // namespace

TEST_F(Templates, RealContentTemplateInstantiatesAndTweens) {
  engine::AssetLoader loader(loop, OFFBOARD_CONTENT_DIR);
  auto read = loader.LoadNow("UI/LoadingScreen.prefab");
  ASSERT_TRUE(read.asset) << read.error;
  auto layout = std::dynamic_pointer_cast<engine::LayoutTemplate>(read.asset);
  ASSERT_TRUE(layout);
  engine::CapturingLogSink log;
  auto& overlay = layout->Instantiate(scene);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  auto* presenter = overlay.GetComponent<GenericSystems::LoadingOverlay::LoadingUIPresenter>();
  ASSERT_TRUE(presenter);
  EXPECT_FALSE(overlay.ActiveSelf());  // hides itself when created
  auto* background = overlay.FindChild("Background")->GetComponent<engine::Image>();
  ASSERT_TRUE(background && background->sprite);
  EXPECT_GT(background->sprite->PixelWidth(), 0);

  overlay.SetActive(true);
  engine.Tweens().Fade(*background, 0.25f, 0.5)->SetEase(engine::Ease::Linear);
  engine.Tweens().MoveAnchored(*overlay.FindChild("Plane"), {0, 400}, 0.5);
  Frames(16);
  EXPECT_FLOAT_EQ(background->color.a, 0.25f);
  EXPECT_EQ(overlay.FindChild("Plane")->Rect()->anchoredPosition, (engine::Vector2{0, 400}));
  // The background fills the screen; the dots are laid out in a row.
  EXPECT_EQ(overlay.FindChild("Background")->Rect()->Size(), (engine::Vector2{1080, 1920}));
  const float x1 = overlay.FindChild("Dots/Dot1")->Position().x;
  const float x2 = overlay.FindChild("Dots/Dot2")->Position().x;
  EXPECT_NEAR(x2 - x1, (56 + 48) * scene.CanvasScale(), 1e-3);
}
