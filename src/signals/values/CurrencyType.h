// CurrencyType and the backend currency codes. "ST" is the price currency of
// free grants (always price 0) and has no CurrencyType.
#pragma once

#include <optional>
#include <string_view>

enum class CurrencyType : int { RealMoney = 0, Energy = 1, Gem = 2, AirCoin = 3, EnergyAds = 4 };

inline std::string_view CurrencyCode(CurrencyType type) {
  switch (type) {
    case CurrencyType::RealMoney:
      return "RR";
    case CurrencyType::Energy:
      return "EN";
    case CurrencyType::Gem:
      return "GM";
    case CurrencyType::AirCoin:
      return "AC";
    case CurrencyType::EnergyAds:
      return "EA";
  }
  return "";
}

inline std::optional<CurrencyType> CurrencyFromCode(std::string_view code) {
  for (auto type : {CurrencyType::RealMoney, CurrencyType::Energy, CurrencyType::Gem, CurrencyType::AirCoin,
                    CurrencyType::EnergyAds}) {
    if (CurrencyCode(type) == code) return type;
  }
  return std::nullopt;
}
