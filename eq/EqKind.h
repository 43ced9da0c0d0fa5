#pragma once

namespace calyra {

// The three EQs of a channel: the five-band parametric EQ, the simple
// (tone-stack) EQ and the vintage ("Pultec") EQ.
enum class EqKind : unsigned { parametric = 0, simple = 1, vintage = 2 };

constexpr unsigned eqKindCount = 3;

} // namespace calyra
