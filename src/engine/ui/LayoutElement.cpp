/*
 * Loads the layout sizes from a template's fields; the layout group code reads them later through
 * the per-axis getters.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/FieldReader.h"

namespace engine {

void LayoutElement::ReadFields(FieldReader& f) {
  f.Read("ignoreLayout", ignoreLayout);
  f.Read("minWidth", minWidth);
  f.Read("minHeight", minHeight);
  f.Read("preferredWidth", preferredWidth);
  f.Read("preferredHeight", preferredHeight);
  f.Read("flexibleWidth", flexibleWidth);
  f.Read("flexibleHeight", flexibleHeight);
}

}  // namespace engine
