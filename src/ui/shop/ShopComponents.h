// ShopComponents: the shop screen's and the inventory's components and the
// operations their controls bind, as layout templates know them.
#pragma once

namespace ShopComponents {

void RegisterComponents();

}  // namespace ShopComponents
