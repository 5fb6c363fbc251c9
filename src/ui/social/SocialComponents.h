// SocialComponents: the leaderboard tab's, the profile's and the social
// pop-ups' components and the operations their templates bind.
#pragma once

namespace SocialComponents {
void RegisterComponents();
}
