/*
 * Maps a cue to its sound key through a fixed table whose order must follow the values of the SFX
 * enumeration.
 */
#include "audio/AudioSfxCues.h"

#include <array>
#include <stdexcept>

#include "assets/AssetCatalogue.h"

namespace AudioSfxCues {

const std::string& KeyOf(UISignals::AudioSfxSignal::SFX code) {
  // Indexed by the cue's value.
  using Sounds = AssetCatalogue::Sounds;
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. Values 7 and 8 share one sound.
  static const std::array<std::string, 10> keys = {
      Sounds::CharacterSwipe,        // CHARACTER_SWIPE
      Sounds::CharacterSwipeFailed,  // CHARACTER_SWIPE_FAILED
      Sounds::CloseOpenDoor,         // CLOSE_OPEN_DOOR
      Sounds::ItemSwipe,             // ITEM_SWIPE
      Sounds::ItemClick,             // ITEM_CLICK
      Sounds::UndoMove,              // UNDO_MOVE
      Sounds::ButtonClick,           // BUTTON_CLICK
      Sounds::BubbleSwoosh,          // OPEN_POPUP
      Sounds::BubbleSwoosh,          // CLOSE_POPUP
      Sounds::CorrectVibra,          // RECEIVE_REWARD
  };
  const int value = static_cast<int>(code);
  // Checked while still signed: a negative value cast to size_t would become a huge index. With
  // ten keys, 9 is the last one accepted and 10 throws.
  if (value < 0 || value >= static_cast<int>(keys.size())) {
    throw std::out_of_range("code: " + std::to_string(value) + " is not an interface sound cue");
  }
  return keys[static_cast<std::size_t>(value)];
}

}  // namespace AudioSfxCues
