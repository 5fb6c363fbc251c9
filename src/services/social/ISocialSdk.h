// ISocialSdk: the social network's SDK as the game uses it. The game starts
// it once at boot and tells it that the app was activated (opened), which
// the network counts for the studio's page; nothing else goes through it.
#pragma once

#include <functional>

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the SDK; `onInitialized` runs once, on a later frame, whether or
  // not the start succeeded (IsInitialized then says which).
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  // Reports the app as activated; only an initialised SDK sends it.
  virtual void ActivateApp() = 0;
};
