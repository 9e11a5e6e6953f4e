/*
 * Turns CSV text into typed fields and a report of problems. A caller loops over Next, which
 * closes the previous row, cuts the next line into fields and checks their number; the accessors
 * then parse single fields and send failures through Fail, which spoils the row. Finish comes last
 * and once, because it moves the report out. The text, the fields and the column names are held as
 * views, so the caller's buffers must outlive the reader.
 */
#include "game/data/CsvReader.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lh {

std::string CsvProblem::ToString() const {
  std::string out = file;
  if (line > 0) out.append(":").append(std::to_string(line));
  out.append(": ");
  if (column >= 0) out.append("column ").append(std::to_string(column)).append(": ");
  out.append(message);
  return out;
}

std::size_t CsvReport::Count(CsvSeverity s) const {
  std::size_t n = 0;
  for (const CsvProblem& p : problems) n += p.severity == s;
  return n;
}

std::string_view TrimSpace(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\v\f";
  std::size_t b = s.find_first_not_of(ws);
  // Blank input has no character to keep; with `b` at npos the substr below would throw.
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Checks sign and digits by hand, then converts. `out` is written only on Ok, so the caller's
// default survives a failure.
NumberParse ParseCsvInt(std::string_view s, std::int32_t& out) {
  s = TrimSpace(s);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i == s.size()) return NumberParse::Malformed;
  for (std::size_t j = i; j < s.size(); ++j)
    if (!IsDigit(s[j])) return NumberParse::Malformed;
  // from_chars takes a leading "-" but not a "+", so the plus is stepped over.
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v);
  // Parsing into 64 bits lets 3000000000 arrive whole and fail the bounds; a number too long even
  // for that sets result_out_of_range.
  if (ec == std::errc::result_out_of_range || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    return NumberParse::OutOfRange;
  if (ec != std::errc() || ptr != s.data() + s.size()) return NumberParse::Malformed;
  out = static_cast<std::int32_t>(v);
  return NumberParse::Ok;
}

// Walks the whole grammar by hand before from_chars converts, which keeps out "inf", "nan" and
// trailing characters. As with integers, `out` changes only on Ok.
NumberParse ParseCsvFloat(std::string_view s, float& out) {
  s = TrimSpace(s);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Mantissa: digits, optional "." and digits, at least one digit in all. `magnitude` is the
  // power of ten of the first significant digit, to tell an underflow from an overflow.
  std::size_t digits = 0;
  long magnitude = 0;
  bool significant = false;
  long intDigits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != '0') significant = true;
    if (significant) ++intDigits;
    ++i, ++digits;
  }
  // "250" gives 2 and "007" gives 0, as leading zeros are not counted. In "0.004" the fraction
  // loop replaces the -1 from here with -3.
  magnitude = intDigits - 1;
  if (i < s.size() && s[i] == '.') {
    ++i;
    long leadingZeros = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (!significant) {
        if (s[i] == '0')
          ++leadingZeros;
        else {
          significant = true;
          magnitude = -leadingZeros - 1;
        }
      }
      ++i, ++digits;
    }
  }
  if (digits == 0) return NumberParse::Malformed;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    std::size_t expStart = i;
    long exponent = 0;
    while (i < s.size() && IsDigit(s[i])) {
      // The cap keeps a very long exponent from overflowing; its remaining digits are still
      // consumed, so the field stays well formed.
      if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (i == expStart) return NumberParse::Malformed;
    magnitude += expNegative ? -exponent : exponent;
  }
  if (i != s.size()) return NumberParse::Malformed;
  // With only zeros in the mantissa the exponent has no effect: "0e999" is 0, not out of range.
  if (!significant) {
    out = negative ? -0.0f : 0.0f;
    return NumberParse::Ok;
  }
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  double v = 0;
  auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars gives the same error for too large and too small. "1e999" has magnitude 999 and
    // fails; "1e-999" has -999 and goes on as zero.
    if (magnitude >= 0) return NumberParse::OutOfRange;
    v = negative ? -0.0 : 0.0;  // too small to hold: it reads as zero
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    return NumberParse::Malformed;
  }
  // A value such as 1e39 fits a double but not a float, and must be refused before the cast.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return NumberParse::OutOfRange;
  out = static_cast<float>(v);
  return NumberParse::Ok;
}

std::string QuoteField(std::string_view s) {
  constexpr std::size_t kMax = 40;
  bool cut = false;
  if (s.size() > kMax) {
    // s[n] is the first byte cut off. If a three-byte character starts at byte 39, s[40] is a
    // continuation byte, so `n` steps back to 39 and the character is dropped whole.
    std::size_t n = kMax;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole UTF-8 characters
    s = s.substr(0, n);
    cut = true;
  }
  std::string out = "'";
  for (char c : s) {
    // Where char is signed, UTF-8 bytes are negative and would pass the `< 0x20` test; as unsigned
    // they stay text.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (u < 0x20 || u == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    } else
      out += c;
  }
  out += cut ? "...'" : "'";
  return out;
}

CsvRowReader::CsvRowReader(std::string_view text, std::string file, int headerLines,
                           std::span<const std::string_view> columns, CsvMode mode)
    : text_(text), headerLines_(headerLines), columns_(columns), mode_(mode) {
  report_.file = std::move(file);
}

void CsvRowReader::EndRow() {
  if (!inRow_) return;
  inRow_ = false;
  if (rowFailed_) return;
  report_.rowLines.push_back(lineNo_);
  if (!errorSeen_) ++report_.rows;
}

