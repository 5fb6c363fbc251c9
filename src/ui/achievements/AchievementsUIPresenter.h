// AchievementsUIPresenter: the hub's achievements tab, one row per
// achievement of the achievements service, made from `rowTemplate` under
// `content` (whatever it held before).
//
// Template fields: `rowTemplate` (a template with an AchievementWidget),
// `content`, `effects` (where the rows' fly-ups go; default: this object).
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/scene/Component.h"

class AchievementWidget;
class IAchievementsService;

class AchievementsUIPresenter final : public engine::Component {
 public:
  const std::vector<AchievementWidget*>& Rows() const { return rows; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  IAchievementsService* achievements_ = nullptr;
  engine::Container* container_ = nullptr;
  std::shared_ptr<const engine::LayoutTemplate> rowTemplate;
  engine::SceneObject* content = nullptr;
  engine::SceneObject* effects = nullptr;
  std::vector<AchievementWidget*> rows;
};
