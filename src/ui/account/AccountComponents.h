// The account-level screen's components, registered by their names.
#pragma once

namespace AccountComponents {
void RegisterComponents();
}
