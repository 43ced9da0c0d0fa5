#pragma once

#include <string>

namespace calyra {

// `bytes` as a JSON string literal, quotes included. Quotes, backslashes and
// control characters are escaped; whole UTF-8 characters are kept as they
// are, and any other byte above 0x7E (a title cut inside a character, a
// Latin-1 byte) is taken as Latin-1 and written as \u00XX, so any title's
// bytes give valid JSON.
std::string jsonString(const std::string& bytes);

} // namespace calyra
