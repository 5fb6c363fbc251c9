// Small cryptographic helpers of the backend: random tokens, digests and
// message signatures (OpenSSL underneath).
#pragma once

#include <string>
#include <string_view>

namespace BackendCrypto {

// `bytes` bytes from the system's secure random source, as lower-case hex.
// Throws std::runtime_error when no secure randomness is available.
std::string RandomHex(size_t bytes);

std::string Sha256Hex(std::string_view text);

std::string HmacSha256Hex(std::string_view key, std::string_view message);

// Compares without leaking through timing where the texts first differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace BackendCrypto
