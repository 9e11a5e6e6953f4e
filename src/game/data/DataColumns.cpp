/*
 * Puts the numbers and ranges of the column descriptions into words for the README, with both
 * bounds of a range going through the same number formatting.
 */
#include "game/data/DataColumns.h"

#include <cmath>
#include <cstdio>

namespace lh {

// Whole values below 1e15 print in full: 9999999 stays "9999999", where `%g` would give "1e+07".
// Fractions, larger values, infinity and NaN take `%g`, which rounds to six significant digits.
std::string FormatColumnNumber(double v) {
  char buf[32];
  // The size bound also keeps `%.0f` to 15 digits and a sign, which fits `buf`.
  if (std::fabs(v) < 1e15 && v == std::floor(v))
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string DescribeRange(const ColumnRange& r) {
  if (r.aboveMin) return "above " + FormatColumnNumber(r.min) + ", at most " + FormatColumnNumber(r.max);
  return FormatColumnNumber(r.min) + " to " + FormatColumnNumber(r.max);
}

}  // namespace lh
