// MapSelectionUIPresenter: the level map ("UI/MapSelectionMenu"), the
// screen of the map-selection state. A vertical scroll list of six map
// modules stacked from the bottom up (module 0, the first levels, at the
// bottom), whose level widgets form one path of the 60 levels.
//
// When made: the screen is transparent; the six modules are made under
// `content` and set up, each moved to the first place of the list; the
// current level's widget is remembered. At the end of that frame the list
// is laid out, scrolled to the bottom and re-centred, and the screen fades
// in over 0.5 s. UISignals.ReCenterMapSelectionSignal re-centres it for as
// long as the screen lives.
//
// Re-centre: the list's motion stops and its content glides in 0.5 s
// (exponential ease-out) to where the current level stands in the middle
// of the viewport. The list's two ends (the departures below the first
// module, `listTop` above the last) leave room for the first and the last
// level to stand in the middle too.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class IRoutineRunner;
class ScrollRect;
}  // namespace engine
class ISignalBus;
class ModuleView;

class MapSelectionUIPresenter final : public engine::Component {
 public:
  static constexpr int ModuleCount = 6;
  static constexpr double FadeSeconds = 0.5;
  static constexpr double ReCenterSeconds = 0.5;

  // Authored.
  std::shared_ptr<const engine::LayoutTemplate> module;  // a ModuleView
  engine::ScrollRect* scrollRect = nullptr;
  engine::SceneObject* content = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  // Of its own: the list's end above the last module (optional); it goes
  // back to the first place once the modules are in.
  engine::SceneObject* listTop = nullptr;
  // The current level's widget, or null.
  engine::SceneObject* currentLevelTransform = nullptr;

  void ReCenter();
  // The first scroll, at the end of the frame the screen was made in.
  void FirstScroll();
  // The modules, by index (0 at the bottom).
  const std::vector<ModuleView*>& Modules() const { return modules_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MakeModules();

  ISignalBus* signalBus_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::Container* container_ = nullptr;
  std::vector<ModuleView*> modules_;
  bool subscribed_ = false;
};
