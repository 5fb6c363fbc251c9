// Draws every dialog over a level's board with the real renderer offscreen,
// at a phone and a desktop window size, and writes
// build/dialog-<name>-<width>x<height>.png. Each dialog is opened through
// its signal and shot once its entry has finished; the checks are what a
// player would see wrong: a panel that leaves the screen, a backdrop that
// does not dim the game, a panel that is not the dialogs' cream.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "DialogFixture.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "board/views/MapView.h"
#include "engine/device/ILocalization.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/TextFit.h"
#include "services/IPlayerDataService.h"
#include "shop/IShopController.h"
#include "signals/Signals.h"
#include "simulation/model/IGameModel.h"
#include "support/Screenshot.h"
#include "ui/popups/HintPopUpUIPresenter.h"
#include "ui/popups/PopUpPresenter.h"

namespace {

using Colour = std::array<int, 3>;

// Red, green and blue from 0 to 255. The card check allows 20 either way, so red may lie from 224
// to 264.
const Colour Cream{244, 236, 223};

// A product with just its ids and display name set, for the two purchase dialogs; the other fields
// keep their defaults.
ShopProduct GemPack() {
  ShopProduct product;
  product.Id = "gems_medium";
  product.CatalogItem.ItemId = "gems_medium";
  product.CatalogItem.DisplayName = "gems_medium_name";
  return product;
}

// One row of the table. `open` fires the signal that shows the dialog, and `then`, when set,
// changes the opened dialog before the shot. `name` becomes part of the file name, so two rows
// with one name would overwrite each other's image.
struct Dialog {
  const char* name;
  std::function<void(ISignalBus&)> open;
  const char* panel;  // the card, from the copy's root
  std::function<void(PopUpPresenter&)> then = nullptr;
};

// The rows run in order within one game, and each dialog is closed before the next opens.
// hint-page2 fires the same signal as hint and then turns the page, and levelup names a deeper
// path because its card sits below Panel.
const Dialog Dialogs[] = {
    {"confirmation",
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowConfirmationPopUp([] {}, "tutorial_popup", nullptr)); }, "Panel"},
    {"abort",
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowAbortConfirmationPopUp([] {}, "Are your sure?", nullptr)); },
     "Panel"},
    {"tutorial",
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowTutorialPopUp([] {}, "tutorial_failure_popup", [] {})); }, "Panel"},
    {"settings-ingame", [](ISignalBus& bus) { bus.Fire(UISignals::ShowSettingsPopUp(true, true)); }, "Panel"},
    {"settings-hub", [](ISignalBus& bus) { bus.Fire(UISignals::ShowSettingsPopUp(false, false)); }, "Panel"},
    {"hint", [](ISignalBus& bus) { bus.Fire(UISignals::ShowHintPopUp{}); }, "Panel"},
    {"app-rating", [](ISignalBus& bus) { bus.Fire(UISignals::ShowAppEvaluationPopUp{}); }, "Panel"},
    {"hint-page2", [](ISignalBus& bus) { bus.Fire(UISignals::ShowHintPopUp{}); }, "Panel",
     [](PopUpPresenter& hint) { dynamic_cast<HintPopUpUIPresenter&>(hint).Next(); }},
    {"energy", [](ISignalBus& bus) { bus.Fire(UISignals::ShowEnergyPopUp([] {})); }, "Panel"},
    {"levelup", [](ISignalBus& bus) { bus.Fire(UISignals::ShowLevelUp([] {})); }, "Panel/Card"},
    {"no-connection",
     [](ISignalBus& bus) {
       // The three no-connection rows vary the error: a service failure, a friends failure with
       // its own code, and a default-made BackendError with no code chosen.
       bus.Fire(UISignals::ShowNoConnectionSignal(
           ConnectionErrorType::AUTHENTICATION,
           BackendError::Make(BackendErrorCode::ServiceUnavailable, "the backend is offline (offline setting)")));
     },
     "Panel"},
    {"no-connection-friends",
     [](ISignalBus& bus) {
       bus.Fire(UISignals::ShowNoConnectionSignal(
           ConnectionErrorType::FRIENDS,
           BackendError::Make(BackendErrorCode::NotAFriend, "This player is not a friend")));
     },
     "Panel"},
    {"no-connection-unknown",
     [](ISignalBus& bus) { bus.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::CATALOG, BackendError{})); },
     "Panel"},
    {"redeem-voucher", [](ISignalBus& bus) { bus.Fire(UISignals::ShowRedeemVoucherPopUp{}); }, "Panel"},
    {"add-friend", [](ISignalBus& bus) { bus.Fire(UISignals::ShowAddFriendPopUp{}); }, "Panel"},
    {"avatar-selection", [](ISignalBus& bus) { bus.Fire(UISignals::ShowAvatarSelectionPopUp{}); }, "Panel"},
    {"purchase-success", [](ISignalBus& bus) { bus.Fire(ShopSignals::StorePurchaseSucceeded(GemPack())); }, "Panel"},
    {"purchase-failed",
     [](ISignalBus& bus) {
       bus.Fire(ShopSignals::StorePurchaseFailed(GemPack(), "Error: PaymentDeclined", std::nullopt));
     },
     "Panel"},
};

