#pragma once

// IPopUpManager: the one thing the rest of the game needs from the pop-up
// manager -- whether pop-ups cover the screen (swipes and drags are ignored then).
class IPopUpManager {
 public:
  virtual ~IPopUpManager() = default;
  virtual bool PopUpOpen() const = 0;
  virtual int PopUpCount() const = 0;
};
