// SameProduct: whether two shop products are the same in every field, as a
// purchase's success effect finds the widget that shows the product bought.
#pragma once

#include "signals/values/ShopProduct.h"

bool SameProduct(const ShopProduct& a, const ShopProduct& b);
