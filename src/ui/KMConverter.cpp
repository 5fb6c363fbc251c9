/*
 * Shortens numbers in integer arithmetic: the value is rounded to hundredths of its unit, then
 * written digit by digit with the caller's separator.
 */
#include "ui/KMConverter.h"

namespace KMConverter {
namespace {

// `value` / `divisor`, in hundredths, rounded half away from zero.
std::int64_t Hundredths(std::int64_t value, std::int64_t divisor) {
  // For thousands the step is 10 and half is 5, so 1255 gives 1260 / 10 = 126, written "1.26".
  const std::int64_t step = divisor / 100;
  const std::int64_t half = step / 2;
  return value >= 0 ? (value + half) / step : -((-value + half) / step);
}

std::string Written(std::int64_t hundredths, bool keepZeros, char separator) {
  const bool negative = hundredths < 0;
  // Negating as unsigned keeps the smallest int64 value, which has no positive counterpart, well
  // defined.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths) : hundredths;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const auto fraction = static_cast<int>(magnitude % 100);
  if (keepZeros || fraction != 0) {
    text += separator;
    text += static_cast<char>('0' + fraction / 10);
    // 150 becomes "1.5" and 105 becomes "1.05"; with keepZeros 250 stays "2.50".
    if (keepZeros || fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

}  // namespace

std::string Convert(std::int64_t value, char decimalSeparator) {
  if (value < 1000) return Written(value * 100, false, decimalSeparator);
  if (value <= 999'999) return Written(Hundredths(value, 1000), false, decimalSeparator) + "K";
  return Written(Hundredths(value, 1'000'000), true, decimalSeparator) + "M";
}

}  // namespace KMConverter
