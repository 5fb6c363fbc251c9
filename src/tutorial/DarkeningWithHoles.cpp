/*
 * Cuts the rectangles of the shown holes out of the darkened area and covers what is left with
 * plain images. Each LateUpdate measures the area and the holes in whole screen pixels, lets
 * Subtract split the rest into bands, and turns those into local space in bands_. Pooled child
 * images are then laid over the bands, and images left over are switched off.
 */
#include "tutorial/DarkeningWithHoles.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/render/Image.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void DarkeningWithHoles::ReadFields(engine::FieldReader& f) {
  f.RefList("holes", holes);
  f.Read("color", color);
}

std::vector<engine::Rect> DarkeningWithHoles::Subtract(const engine::Rect& area,
                                                       const std::vector<engine::Rect>& holes) {
  std::vector<engine::Rect> clipped;
  for (const engine::Rect& hole : holes) {
    const engine::Rect inside = hole.Intersect(area);
    if (inside.width > 0.0f && inside.height > 0.0f) clipped.push_back(inside);
  }
  // The top and bottom edges of the area and of every clipped hole cut it into rows within which
  // the covered spans do not change. Area 0..10 both ways with a hole at x 2..4, y 3..5 gives ys
  // 0, 3, 5, 10 and four bands: one full row, two pieces beside the hole, one full row.
  std::vector<float> ys{area.y, area.YMax()};
  for (const engine::Rect& hole : clipped) ys.insert(ys.end(), {hole.y, hole.YMax()});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<engine::Rect> bands;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const float y0 = ys[i];
    const float y1 = ys[i + 1];
    std::vector<std::pair<float, float>> covered;
    for (const engine::Rect& hole : clipped) {
      // Strict comparisons, so a hole that only touches the row's edge does not cover it.
      if (hole.y < y1 && hole.YMax() > y0) covered.emplace_back(hole.x, hole.XMax());
    }
    std::sort(covered.begin(), covered.end());
    float x = area.x;
    for (const auto& [from, to] : covered) {
      if (from > x) bands.push_back({x, y0, from - x, y1 - y0});
      // The maximum keeps x from moving back when spans overlap: after 1..6, a span 2..4 leaves x
      // at 6.
      x = std::max(x, to);
    }
    if (x < area.XMax()) bands.push_back({x, y0, area.XMax() - x, y1 - y0});
  }
  return bands;
}

void DarkeningWithHoles::LateUpdate() {
  engine::RectTransform* own = Object().Rect();
  if (!own) return;
  // Worked out in whole screen pixels, so neighbouring bands meet without a
  // seam at any canvas scale.
  auto pixels = [](engine::RectTransform& rect) {
    engine::Vector2 corners[4];
    rect.WorldCorners(corners);
    const float x0 = std::round(std::min(corners[0].x, corners[2].x));
    const float y0 = std::round(std::min(corners[0].y, corners[2].y));
    const float x1 = std::round(std::max(corners[0].x, corners[2].x));
    const float y1 = std::round(std::max(corners[0].y, corners[2].y));
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
  };
  const engine::Rect area = pixels(*own);
  std::vector<engine::Rect> cut;
  for (engine::SceneObject* hole : holes) {
    if (!hole || hole->IsDestroyed() || !hole->ActiveInHierarchy() || !hole->Rect()) continue;
    // A pixel inside the hole's picture, whose edge has the darkening's colour:
    // no light seam where a picture edge falls between two pixels.
    engine::Rect inner = pixels(*hole->Rect());
    if (inner.width > 2.0f && inner.height > 2.0f)
      inner = {inner.x + 1.0f, inner.y + 1.0f, inner.width - 2.0f, inner.height - 2.0f};
    cut.push_back(inner);
  }
  const std::vector<engine::Rect> screenBands = Subtract(area, cut);
  bands_.clear();
  const engine::Rect local = own->GetRect();
  for (const engine::Rect& band : screenBands) {
    // Two opposite corners are enough; the minimum and absolute value below keep sizes positive if
    // the transform flips an axis.
    const engine::Vector2 a = Object().InverseTransformPoint(band.Min());
    const engine::Vector2 b = Object().InverseTransformPoint(band.Max());
    bands_.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  }

  while (pool_.size() < bands_.size()) {
    engine::SceneObject& band = GetScene().CreateUIObject("Band" + std::to_string(pool_.size()), &Object());
    auto& image = band.AddComponent<engine::Image>();
    image.raycastTarget = false;
    // With anchor and pivot at the lower left corner, positions count from that corner of this
    // rectangle, hence the subtraction of local.x and local.y below: a band at -20 in a rectangle
    // starting at -50 sits at 30.
    band.Rect()->anchorMin = band.Rect()->anchorMax = {0.0f, 0.0f};
    band.Rect()->pivot = {0.0f, 0.0f};
    pool_.push_back(&band);
  }
  for (size_t i = 0; i < pool_.size(); ++i) {
    engine::SceneObject* band = pool_[i];
    const bool used = i < bands_.size();
    band->SetActive(used);
    if (!used) continue;
    band->GetComponent<engine::Image>()->color = color;
    band->Rect()->anchoredPosition = {bands_[i].x - local.x, bands_[i].y - local.y};
    band->Rect()->sizeDelta = {bands_[i].width, bands_[i].height};
  }
}
