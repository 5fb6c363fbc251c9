// ExternalPages: the addresses outside the game that its screens open in the
// system browser. They are configuration: the composition binds the record
// (these defaults unless a run sets others), and a screen without one bound
// uses the defaults.
#pragma once

#include <string>

struct ExternalPages {
  // The studio's page on social media (the settings' like button). A
  // reserved documentation domain until the studio's page exists.
  std::string socialPage = "https://social.offboard.example/";
  // The game's page in the platform's app store (the rating request's rate
  // button); reserved for documentation too until the game is listed.
  std::string appStorePage = "https://store.offboard.example/app";
};
