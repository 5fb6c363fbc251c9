// The level map's components as layout templates know them, with the
// operations their controls bind (content/UI/Map). Part of
// UiComponents::Register.
#pragma once

namespace MapComponents {

void RegisterComponents();

}  // namespace MapComponents
