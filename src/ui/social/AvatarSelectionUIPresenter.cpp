/*
 * Lists the catalogue's avatars in a grid and stores the player's choice. Awake starts one routine
 * for each avatar that has a picture and a number, and a last one for the placeholders. Items are
 * added as their pictures become available, in no fixed order, so each works out its own place and
 * LateUpdate lays the grid out again from the sibling order. The routine handles are kept so that
 * OnDestroy can stop those still waiting.
 */
#include "ui/social/AvatarSelectionUIPresenter.h"

#include <algorithm>

#include "assets/IAssetProvider.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "signals/UISignals.h"

namespace {
constexpr const char* AvatarPrefix = "avatar";
}

void AvatarSelectionUIPresenter::ReadFields(engine::FieldReader& f) {
  PopUpPresenter::ReadFields(f);
  f.Ref("content", content);
  f.Asset("avatarItem", avatarItem);
  f.Read("columns", columns);
  f.Read("cellSize", cellSize);
  f.Read("spacing", spacing);
}

void AvatarSelectionUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  container_ = &container;
  catalog_ = &container.Resolve<ICatalogService>();
  inventory_ = &container.Resolve<IInventoryService>();
  playerData_ = &container.Resolve<IPlayerDataService>();
  routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

bool AvatarSelectionUIPresenter::IsAvailable(int levelRequirement, int playerLevel, int usesOwned) {
  // With a requirement of 5, level 5 is enough and level 4 is not, whatever the player owns. With
  // 0 the level plays no part and one use left is enough.
  return levelRequirement > 0 ? playerLevel >= levelRequirement : usesOwned > 0;
}

void AvatarSelectionUIPresenter::Awake() {
  PopUpPresenter::Awake();
  if (content) {
    // A copy of the list, since destroying a child may change the one being walked.
    const std::vector<engine::SceneObject*> authored = content->Children();
    for (engine::SceneObject* child : authored) child->Destroy();
  }
  if (!Injected() || !content || !avatarItem) return;
  const ::PlayerData* data = playerData_->PlayerData();
  // Without player data the level counts as 0, which locks each avatar that has a level
  // requirement.
  const int playerLevel = data ? data->PlayerLevel() : 0;
  for (const CatalogItem& item : catalog_->GetCatalogItemsbyPrefix(AvatarPrefix)) {
    const ItemCustomData custom = ItemCustomData::Of(item);
    if (custom.sprite.empty()) continue;
    int number = 0;
    try {
      // The part after the prefix is the number: "avatar7" gives 7. An id with no digits there
      // throws and is skipped, and the rest are still listed.
      number = std::stoi(item.ItemId.substr(std::char_traits<char>::length(AvatarPrefix)));
    } catch (const std::exception&) {
      engine::Log::Warning("The avatar " + item.ItemId + " has no number; it is not listed");
      continue;
    }
    const bool available =
        IsAvailable(custom.levelRequirement, playerLevel, inventory_->GetItemRemainingUses(item.ItemId));
    loads_.push_back(routineRunner_->StartRoutine(
        AddAvatar(AvatarPrefix + std::to_string(number), number, custom.sprite, custom.levelRequirement,
                  available ? AvatarItem::AvatarState::ACTIVE : AvatarItem::AvatarState::LOCKED)));
  }
  loads_.push_back(routineRunner_->StartRoutine(AddPlaceholders()));
}

