// LevelStartBannerPresenter: the level-start banner's own presenter. It
// shows the level's number (counted from 1; a tutorial level as "Lesson N")
// and plays the banner's motion on the swap state's sound cues: at 0 s (the
// ding) the boarding pass rises into place while the plane flies along its
// route, at 1 s (the slide) the stamp is pressed on. The swap state fades
// and releases the banner.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}
class IGameModel;
class ITutorialService;

class LevelStartBannerPresenter final : public engine::Component {
 public:
  static constexpr double StampAt = 1.0;

  // Authored.
  engine::Text* levelLabel = nullptr;    // a term with "{0}" for the level number
  engine::SceneObject* pass = nullptr;   // rises into place
  engine::SceneObject* plane = nullptr;  // flies in from planeStartX to where it is authored
  engine::SceneObject* stamp = nullptr;  // pressed on at StampAt
  float planeStartX = -300.0f;           // anchored x the plane starts from

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  void PlayMotion();

  IGameModel* gameModel_ = nullptr;
  ITutorialService* tutorialService_ = nullptr;
};

namespace CoreGameBanners {
// Makes LevelStartBannerPresenter known to layout templates.
void RegisterComponents();
}  // namespace CoreGameBanners
