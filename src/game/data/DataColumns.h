#pragma once
// One description per data file: each column's header name, the record member it fills, how it is
// read and which values the game can take. The loader reads the rows with it, the data check holds
// the values to its ranges, and the column tables of assets/data/README.md are written from it, so
// a new column is one new entry (and the member it fills).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/DataEnums.h"

namespace lh {

/// How a column's field is read.
enum class ColumnKind {
  /// Kept as written, spaces included.
  Text,
  /// A 32-bit whole number.
  WholeNumber,
  /// A number with an optional fraction and exponent.
  Number,
  /// A whole number kept in a float member (the sun intervals: 3.5 is an error).
  WholeNumberAsFloat,
  /// True exactly when the field is a lone "1".
  Flag,
  /// A WeaponType by its declared name or its number.
  Weapon,
  /// A designers' column the game skips; it can hold anything.
  NotRead,
};

/// The values a number column may hold in play: from `min` (or above it) to `max`. Outside them
/// the game misbehaves (a negative cooldown, a score that overflows), so the data check reports them.
struct ColumnRange {
  /// The lowest value (or the bound above which values lie, with `aboveMin`).
  double min = 0;
  /// The highest value.
  double max = 0;
  /// `min` itself is not allowed (a cooldown of 0 would fire every frame).
  bool aboveMin = false;

  constexpr bool Contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
};

/// What the README says of a column.
struct ColumnDoc {
  /// What the value does in the game.
  std::string_view meaning;
  /// Its unit ("seconds", "sun", "points"), empty for text.
  std::string_view unit;
  /// Designers' advice: where good values lie (free text), inside the allowed range.
  std::string_view sensible;
};

/// One column of a data file whose rows are `Record`s. Build it with the functions below.
template <class Record>
struct Column {
  /// The header name, used in messages and the README ("costSunValue").
  std::string_view name;
  /// How the field is read.
  ColumnKind kind = ColumnKind::NotRead;
  /// The member of a Text column; of the five members, only the one matching `kind` is set.
  std::string Record::*text = nullptr;
  /// The member of a WholeNumber column.
  std::int32_t Record::*whole = nullptr;
  /// The member of a Number or WholeNumberAsFloat column.
  float Record::*number = nullptr;
  /// The member of a Flag column.
  bool Record::*flag = nullptr;
  /// The member of a Weapon column.
  WeaponType Record::*weapon = nullptr;
  /// For number kinds: the values the game can take.
  std::optional<ColumnRange> range;
  /// What the README says of it.
  ColumnDoc doc;

