// AssetCatalogue: every asset key the game loads, in four groups, and the
// board's keys as one list.
#pragma once

#include <array>
#include <string>
#include <vector>

// Has static members only, so no object is needed. The provider compares keys as text: the exact
// string given to LoadAsset is the one IsLoaded, GetAsset and ReleaseAsset must get, and using the
// constant on both sides keeps them equal.
struct AssetCatalogue {
  // The suffix is part of the key and cannot be derived: five of these keys, such as "UI/HubMenu"
  // and "UI/RewardPopUp", have none, while the rest end in ".prefab". With or without it are two
  // different keys, so copy a key whole instead of building it from the constant's name.
  struct UI {
    static constexpr const char* HubMenu = "UI/HubMenu";
    static constexpr const char* MapSelectionMenu = "UI/MapSelectionMenu";
    static constexpr const char* MapSelectionOverlay = "UI/MapSelectionOverlay.prefab";
    static constexpr const char* SwapModeUI = "UI/SwapModeUI.prefab";
    static constexpr const char* SimulationModeUI = "UI/SimulationModeUI.prefab";
    static constexpr const char* SettingsPopUp = "UI/SettingsPopUp";
    static constexpr const char* EvaluationModeUI = "UI/EvaluationModeUI.prefab";
    static constexpr const char* LoadingScreen = "UI/LoadingScreen.prefab";
    static constexpr const char* PhaseChangeAnimation = "UI/Phasechange_Animation.prefab";
    // Constant and key differ here: Begin in the name, Start in the string. A failed load is
    // logged with the key, so search the log for "LevelStartAnimation".
    static constexpr const char* LevelBeginAnimation = "UI/LevelStartAnimation.prefab";
    static constexpr const char* SelectLevelPopUp = "UI/SelectLevelPopUp.prefab";
    static constexpr const char* LockedLevelPopUp = "UI/LockedLevelPopUp.prefab";
    static constexpr const char* LevelUpScreen = "UI/LevelUpScreen.prefab";
    // This key and the next four lie below "UI/HubMenu/", while "UI/HubMenu" itself is the key of
    // HubMenu. The cache knows no hierarchy: releasing HubMenu leaves "UI/HubMenu/Shop.prefab"
    // cached.
    static constexpr const char* Shop = "UI/HubMenu/Shop.prefab";
    static constexpr const char* Inventory = "UI/HubMenu/Inventory.prefab";
    static constexpr const char* Airport = "UI/HubMenu/Airport.prefab";
    static constexpr const char* Achievements = "UI/HubMenu/Achievements.prefab";
    static constexpr const char* Leaderboard = "UI/HubMenu/Leaderboard.prefab";
    static constexpr const char* AirportUpgradePopUp = "UI/AirportUpgradePopUp.prefab";
    static constexpr const char* ConfirmationPopUp = "UI/ConfirmationPopUp";
    static constexpr const char* RewardPopUp = "UI/RewardPopUp";
    static constexpr const char* ShopPopUp = "UI/ShopPopUp.prefab";
    static constexpr const char* EnergyPopUp = "UI/EnergyPopUp.prefab";
    static constexpr const char* TutorialPopUp = "UI/TutorialPopUp.prefab";
    static constexpr const char* AbortConfirmationPopUp = "UI/AbortConfirmationPopUp.prefab";
    static constexpr const char* TutorialOverlay = "UI/TutorialOverlay.prefab";
    static constexpr const char* AccountLevelPopUp = "UI/AccountLevelPopUp.prefab";
    static constexpr const char* AvatarSelectionPopup = "UI/AvatarSelectionPopup.prefab";
    static constexpr const char* ItemInfoPopUp = "UI/ItemInfoPopUp.prefab";
    static constexpr const char* ItemPurchasePopUp = "UI/ItemPurchasePopUp.prefab";
    static constexpr const char* NoConnectionPopUp = "UI/NoConnectionPopUp.prefab";
    static constexpr const char* HintPopUp = "UI/HintPopUp.prefab";
    static constexpr const char* AppEvaluationPopUp = "UI/AppEvaluationPopUp.prefab";
    static constexpr const char* RedeemVoucherPopUp = "UI/RedeemVoucherPopUp.prefab";
    // Detail in the name is Info in the key; AirportUpgradePopUp is a separate asset key.
    static constexpr const char* AirportUpgradeDetailPopUp = "UI/AirportUpgradeInfoPopUp.prefab";
    static constexpr const char* PurchaseConfirmationPopUp = "UI/PurchaseConfirmationPopUp.prefab";
    static constexpr const char* ItemSelectPopUp = "UI/ItemSelectPopUp.prefab";
    static constexpr const char* AddFriendPopUp = "UI/AddFriendPopUp.prefab";
  };