bool CsvRowReader::Next() {
  EndRow();
  while (!stopped_ && !atEnd_) {
    std::size_t nl = text_.find('\n', pos_);
    std::string_view line = text_.substr(pos_, nl == std::string_view::npos ? std::string_view::npos : nl - pos_);
    // Text that ends in a line feed leaves `pos_` at its end, so one more, empty, line comes out
    // as the last.
    bool last = nl == std::string_view::npos;
    if (last)
      atEnd_ = true;
    else
      pos_ = nl + 1;
    ++lineNo_;
    if (lineNo_ <= headerLines_) continue;

    fields_.clear();
    std::size_t start = 0;
    for (;;) {
      std::size_t comma = line.find(',', start);
      if (comma == std::string_view::npos) {
        fields_.push_back(line.substr(start));
        break;
      }
      fields_.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    // Only too few fields are a problem; extra ones are kept in `fields_` and pass without a
    // message.
    if (fields_.size() < columns_.size()) {
      if (line.empty() && last) {
        // What an editor leaves after the last row's line break: nothing is missing.
        Problem(CsvSeverity::Notice, -1, "ends with an empty line; all rows read");
        return false;
      }
      if (TrimSpace(line).empty()) {
        Fail(-1, "empty line; reading stops here");
      } else {
        // Indices start at 0, so the number of fields present is also the index of the first
        // missing one: with 3 fields, column 3.
        int missing = static_cast<int>(fields_.size());
        std::string_view name = columns_[static_cast<std::size_t>(missing)];
        std::string message = "missing";
        if (!name.empty()) message.append(" ").append(name);
        message.append(" (the line has ").append(std::to_string(fields_.size())).append(" fields, ");
        message.append(std::to_string(columns_.size())).append(" needed)");
        Fail(missing, std::move(message));
      }
      // `inRow_` is still false, so this line is never recorded as a row. In StopAtError mode Fail
      // has set `stopped_` and the loop ends; in ReadAll mode the next line is tried.
      continue;
    }
    inRow_ = true;
    rowFailed_ = false;
    return true;
  }
  return false;
}

void CsvRowReader::Problem(CsvSeverity s, int col, std::string message) {
  report_.problems.push_back({s, report_.file, lineNo_, col, std::move(message)});
}

// The stop takes effect at the following Next, so further accessors on the same row still work and
// may report more. `errorSeen_` is never cleared, which freezes the count in `rows`.
void CsvRowReader::Fail(int col, std::string message) {
  Problem(CsvSeverity::Error, col, std::move(message));
  rowFailed_ = true;
  errorSeen_ = true;
  if (mode_ == CsvMode::StopAtError) stopped_ = true;
}

std::string CsvRowReader::Text(int col) const { return std::string(fields_[static_cast<std::size_t>(col)]); }

// Shared end of the numeric accessors, giving messages like "'12x' is not a whole number for
// costSunValue" or "'99999999999' is out of range for costSunValue".
bool CsvRowReader::Number(int col, NumberParse r, const char* what) {
  if (r == NumberParse::Ok) return true;
  std::string_view field = fields_[static_cast<std::size_t>(col)];
  std::string_view name = columns_[static_cast<std::size_t>(col)];
  Fail(col, QuoteField(field) + (r == NumberParse::OutOfRange ? " is out of range for " : " is not ") +
                (r == NumberParse::OutOfRange ? std::string() : std::string(what) + " for ") + std::string(name));
  return false;
}

bool CsvRowReader::Int(int col, std::int32_t& out) {
  return Number(col, ParseCsvInt(fields_[static_cast<std::size_t>(col)], out), "a whole number");
}

bool CsvRowReader::Float(int col, float& out) {
  return Number(col, ParseCsvFloat(fields_[static_cast<std::size_t>(col)], out), "a number");
}

// Uses the integer parser, so "1.5" is an error here although it would fit a float.
bool CsvRowReader::WholeFloat(int col, float& out) {
  std::int32_t v = 0;
  if (!Number(col, ParseCsvInt(fields_[static_cast<std::size_t>(col)], v), "a whole number")) return false;
  out = static_cast<float>(v);
  return true;
}

// Never fails the row. The field is compared untrimmed, so " 1" reads as false and gets the
// notice.
bool CsvRowReader::Flag(int col) {
  std::string_view field = fields_[static_cast<std::size_t>(col)];
  if (field != "1" && field != "0" && !field.empty())
    Problem(CsvSeverity::Notice, col,
            QuoteField(field) + " reads as false for " + std::string(columns_[static_cast<std::size_t>(col)]) +
                ": only a lone 1 is true");
  return ParseCsvFlag(field);
}

bool CsvRowReader::Weapon(int col, WeaponType& out) {
  std::string_view field = fields_[static_cast<std::size_t>(col)];
  if (auto w = ParseWeaponType(field)) {
    out = *w;
    return true;
  }
  Fail(col, QuoteField(field) + " is not a WeaponType");
  return false;
}

CsvReport CsvRowReader::Finish() {
  // Counts a row still open when the caller left the loop early; after a full loop `inRow_` is
  // false and this does nothing.
  EndRow();
  // A table without rows reads "successfully" into nothing: every card would cost 0 and cool down
  // at once, every enemy die at its first blow. That is a fault of the file.
  if (!errorSeen_ && report_.rowLines.empty()) {
    const bool empty = TrimSpace(text_).empty();
    const int header = headerLines_;
    report_.problems.push_back({CsvSeverity::Error, report_.file, 0, -1,
                                empty ? std::string("the file is empty; it needs its header and at least one row")
                                      : "no rows after the header" + std::string(header == 1 ? " line" : " lines") +
                                            "; the table needs at least one"});
    errorSeen_ = true;
  }
  return std::move(report_);
}

}  // namespace lh