  /// The number held in `r`'s member, for the number kinds.
  double Value(const Record& r) const {
    if (whole) return static_cast<double>(r.*whole);
    if (number) return static_cast<double>(r.*number);
    return 0;
  }
};

/// The bounds the descriptions share.
namespace limits {
/// Waits and cooldowns in seconds: an hour is more than any battle asks for.
inline constexpr double kSeconds = 3600;
/// Health, attack and damage: far enough from the 32-bit limit that sums, products and the
/// float-to-int conversions of play stay inside it.
inline constexpr double kPoints = 1000000;
/// One kill's score: the battle's score is a 32-bit sum of many kills (and of every hit on a dying enemy).
inline constexpr double kScore = 10000;
/// Sun: as much as the battle's sun counter holds.
inline constexpr double kSun = 9999999;
/// Reaches and speeds in world units (the lawn is about 9 wide).
inline constexpr double kWorldUnits = 100;
/// Damage multipliers.
inline constexpr double kFactor = 100;
/// Enemies in a group, groups in a wave.
inline constexpr double kCount = 1000;
}  // namespace limits

namespace columns {

/// A column of `kind` that fills `member` (a member of the type the kind reads).
template <class Record, class Member>
constexpr Column<Record> Make(std::string_view name, ColumnKind kind, Member Record::*member,
                              std::optional<ColumnRange> range, ColumnDoc doc) {
  Column<Record> c;
  c.name = name;
  c.kind = kind;
  c.range = range;
  c.doc = doc;
  if constexpr (std::is_same_v<Member, std::string>) c.text = member;
  if constexpr (std::is_same_v<Member, std::int32_t>) c.whole = member;
  if constexpr (std::is_same_v<Member, float>) c.number = member;
  if constexpr (std::is_same_v<Member, bool>) c.flag = member;
  if constexpr (std::is_same_v<Member, WeaponType>) c.weapon = member;
  return c;
}

// The kinds by name, as the descriptions use them.
template <class R>
constexpr Column<R> Text(std::string_view name, std::string R::*m, ColumnDoc doc) {
  return Make(name, ColumnKind::Text, m, std::nullopt, doc);
}
template <class R>
constexpr Column<R> WholeNumber(std::string_view name, std::int32_t R::*m, ColumnRange range, ColumnDoc doc) {
  return Make(name, ColumnKind::WholeNumber, m, range, doc);
}
/// A whole number that is a lookup key: any value reads, the file's own rules judge it.
template <class R>
constexpr Column<R> WholeNumberKey(std::string_view name, std::int32_t R::*m, ColumnDoc doc) {
  return Make(name, ColumnKind::WholeNumber, m, std::nullopt, doc);
}
template <class R>
constexpr Column<R> Number(std::string_view name, float R::*m, ColumnRange range, ColumnDoc doc) {
  return Make(name, ColumnKind::Number, m, range, doc);
}
template <class R>
constexpr Column<R> WholeNumberAsFloat(std::string_view name, float R::*m, ColumnRange range, ColumnDoc doc) {
  return Make(name, ColumnKind::WholeNumberAsFloat, m, range, doc);
}
template <class R>
constexpr Column<R> Flag(std::string_view name, bool R::*m, ColumnDoc doc) {
  return Make(name, ColumnKind::Flag, m, std::nullopt, doc);
}
template <class R>
constexpr Column<R> Weapon(std::string_view name, WeaponType R::*m, ColumnDoc doc) {
  return Make(name, ColumnKind::Weapon, m, std::nullopt, doc);
}
/// A column the game skips. Its name is the designers' own and appears only in the README.
template <class R>
constexpr Column<R> NotRead(std::string_view name, ColumnDoc doc) {
  Column<R> c;
  c.name = name;
  c.doc = doc;
  return c;
}

}  // namespace columns

/// The names the reader gives its columns in messages: the header name, "" for skipped columns.
template <class Record, std::size_t N>
constexpr std::array<std::string_view, N> ReaderNames(const std::array<Column<Record>, N>& cols) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = cols[i].kind == ColumnKind::NotRead ? "" : cols[i].name;
  return names;
}

/// The index of the column that fills `key`, or -1.
template <class Record, std::size_t N, class Member>
constexpr int ColumnOf(const std::array<Column<Record>, N>& cols, Member Record::*key) {
  for (std::size_t i = 0; i < N; ++i) {
    if constexpr (std::is_same_v<Member, std::string>) {
      if (cols[i].text == key) return static_cast<int>(i);
    } else if constexpr (std::is_same_v<Member, std::int32_t>) {
      if (cols[i].whole == key) return static_cast<int>(i);
    } else if constexpr (std::is_same_v<Member, float>) {
      if (cols[i].number == key) return static_cast<int>(i);
    } else if constexpr (std::is_same_v<Member, WeaponType>) {
      if (cols[i].weapon == key) return static_cast<int>(i);
    }
  }
  return -1;
}

/// A number as a designer writes it: whole values without a fraction ("9999999", "0.5", "1e+20").
std::string FormatColumnNumber(double v);
/// A range in words: "0 to 9999999", "above 0, at most 3600".
std::string DescribeRange(const ColumnRange& r);

/// The values a column takes, in words; "" for text.
template <class Record>
std::string AllowedValues(const Column<Record>& c) {
  switch (c.kind) {
    case ColumnKind::Flag:
      return "`1` is yes, anything else no";
    case ColumnKind::Weapon:
      return "a declared WeaponType (0 to 8)";
    case ColumnKind::NotRead:
      return "anything without a comma";
    default:
      return c.range ? DescribeRange(*c.range) : std::string();
  }
}

}  // namespace lh
