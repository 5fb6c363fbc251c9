/*
 * Answers which box colliders lie under a world point. RaycastAll filters objects by layer, asks
 * each enabled collider through ContainsWorldPoint, then sorts the hits front to back. Raycast
 * takes the first of that list, so it costs as much as the full query.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"

namespace engine {

bool BoxCollider2D::ContainsWorldPoint(Vector2 point) const {
  // Testing in local space keeps the comparison axis-aligned however the object is turned; points
  // on the edge count as inside.
  const Vector2 local = Object().InverseTransformPoint(point) - offset;
  return local.x >= -size.x / 2 && local.x <= size.x / 2 && local.y >= -size.y / 2 && local.y <= size.y / 2;
}

void BoxCollider2D::ReadFields(FieldReader& f) {
  f.Read("size", size);
  f.Read("offset", offset);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 point, LayerMask mask) const {
  struct Found {
    RaycastHit2D hit;
    float depth;
    size_t order;
  };
  std::vector<Found> found;
  const auto objects = scene_.AllObjects(false);
  for (size_t i = 0; i < objects.size(); ++i) {
    SceneObject* object = objects[i];
    if (!mask.Contains(object->Layer())) continue;
    for (auto* collider : object->GetComponents<BoxCollider2D>()) {
      if (!collider->Enabled() || !collider->ContainsWorldPoint(point)) continue;
      // The index i records hierarchy order, which breaks ties between equal depths below.
      found.push_back({{collider, object, point}, object->Position().z, i});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order > b.order;
  });
  std::vector<RaycastHit2D> hits;
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.hit);
  return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 point, LayerMask mask) const {
  auto hits = RaycastAll(point, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace engine
