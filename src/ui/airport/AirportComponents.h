// The airport tab's and its pop-ups' components, registered by their names.
#pragma once

namespace AirportComponents {
void RegisterComponents();
}
