// The achievements tab's components, registered by their names.
#pragma once

namespace AchievementComponents {
void RegisterComponents();
}