  // Board elements.
  struct GameElements {
    // A constant added to this group must also be entered by hand in BoardElementKeys, with the
    // array's size raised. Both hold 23 now: an entry beyond the size does not compile, but a size
    // beyond the entries does, and leaves null pointers at the end.
    static constexpr const char* Exit = "GameElements/ExitMapTile";
    static constexpr const char* Gangway = "GameElements/Gangway";
    static constexpr const char* PassengerSeat = "GameElements/PassengerSeatView";
    static constexpr const char* MapView = "GameElements/MapView";
    static constexpr const char* WallField = "GameElements/WallField";
    static constexpr const char* SpilledDrink = "GameElements/SpilledDrink";
    static constexpr const char* BeverageCart = "GameElements/BeverageCart";
    // Four speeds with three numbers each give twelve keys. Editor repeats the twelve names with
    // other strings: FastPassenger2 is "GameElements/FastPassenger2" here and
    // "Assets/Data/FastPassenger2" there, so the struct's name in front decides which asset is
    // meant.
    static constexpr const char* ExtremeFastPassenger1 = "GameElements/ExtremeFastPassenger1";
    static constexpr const char* ExtremeFastPassenger2 = "GameElements/ExtremeFastPassenger2";
    static constexpr const char* ExtremeFastPassenger3 = "GameElements/ExtremeFastPassenger3";
    static constexpr const char* FastPassenger1 = "GameElements/FastPassenger1";
    static constexpr const char* FastPassenger2 = "GameElements/FastPassenger2";
    static constexpr const char* FastPassenger3 = "GameElements/FastPassenger3";
    static constexpr const char* SlowPassenger1 = "GameElements/SlowPassenger1";
    static constexpr const char* SlowPassenger2 = "GameElements/SlowPassenger2";
    static constexpr const char* SlowPassenger3 = "GameElements/SlowPassenger3";
    static constexpr const char* ExtremeSlowPassenger1 = "GameElements/ExtremeSlowPassenger1";
    static constexpr const char* ExtremeSlowPassenger2 = "GameElements/ExtremeSlowPassenger2";
    static constexpr const char* ExtremeSlowPassenger3 = "GameElements/ExtremeSlowPassenger3";
    static constexpr const char* EnergydrinkIcon = "GameElements/EnergydrinkIcon";
    // The constant and its key are spelt differently. The loader gets the string, so changing its
    // letters asks for another asset, whereas renaming the constant touches only the code that
    // uses it.
    static constexpr const char* RollerkatesIcon = "GameElements/RollerstakesIcon";
    static constexpr const char* GlueIcon = "GameElements/GlueIcon";
    static constexpr const char* HeadphonesIcon = "GameElements/HeadphonesIcon";
  };

  // Every board element above, in the order the swap and simulation phases
  // load them: what a board of any level may instantiate.
  static constexpr std::array<const char*, 23> BoardElementKeys{
      GameElements::MapView,
      GameElements::PassengerSeat,
      GameElements::Gangway,
      GameElements::Exit,
      GameElements::SlowPassenger1,
      GameElements::SlowPassenger2,
      GameElements::SlowPassenger3,
      GameElements::FastPassenger1,
      GameElements::FastPassenger2,
      GameElements::FastPassenger3,
      GameElements::ExtremeSlowPassenger1,
      GameElements::ExtremeSlowPassenger2,
      GameElements::ExtremeSlowPassenger3,
      GameElements::ExtremeFastPassenger1,
      GameElements::ExtremeFastPassenger2,
      GameElements::ExtremeFastPassenger3,
      GameElements::WallField,
      GameElements::BeverageCart,
      GameElements::SpilledDrink,
      GameElements::EnergydrinkIcon,
      GameElements::GlueIcon,
      GameElements::RollerkatesIcon,
      GameElements::HeadphonesIcon,
  };

