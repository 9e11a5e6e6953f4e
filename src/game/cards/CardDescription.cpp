/*
 * The card name is the key to everything: its prefix separates heroes from the rest, and the full
 * name finds the rows in the tables. The part after the prefix, or the weapon row's own name,
 * becomes the title, which in turn selects the descriptive line. A failed lookup leaves its field
 * empty and the others are still filled.
 */
#include "game/cards/CardDescription.h"

#include <cmath>
#include <cstdio>

#include "game/data/Card/SOData_CaedData.h"
#include "game/data/CardNames.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"

namespace lh {
namespace {

constexpr std::string_view kHeroPrefix = "HeroCard_";
constexpr std::string_view kWeaponPrefix = "WeaponCard_";

struct Line {
  std::string_view key;  // the hero's or weapon's name
  const char* does;
};

// What each hero's skill does, in a line.
constexpr Line kHeroLines[] = {
    {"天海", "敌人贴身时护体10秒，结束时回血"},
    {"季沧海", "打出拳劲，击中整行经过的僵尸"},
    {"宁红夜", "震住身边僵尸，伤害面前一线的敌人"},
    {"白泽", "不断制造阳光；不能换武器"},
    {"胡桃", "为身边受伤的英雄治疗"},
};

// What each weapon does in a hero's hands, in a line.
constexpr Line kWeaponLines[] = {
    {"太刀", "近战：快刀砍向面前的僵尸"},           {"长剑", "近战：剑气向前飞出一小段"},
    {"阔刀", "近战：重劈面前的一片僵尸"},           {"火铳", "远程：沿整行射出子弹"},
    {"豌豆五眼铳", "远程：连射豌豆，不受英雄加成"}, {"玉米炮", "远程：抛出炮弹，炸开伤一片"},
};

constexpr const char* kHeroHint = "拖到空的草地格上";
constexpr const char* kWeaponHint = "拖到英雄身上换上（白泽除外）";

const char* LineOf(const Line* begin, const Line* end, std::string_view key) {
  for (const Line* l = begin; l != end; ++l)
    if (l->key == key) return l->does;
  // An empty string, not null, because the result is assigned to a std::string.
  return "";
}

}  // namespace

std::string PlainNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(std::round(value * 100) / 100));
  // Two decimals are always printed, so 7.5 arrives as "7.50" and 10 as "10.00". Stripping zeros
  // stops at the point, which keeps the zero of 10; the point goes last.
  std::string out(text);
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00" and is stripped to "-0".
  return out == "-0" ? "0" : out;
}

CardDescription DescribeCard(std::string_view cardName, const SOData_CaedData& cards, const SOData_HeroData& heroes,
                             const SOData_WeaponData& weapons) {
  CardDescription d;
  if (const CardData* card = cards.Find(cardName))
    d.price = "费用 " + std::to_string(card->costSunValue) + "  冷却 " + PlainNumber(card->cd) + "秒";
  if (cardName.starts_with(kHeroPrefix)) {
    d.title = std::string(cardName.substr(kHeroPrefix.size()));
    if (const HeroData* hero = heroes.Find(cardName))
      d.numbers = "生命 " + std::to_string(hero->health) + "  攻击 " + std::to_string(hero->attack);
    d.does = LineOf(std::begin(kHeroLines), std::end(kHeroLines), d.title);
    d.hint = kHeroHint;
    return d;
  }
  // This is the fallback title; any card without the hero prefix is handled as a weapon from here
  // on.
  d.title = std::string(cardName.starts_with(kWeaponPrefix) ? cardName.substr(kWeaponPrefix.size()) : cardName);
  for (const WeaponCardName& w : kWeaponCards) {
    if (w.name != cardName) continue;
    if (const WeaponData* weapon = weapons.Find(w.weapon)) {
      // The table's name replaces the title before the lookup below, so it must match a key in
      // kWeaponLines for the line to appear.
      d.title = weapon->name;
      d.numbers = "攻击 " + std::to_string(weapon->attack) + "  射程 " + PlainNumber(weapon->attackRange);
    }
    break;
  }
  d.does = LineOf(std::begin(kWeaponLines), std::end(kWeaponLines), d.title);
  d.hint = kWeaponHint;
  return d;
}

}  // namespace lh
