// AvatarSelectionUIPresenter: the avatar selection pop-up. Every catalogue
// avatar with a picture is listed, usable ones first: one opened by account
// level is usable from that level on, one without a level requirement while
// the player owns a use of it. One frame after the pop-up is made five
// empty placeholders close the list. Choosing an avatar sets it on the
// backend (a failure opens the no-connection pop-up with PROFILE), clears
// the "new avatars" mark with an upload if it was set, and closes the
// pop-up. The panel slides down from the top on entry.
//
// Template fields, besides the pop-up's: `content` (the grid, laid out here
// in `columns` columns of `cellSize` squares `spacing` apart, in sibling
// order), `avatarItem` (the item template).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/LayoutTemplate.h"
#include "engine/routines/IRoutineRunner.h"
#include "ui/popups/PopUpPresenter.h"
#include "ui/social/AvatarItem.h"

class ICatalogService;
class IInventoryService;
class IPlayerDataService;

class AvatarSelectionUIPresenter final : public PopUpPresenter {
 public:
  static constexpr int Placeholders = 5;

  AvatarSelectionUIPresenter() : PopUpPresenter(PopUpEntry::SlideFromTop) {}

  engine::SceneObject* content = nullptr;
  std::shared_ptr<const engine::LayoutTemplate> avatarItem;
  int columns = 4;
  float cellSize = 200.0f;
  float spacing = 20.0f;

  // Whether the avatar is usable at `playerLevel`, given the uses owned.
  static bool IsAvailable(int levelRequirement, int playerLevel, int usesOwned);

  void ChooseAvatar(const std::string& avatarId);
  // In list order, placeholders included.
  std::vector<AvatarItem*> Items() const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine AddAvatar(std::string id, int number, std::string sprite, int requirement,
                            AvatarItem::AvatarState state);
  engine::Routine AddPlaceholders();
  AvatarItem* NewItem();

  ICatalogService* catalog_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  engine::IRoutineRunner* routineRunner_ = nullptr;
  engine::Container* container_ = nullptr;
  std::vector<engine::RoutineHandle> loads_;
};