void AvatarSelectionUIPresenter::LateUpdate() {
  if (!content || !content->Rect()) return;
  const int perRow = std::max(columns, 1);
  const float step = cellSize + spacing;
  const auto& children = content->Children();
  int index = 0;
  for (engine::SceneObject* child : children) {
    auto* rect = child->Rect();
    if (!rect) continue;
    const int column = index % perRow;
    const int row = index / perRow;
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {cellSize, cellSize};
    // Columns are centred on the content's top middle. With 4 columns, cells of 200 and spacing 20
    // the step is 220, so x runs from -330 to 330; the first row's centre is at y -120, the
    // second's at -340.
    rect->anchoredPosition = {(static_cast<float>(column) - static_cast<float>(perRow - 1) * 0.5f) * step,
                              -spacing - cellSize * 0.5f - static_cast<float>(row) * step};
    ++index;
  }
  // Rounds up, so a part-filled row counts: 9 items in 4 columns make 3 rows, and the height is 20
  // + 3 * 220 = 680.
  const int rows = (index + perRow - 1) / perRow;
  content->Rect()->sizeDelta.y = spacing + static_cast<float>(rows) * step;
}

void AvatarSelectionUIPresenter::OnDestroy() {
  for (auto& load : loads_) load.Stop();
}

AvatarItem* AvatarSelectionUIPresenter::NewItem() {
  engine::SceneObject& copy = avatarItem->Instantiate(GetScene(), content, container_);
  auto* item = copy.GetComponent<AvatarItem>();
  if (!item) engine::Log::Error("The avatar selection's item template has no AvatarItem");
  return item;
}

engine::Routine AvatarSelectionUIPresenter::AddAvatar(std::string id, int number, std::string sprite, int requirement,
                                                      AvatarItem::AvatarState state) {
  engine::SceneObject* root = &Object();
  if (!assetProvider_->IsLoaded(sprite)) co_await assetProvider_->LoadAsset(sprite);
  // The pop-up may have gone during the wait. A picture that is still not loaded leaves its avatar
  // out of the list.
  if (root->IsDestroyed() || !assetProvider_->IsLoaded(sprite)) co_return;
  auto picture = std::dynamic_pointer_cast<const engine::Sprite>(assetProvider_->GetAsset(sprite));
  AvatarItem* item = NewItem();
  if (!item) co_return;
  item->index = number;
  // At its number's place among the avatars that came first (never among
  // the placeholders), then usable ones in front.
  int listed = 0;
  for (AvatarItem* other : Items()) listed += other != item && other->avatarState != AvatarItem::AvatarState::UNKNOWN;
  // With 3 avatars listed, number 7 goes to index 3, just before the placeholders, and number 2 to
  // index 1.
  item->Object().SetSiblingIndex(std::clamp(number - 1, 0, listed));
  item->Setup(id, picture, requirement, state, [this](const std::string& chosen) { ChooseAvatar(chosen); });
  if (state == AvatarItem::AvatarState::ACTIVE) item->Object().SetAsFirstSibling();
}

engine::Routine AvatarSelectionUIPresenter::AddPlaceholders() {
  engine::SceneObject* root = &Object();
  // Avatars that finish after this frame still land ahead of the placeholders, because AddAvatar's
  // index stops at the count of avatars already set up.
  co_await engine::NextFrame{};
  if (root->IsDestroyed()) co_return;
  for (int i = 0; i < Placeholders; ++i) {
    if (AvatarItem* item = NewItem()) item->Object().SetAsLastSibling();
  }
}

std::vector<AvatarItem*> AvatarSelectionUIPresenter::Items() const {
  std::vector<AvatarItem*> items;
  if (!content) return items;
  for (engine::SceneObject* child : content->Children()) {
    if (auto* item = child->GetComponent<AvatarItem>()) items.push_back(item);
  }
  return items;
}

void AvatarSelectionUIPresenter::ChooseAvatar(const std::string& avatarId) {
  // A second tap while the pop-up closes is ignored.
  if (IsClosing() || !Injected()) return;
  // The pop-up closes without waiting for the backend, so the failure action holds the bus and not
  // this object.
  ISignalBus* bus = signalBus_;
  playerData_->UpdateAvatar(avatarId, nullptr, [bus](const BackendError& error) {
    bus->Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::PROFILE, error));
  });
  if (::PlayerData* data = playerData_->PlayerData(); data && data->NewUnlocks) {
    data->NewUnlocks = false;
    playerData_->UploadPlayerData({});
  }
  Close();
}