// A file that cannot be opened gives an empty string rather than an error, so a wrong name shows
// up later, when the map is built from the text.
std::string LevelText(const std::string& file) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares channel by channel, with the tolerance included: against Cream at 20, a red of 224
// passes and 223 does not.
bool Near(const Colour& a, const Colour& b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

// Runs from 0 for black to 765 for white.
int Brightness(const Colour& c) { return c[0] + c[1] + c[2]; }

// The summed brightness of a column of a shot and of the board alone, over
// the rows where the board is bright (not the dark space around it).
struct Column {
  // Both sums cover the same rows, which is what makes their ratio meaningful.
  long dialog = 0;
  long board = 0;
};

// Prepares one logged-in game with a board on screen, over which the test opens the dialogs one
// after another.
class DialogScreenshot : public uitest::DialogFixture {
 protected:
  // The order matters: the player must be logged in before his stars are set, and the board's
  // assets must be loaded before the MapView is instantiated.
  void SetUp() override {
    LogIn();
    StartAdverts();
    auto& shop = Resolve<IShopController>();
    shop.Load(StoreId::ItemStore);  // the energy pop-up's price
    ASSERT_TRUE(FramesUntil([&] { return shop.IsLoaded(StoreId::ItemStore); }));
    // Level 2 reached with three stars: the level-up screen has a reward to show.
    Resolve<IPlayerDataService>().PlayerData()->LevelStars = {3, 0};
    Load({AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end()});
    // Resolved for its effect: the model has to exist when MapSelected fires, since its ActiveMap
    // is read right after.
    Resolve<IGameModel>();
    Bus().Fire(MetaGameSignals::MapSelected(LevelText("Level_5.txt"), 4));
    auto* board = Resolve<IAssetProvider>().GetAssetInstance(AssetCatalogue::GameElements::MapView);
    board->GetComponent<MapView>()->Load(*Resolve<IGameModel>().ActiveMap());
    Frames(2);
  }

  // The name gets a "dialog-" prefix, so "board-540x960" is written as dialog-board-540x960.png.
  // Frames are run through the fixture's Frames, which keeps the backend wait.
  engine::PixelImage Shot(engine::SdlRenderBackend& backend, const std::string& name) {
    return testsupport::Screenshot(Engine(), backend,
                                   std::filesystem::path(OFFBOARD_BINARY_DIR) / ("dialog-" + name + ".png"),
                                   [&] { Frames(1); });
  }

  // Takes a point in the screen coordinates that WorldCorners gives, while PixelImage::At takes a
  // pixel column and row.
  static Colour At(const engine::PixelImage& shot, engine::Vector2 screen) {
    return testsupport::PixelAtScreen(shot, screen);
  }
};

// Two languages, two sizes and 18 rows make 72 dialog shots, plus one shot of the bare board for
// each of the four combinations.
TEST_F(DialogScreenshot, EveryDialogOverTheBoardAtBothWindowShapesInEveryLanguage) {
  for (const std::string language : {"en", "de"})
    for (const auto size : {engine::Vector2{540, 960}, engine::Vector2{1280, 720}}) {
      ASSERT_TRUE(Resolve<engine::ILocalization>().SetLanguage(language));
      // English gets no language mark: "540x960" for English, "540x960-de" for German.
      const std::string suffix = std::to_string(static_cast<int>(size.x)) + "x" +
                                 std::to_string(static_cast<int>(size.y)) + (language == "en" ? "" : "-" + language);
      SCOPED_TRACE(suffix);
      auto backend =
          engine::SdlRenderBackend::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y),
                                                    {Engine().Options().fontFile, Engine().Options().boldFontFile});
      ASSERT_NE(backend, nullptr);
      // The game must learn the new size before the bare board is shot, or its layout would not
      // match the backend made above.
      Engine().PushInput(engine::InputEvent::Resized(size));
      Frames(2);
      // The reference for the dimming check, taken while no dialog is open.
      const engine::PixelImage board = Shot(*backend, "board-" + suffix);

      for (const auto& dialog : Dialogs) {
        SCOPED_TRACE(dialog.name);
        dialog.open(Bus());
        // A dialog just opened is expected to be the last root. This relies on the signal opening
        // it at once, without a frame in between.
        auto* presenter = Scene().Roots().back()->GetComponent<PopUpPresenter>();
        ASSERT_NE(presenter, nullptr);
        // Done before the wait, so that the change has settled by the time of the shot.
        if (dialog.then) dialog.then(*presenter);
        // 60 frames, enough for the entry to end.
        Seconds(2.0);
        const engine::PixelImage shot = Shot(*backend, std::string(dialog.name) + "-" + suffix);
        // Measured with the backend that drew the shot, so both use the same fonts and size.
        for (const auto& problem : engine::TextsThatDoNotFit(Engine().GetRenderer().Current(), *backend))
          ADD_FAILURE() << problem;

        engine::SceneObject* card = presenter->Object().FindChild(dialog.panel);
        ASSERT_NE(card, nullptr);
        engine::Vector2 corners[4];
        card->Rect()->WorldCorners(corners);
        for (const auto& point : corners) {
          EXPECT_GE(point.x, 0.0f);
          EXPECT_LE(point.x, size.x);
          EXPECT_GE(point.y, 0.0f);
          EXPECT_LE(point.y, size.y);
        }
        // Just inside the card's left edge, half-way up, before its inner border: only the card is there.
        const engine::Vector2 inside{corners[0].x + (corners[3].x - corners[0].x) * 0.026f,
                                     (corners[0].y + corners[1].y) * 0.5f};
        // The point lies 2.6 percent in from the left edge: 13 units on a card 500 wide.
        EXPECT_TRUE(Near(At(shot, inside), Cream, 20)) << "card at " << inside.x << ", " << inside.y;
        // The game just left of the card is dimmed.
        const int column = std::max(1, static_cast<int>(corners[0].x) - 8);
        Column sums;
        // The lower third: the level-up's rays light the top on purpose.
        for (int y = shot.height * 2 / 3; y < shot.height; ++y) {
          const Colour under = board.At(column, y);
          // Rows dark even without the dialog cannot show any dimming and are left out of both
          // sums.
          if (Brightness(under) < 300) continue;
          sums.board += Brightness(under);
          sums.dialog += Brightness(shot.At(column, y));
        }
        // With no bright row the comparison below would say nothing about the backdrop; this names
        // that cause.
        EXPECT_GT(sums.board, 0);
        // The dialog's sum must stay under 60 percent of the board's: for a board sum of 50000,
        // below 30000. Multiplying keeps it in whole numbers.
        EXPECT_LT(sums.dialog * 10, sums.board * 6) << "the backdrop does not dim the board";

        presenter->Close();
        // 21 frames let the closing dialog fade out, so that it does not darken the next shot.
        Seconds(0.7);
        EXPECT_EQ(Manager().PopUpCount(), 0);
      }
    }
}

}  // namespace
