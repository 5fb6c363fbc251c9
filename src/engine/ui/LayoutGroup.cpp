/*
 * Arranges the children of an object in a row or column and sizes them. Measuring runs from the
 * bottom up: a group asks its children, which may be groups themselves, for minimum, preferred and
 * flexible sizes. Placing runs from the top down, as a child group needs its own rectangle settled
 * before it can divide it. In LateUpdate the topmost group of a nested tree does the work for the
 * whole tree, and a hash of what the layout reads and writes lets it skip unchanged frames.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

// Looks at the component's own Enabled flag and not at whether the object is active; callers test
// that separately. The first match in component order wins.
template <class T>
T* EnabledOn(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The size a child keeps on an axis its group does not control.
float OwnSize(const SceneObject& child, int axis) {
  // Asks the fitter for its target because parents are laid out before children, so the child's
  // rectangle may still hold its old size at this point.
  if (auto* fitter = EnabledOn<ContentSizeFitter>(child); fitter && fitter->Fits(axis)) return fitter->TargetSize(axis);
  // fitContent sizes a group along its own direction alone, so on the other axis the rectangle
  // counts.
  if (auto* group = EnabledOn<LayoutGroup>(child);
      group && group->fitContent && axis == (group->Horizontal() ? 0 : 1)) {
    return MeasureElement(child, axis).preferred;
  }
  return Along(child.Rect()->Size(), axis);
}

// A running hash of exact bit patterns, so that a value that changed in its
// last bit still counts as a change; a word at a time, as it runs over every
// laid-out object each frame.
class Signature final {
 public:
  void Mix(std::uint64_t value) {
    hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ull;
    // Multiplication carries differences just towards the higher bits; the shift brings them back
    // down so that later values mix with them.
    hash_ ^= hash_ >> 29;
  }
  void Mix(float value) { Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Mix(Vector2 value) {
    Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value.x)) << 32 |
        std::bit_cast<std::uint32_t>(value.y));
  }
  void Mix(const void* pointer) { Mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;  // any start but 0, the "never laid out" signature
};

// What the layout of this object's group and fitter depends on and writes,
// and the same for every child it places.
void MixNode(Signature& s, const SceneObject& object) {
  const auto* fitter = EnabledOn<ContentSizeFitter>(object);
  // Packs both modes into one number, with 0 kept for no fitter: mode values 2 and 1 give 1 + 6 +
  // 1 = 8.
  s.Mix(static_cast<std::uint64_t>(
      fitter ? 1 + static_cast<int>(fitter->horizontalFit) * 3 + static_cast<int>(fitter->verticalFit) : 0));
  const auto* group = EnabledOn<LayoutGroup>(object);
  // Mixed even when null, so adding, removing or disabling the group changes the hash.
  s.Mix(group);
  if (!group) return;
  s.Mix(group->padding.left);
  s.Mix(group->padding.right);
  s.Mix(group->padding.top);
  s.Mix(group->padding.bottom);
  s.Mix(group->spacing);
  // The alignment fills the low four bits and the flags sit in separate bits above, so no two
  // settings share a number.
  s.Mix(static_cast<std::uint64_t>(static_cast<int>(group->childAlignment) | group->childControlWidth << 4 |
                                   group->childControlHeight << 5 | group->childForceExpandWidth << 6 |
                                   group->childForceExpandHeight << 7 | group->fitContent << 8));
  s.Mix(static_cast<std::uint64_t>(object.ChildCount()));
  for (const SceneObject* child : object.Children()) {
    // The address stands for the child's identity, so swapping two siblings of equal size still
    // counts as a change.
    s.Mix(child);
    // Mixed before the test that skips children outside the layout, so that one being shown,
    // hidden or destroyed is noticed. An ordinary active child gives 1 + 4 = 5.
    s.Mix(
        static_cast<std::uint64_t>(child->ActiveSelf() | child->IsDestroyed() << 1 | (child->Rect() != nullptr) << 2));
    if (const auto* element = EnabledOn<LayoutElement>(*child)) {
      s.Mix(static_cast<std::uint64_t>(element->ignoreLayout ? 2 : 1));
      for (int axis = 0; axis < 2; ++axis) {
        s.Mix(element->Min(axis));
        s.Mix(element->Preferred(axis));
        s.Mix(element->Flexible(axis));
      }
    } else {
      s.Mix(std::uint64_t{0});
    }
    if (!TakesPartInLayout(*child)) continue;
    const RectTransform& rect = *child->Rect();
    s.Mix(rect.anchorMin);
    s.Mix(rect.anchorMax);
    s.Mix(rect.pivot);
    // Position and size are results of the layout as well as inputs. Including them means that a
    // child moved by other code triggers a new layout, which puts it back.
    s.Mix(rect.anchoredPosition);
    s.Mix(rect.sizeDelta);
    MixNode(s, *child);
  }
}

std::uint64_t SignatureOf(const SceneObject& root) {
  Signature s;
  // The root's place is not an input (a scroll view moves its content); its
  // size is, as its parent may resize it.
  s.Mix(root.Rect() ? root.Rect()->Size() : Vector2{});
  s.Mix(root.Rect() ? root.Rect()->pivot : Vector2{});
  MixNode(s, root);
  return s.Value();
}

// The fitter goes first because Apply divides the rectangle it sets. Children follow Apply, which
// gives them their sizes. The descent stops at objects without a group; groups further down are
// roots of their own.
void LayoutTree(SceneObject& object) {
  if (auto* fitter = EnabledOn<ContentSizeFitter>(object)) fitter->Fit();
  auto* group = EnabledOn<LayoutGroup>(object);
  if (!group) return;
  group->Apply();
  for (auto* child : object.Children()) {
    if (TakesPartInLayout(*child)) LayoutTree(*child);
  }
}

// Unlike LayoutTree this goes through objects without a group too, and it takes in children that
// ignore layout. Inactive or destroyed branches are left out.
void ForceSubtree(SceneObject& object) {
  if (object.IsDestroyed() || !object.ActiveSelf()) return;
  if (object.Rect()) {
    if (auto* fitter = EnabledOn<ContentSizeFitter>(object)) fitter->Fit();
    if (auto* group = EnabledOn<LayoutGroup>(object)) group->Apply();
  }
  for (auto* child : object.Children()) ForceSubtree(*child);
}

}  // namespace

bool TakesPartInLayout(const SceneObject& child) {
  if (child.IsDestroyed() || !child.ActiveSelf() || !child.Rect()) return false;
  const auto* element = EnabledOn<LayoutElement>(child);
  return !element || !element->ignoreLayout;
}

// True for the topmost object of a layout tree. A child that ignores its parent's layout counts as
// a root as well, since the parent's pass will not reach it.
bool IsLayoutRoot(const SceneObject& object) {
  const SceneObject* parent = object.Parent();
  return !parent || !EnabledOn<LayoutGroup>(*parent) || !TakesPartInLayout(object);
}

LayoutSizes MeasureElement(const SceneObject& object, int axis) {
  LayoutSizes sizes;
  if (const auto* group = EnabledOn<LayoutGroup>(object)) sizes = group->Measure(axis);
  if (const auto* element = EnabledOn<LayoutElement>(object)) {
    // Zero or more overrides the group's measure, so an explicit 0 is a real setting and differs
    // from the unset -1.
    if (element->Min(axis) >= 0.0f) sizes.min = element->Min(axis);
    if (element->Preferred(axis) >= 0.0f) sizes.preferred = element->Preferred(axis);
    if (element->Flexible(axis) >= 0.0f) sizes.flexible = element->Flexible(axis);
  }
  // A preferred size below the minimum is raised to it: a group minimum of 40 with an element's
  // preferred 20 gives 40. Apply relies on this when it interpolates between the two.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

// Returns whether a layout was run. Lays out nothing when the hash matches the stored one, which
// is kept in the group, or in the fitter when there is no group.
bool UpdateLayout(SceneObject& root) {
  if (root.IsDestroyed() || !root.ActiveInHierarchy() || !root.Rect()) return false;
  auto* group = EnabledOn<LayoutGroup>(root);
  auto* fitter = EnabledOn<ContentSizeFitter>(root);
  if (!group && !fitter) return false;
  std::uint64_t& last = group ? group->signature_ : fitter->signature_;
  if (SignatureOf(root) == last) return false;
  LayoutTree(root);
  // Hashed again because the layout has just written sizes and positions that are part of the
  // hash. Storing the earlier value would make the next call see a change and repeat the work.
  last = SignatureOf(root);
  return true;
}

// Runs without consulting or storing signatures, so a later UpdateLayout may lay the same tree out
// once more.
void ForceLayout(SceneObject& root) {
  if (!root.ActiveInHierarchy()) return;
  ForceSubtree(root);
}

bool LayoutGroup::Expands(int axis) const {
  return Controls(axis) && (axis == 0 ? childForceExpandWidth : childForceExpandHeight);
}

LayoutSizes LayoutGroup::ChildSizes(const SceneObject& child, int axis) const {
  if (!Controls(axis)) {
    const float size = OwnSize(child, axis);
    // Equal minimum and preferred sizes and no flexible share mean the child neither shrinks nor
    // grows.
    return {size, size, 0.0f};
  }
  LayoutSizes sizes = MeasureElement(child, axis);
  // Forced expansion gives a share of at least 1; a child that asks for 2 still gets twice as much
  // as its neighbours with 1.
  if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutSizes LayoutGroup::Measure(int axis) const {
  const int along = horizontal_ ? 0 : 1;
  LayoutSizes total;
  int count = 0;
  for (const auto* child : Object().Children()) {
    if (!TakesPartInLayout(*child)) continue;
    const LayoutSizes sizes = ChildSizes(*child, axis);
    // Sizes add up along the group's direction, while across it the largest child decides.
    if (axis == along) {
      total.min += sizes.min;
      total.preferred += sizes.preferred;
      total.flexible += sizes.flexible;
    } else {
      total.min = std::max(total.min, sizes.min);
      total.preferred = std::max(total.preferred, sizes.preferred);
      total.flexible = std::max(total.flexible, sizes.flexible);
    }
    ++count;
  }
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // Gaps lie between children, so one child has none. Three children of 50 with spacing 10 and
  // padding 5 on both sides prefer 150 + 20 + 10 = 180.
  const float gaps = axis == along && count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
  total.min += pad + gaps;
  total.preferred += pad + gaps;
  return total;
}

void LayoutGroup::Apply() {
  RectTransform* own = Object().Rect();
  if (!own) return;
  const int along = horizontal_ ? 0 : 1;
  const int across = 1 - along;
  // Done before the rectangle is read below, so the children are placed within the new size.
  if (fitContent) {
    Vector2 size = own->Size();
    (along == 0 ? size.x : size.y) = Measure(along).preferred;
    own->SetSize(size);
  }

  entries_.clear();
  for (auto* child : Object().Children()) {
    // Both axes are collected before any child is changed, so placing one child cannot alter the
    // measure of another.
    if (TakesPartInLayout(*child)) entries_.push_back({child, {ChildSizes(*child, 0), ChildSizes(*child, 1)}, {0, 0}});
  }
  const Rect r = own->GetRect();
  const float inner[2] = {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const size_t n = entries_.size();
  const float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;

  LayoutSizes total;
  for (const auto& e : entries_) {
    total.min += e.axes[along].min;
    total.preferred += e.axes[along].preferred;
    total.flexible += e.axes[along].flexible;
  }
  // With 150 available, a total minimum of 100 and a total preferred of 200, shrink is 0.5, and a
  // child with 20 and 60 gets 40. Below the total minimum shrink is 0 and the children overflow at
  // their minimum sizes.
  const float available = inner[along] - gaps;
  // Short of room, every child gives up the same fraction of what lies
  // between its minimum and its preferred size.
  const float shrink = total.preferred > total.min
                           ? std::clamp((available - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                           : 0.0f;
  for (auto& e : entries_) {
    const LayoutSizes& a = e.axes[along];
    // Room beyond the preferred sizes is split by flexible share: 60 left over and shares of 1 and
    // 2 add 20 and 40. With no shares it stays empty and alignment divides it.
    if (!Controls(along))
      e.size[along] = a.preferred;
    else if (available < total.preferred)
      e.size[along] = a.min + (a.preferred - a.min) * shrink;
    else if (total.flexible > 0.0f)
      e.size[along] = a.preferred + (available - total.preferred) * a.flexible / total.flexible;
    else
      e.size[along] = a.preferred;
    const LayoutSizes& c = e.axes[across];
    // Across the group a flexible child fills the inner size and others are cut down to it, but
    // the minimum wins: for an inner size of 100, a preferred 150 gives 100, or 120 if that is the
    // minimum.
    e.size[across] = Controls(across)
                         ? std::max(c.min, std::min(inner[across], c.flexible > 0.0f ? inner[across] : c.preferred))
                         : c.preferred;
  }

  // The alignment counts row by row from the top left, so 5 gives 5 % 3 = 2, the right edge, and 5
  // / 3 = 1, the middle.
  const int alignment = static_cast<int>(childAlignment);
  const float fraction[2] = {static_cast<float>(alignment % 3) * 0.5f,   // left, centre, right
                             static_cast<float>(alignment / 3) * 0.5f};  // top, middle, bottom
  float used = gaps;
  for (const auto& e : entries_) used += e.size[along];
  // Unused room goes before the first child by the fraction: 300 inside, 200 used and 0.5 start at
  // 50. When the children overflow the result is negative, so a centred row sticks out equally at
  // both ends.
  float cursor = (inner[along] - used) * fraction[along];
  for (const auto& e : entries_) {
    float offset[2];  // of the child's top-left corner from the inner area's, x right and y down
    offset[along] = cursor;
    offset[across] = (inner[across] - e.size[across]) * fraction[across];
    cursor += e.size[along] + spacing;
    RectTransform& rect = *e.object->Rect();
    const Vector2 size{e.size[0], e.size[1]};
    const float x = padding.left + offset[0];
    const float y = padding.top + offset[1];
    // Anchoring to the parent's top left corner makes the position independent of the anchors the
    // child had before, and makes sizeDelta its actual size.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.sizeDelta = size;
    // Converts a corner measured downwards into a pivot position measured upwards. For x 10, y 20,
    // size 100 by 40 and a central pivot, the result is 60 and -(20 + 20) = -40.
    rect.anchoredPosition = {x + rect.pivot.x * size.x, -(y + (1 - rect.pivot.y) * size.y)};
  }
}

void LayoutGroup::LateUpdate() {
  // Nested groups do nothing here, as the root's pass has them covered; laying them out separately
  // would repeat the work.
  if (IsLayoutRoot(Object())) UpdateLayout(Object());
}

void LayoutGroup::ReadFields(FieldReader& f) {
  std::vector<float> pad;
  // A list of the wrong length is reported and the padding keeps its earlier value.
  if (f.Read("padding", pad)) {
    if (pad.size() == 4)
      padding = {pad[0], pad[1], pad[2], pad[3]};
    else
      f.Error("padding", "expected [left, right, top, bottom]");
  }
  f.Read("spacing", spacing);
  f.ReadEnum("childAlignment", childAlignment, TextAlignmentNames);
  f.Read("childControlWidth", childControlWidth);
  f.Read("childControlHeight", childControlHeight);
  f.Read("childForceExpandWidth", childForceExpandWidth);
  f.Read("childForceExpandHeight", childForceExpandHeight);
  f.Read("fitContent", fitContent);
}

}  // namespace engine