  // Folder and constant name are independent: SfxLevelUp lies under "Sounds/Music/" and
  // MusicPhase2End under "Sounds/SFX/", so neither can be inferred from the other.
  struct Sounds {
    // The one key of this group that names a mixer; the others are .wav files, or .mp3 for
    // CharacterSwipeFailed.
    static constexpr const char* MainMixer = "Sounds/Mixers/MainMixer.mixer";
    static constexpr const char* MusicMetagame = "Sounds/Music/MusicMetagame.wav";
    static constexpr const char* MusicPlayfield = "Sounds/Music/MusicPlayfieldBackground.wav";
    static constexpr const char* MusicPhase2Loop = "Sounds/Music/Phase2Loop.wav";
    static constexpr const char* MusicPhase2End = "Sounds/SFX/Phase2End.wav";
    static constexpr const char* SfxLevelUp = "Sounds/Music/LevelUp.wav";
    // Spaces belong to the key, here and in three more of the group; trimming or escaping them
    // would make a different key.
    static constexpr const char* SfxNewLevelDing = "Sounds/SFX/Airplane Ding - Zembrolt.wav";
    static constexpr const char* SfxNewLevelSlide = "Sounds/SFX/Texture Push Slide SFX.wav";
    static constexpr const char* FanfareLost = "Sounds/Music/Fanfare_Lost.wav";
    static constexpr const char* FanfareVictory = "Sounds/Music/Fanfare_Vinctory.wav";
    static constexpr const char* ButtonClick = "Sounds/SFX/ButtonClick.wav";
    static constexpr const char* CharacterSwipe = "Sounds/SFX/CharacterSwipe.wav";
    static constexpr const char* CharacterSwipeFailed = "Sounds/SFX/MoveNotPossible.mp3";
    static constexpr const char* CloseOpenDoor = "Sounds/SFX/OpenCloseDoor.wav";
    static constexpr const char* ItemClick = "Sounds/SFX/ItemClick.wav";
    static constexpr const char* ItemSwipe = "Sounds/SFX/ItemSwipe.wav";
    static constexpr const char* PhaseChange = "Sounds/Music/PhaseChange.wav";
    // The same string as CharacterSwipe, so both names share one cache entry: a batch listing both
    // requests it once, and ReleaseAsset through either name removes it for the other too.
    static constexpr const char* UndoMove = "Sounds/SFX/CharacterSwipe.wav";
    static constexpr const char* BubbleSwoosh = "Sounds/SFX/Bubble Swoosh.wav";
    static constexpr const char* CorrectVibra = "Sounds/SFX/Correct Vibra.wav";
  };

  // The definition text of the level with that index (from 0), as the level
  // pop-up and the evaluation screen's replay load it.
  static std::string LevelKey(int level) { return "Assets/Data/Level_" + std::to_string(level + 1) + ".txt"; }

  // Character definitions of the passenger kinds: "Assets/Data/" + name.
  struct Editor {
    // These keys carry no suffix, unlike the level texts under the same folder: LevelKey(0) gives
    // "Assets/Data/Level_1.txt".
    static constexpr const char* ExtremeFastPassenger1 = "Assets/Data/ExtremeFastPassenger1";
    static constexpr const char* ExtremeFastPassenger2 = "Assets/Data/ExtremeFastPassenger2";
    static constexpr const char* ExtremeFastPassenger3 = "Assets/Data/ExtremeFastPassenger3";
    static constexpr const char* FastPassenger1 = "Assets/Data/FastPassenger1";
    static constexpr const char* FastPassenger2 = "Assets/Data/FastPassenger2";
    static constexpr const char* FastPassenger3 = "Assets/Data/FastPassenger3";
    static constexpr const char* SlowPassenger1 = "Assets/Data/SlowPassenger1";
    static constexpr const char* SlowPassenger2 = "Assets/Data/SlowPassenger2";
    static constexpr const char* SlowPassenger3 = "Assets/Data/SlowPassenger3";
    static constexpr const char* ExtremeSlowPassenger1 = "Assets/Data/ExtremeSlowPassenger1";
    static constexpr const char* ExtremeSlowPassenger2 = "Assets/Data/ExtremeSlowPassenger2";
    static constexpr const char* ExtremeSlowPassenger3 = "Assets/Data/ExtremeSlowPassenger3";

    // The twelve keys in catalogue order (made on first use).
    static const std::vector<std::string>& All() {
      // C++ runs this initialisation once, even if several threads make the first call together.
      // The list is filled by hand, so a constant added above stays out of it until it is entered
      // here as well.
      static const std::vector<std::string> keys{ExtremeFastPassenger1, ExtremeFastPassenger2, ExtremeFastPassenger3,
                                                 FastPassenger1,        FastPassenger2,        FastPassenger3,
                                                 SlowPassenger1,        SlowPassenger2,        SlowPassenger3,
                                                 ExtremeSlowPassenger1, ExtremeSlowPassenger2, ExtremeSlowPassenger3};
      // Refers to the static list, so the result stays valid after the call.
      return keys;
    }
  };
};
