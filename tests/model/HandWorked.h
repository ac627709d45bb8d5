// Comparing a result with a value worked out by hand: the working carries 17 significant digits,
// so a relative tolerance of 1e-13 leaves room for the last bits of exp, log and pow alone.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

namespace handworked {
constexpr double kRel = 1e-13;
}  // namespace handworked

#define EXPECT_HAND(actual, expected) \
    EXPECT_NEAR(actual, expected, handworked::kRel * std::abs(expected))
