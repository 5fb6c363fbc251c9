#include "audio/AudioSfxCues.h"

#include <array>
#include <stdexcept>

#include "audio/SoundKeys.h"

namespace AudioSfxCues {

const std::string& KeyOf(UISignals::AudioSfxSignal::SFX code) {
  // Indexed by the cue's value.
  static const std::array<std::string, 10> keys = {
      SoundKeys::CharacterSwipe,        // CHARACTER_SWIPE
      SoundKeys::CharacterSwipeFailed,  // CHARACTER_SWIPE_FAILED
      SoundKeys::CloseOpenDoor,         // CLOSE_OPEN_DOOR
      SoundKeys::ItemSwipe,             // ITEM_SWIPE
      SoundKeys::ItemClick,             // ITEM_CLICK
      SoundKeys::UndoMove,              // UNDO_MOVE
      SoundKeys::ButtonClick,           // BUTTON_CLICK
      SoundKeys::BubbleSwoosh,          // OPEN_POPUP
      SoundKeys::BubbleSwoosh,          // CLOSE_POPUP
      SoundKeys::CorrectVibra,          // RECEIVE_REWARD
  };
  const int value = static_cast<int>(code);
  if (value < 0 || value >= static_cast<int>(keys.size())) {
    throw std::out_of_range("code: " + std::to_string(value) + " is not an interface sound cue");
  }
  return keys[static_cast<std::size_t>(value)];
}

}  // namespace AudioSfxCues
