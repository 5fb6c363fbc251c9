// KMConverter: the short number form of the counters, reward labels and
// airport claims. Below 1000 the number as it is; up to 999999 thousands
// with at most two decimals and "K" (1500 -> "1.5K"); above that millions
// with exactly two decimals and "M" (2500000 -> "2.50M"). Decimals are
// rounded half away from zero, as the number format "0.##" does.
#pragma once

#include <cstdint>
#include <string>

namespace KMConverter {

// `decimalSeparator` is the current language's.
std::string Convert(std::int64_t value, char decimalSeparator = '.');

}  // namespace KMConverter
