/*
 * Fills the achievements tab when it awakes: the children authored under `content` are destroyed,
 * then each achievement of the service gets its own row from the template. Inject and ReadFields
 * must run before Awake, which builds no rows without the service, `content` or the template.
 */
#include "ui/achievements/AchievementsUIPresenter.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "services/IAchievementsService.h"
#include "ui/achievements/AchievementWidget.h"

void AchievementsUIPresenter::ReadFields(engine::FieldReader& fields) {
  fields.Asset("rowTemplate", rowTemplate);
  fields.Ref("content", content);
  fields.Ref("effects", effects);
}

void AchievementsUIPresenter::Inject(engine::Container& container) {
  container_ = &container;
  achievements_ = &container.Resolve<IAchievementsService>();
}

void AchievementsUIPresenter::Awake() {
  if (!effects) effects = &Object();
  if (!achievements_ || !content || !rowTemplate) return;
  // The loop walks its own copy of the child list while the children are being destroyed.
  const std::vector<engine::SceneObject*> authored = content->Children();
  for (engine::SceneObject* child : authored) child->Destroy();
  for (const CatalogItem& achievement : achievements_->GetAchievements()) {
    engine::SceneObject& copy = rowTemplate->Instantiate(GetScene(), content, container_);
    auto* row = copy.GetComponent<AchievementWidget>();
    // A copy without the widget is logged and left out of `rows`.
    if (!row) {
      engine::Log::Error("The achievements' row template has no AchievementWidget");
      continue;
    }
    row->Setup(achievement);
    rows.push_back(row);
  }
  engine::ForceLayout(*content);
}
