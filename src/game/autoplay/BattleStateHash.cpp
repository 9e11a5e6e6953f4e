/*
 * Prints the battle's values as text and folds the bytes into one running 64-bit hash. Order
 * counts as much as content: the sequence of Add calls, and the order in which the world lists
 * enemies and heroes, are part of the result. Changing a format, a field or that order changes the
 * hashes, so older ones no longer compare.
 */
#include "game/autoplay/BattleStateHash.h"

#include <cinttypes>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/battle/GameManager.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/WeaponAttackRange.h"

namespace lh {
namespace {

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Add(const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  }
  /// A number as printed: positions and health to three decimals, so that the hash reads the
  /// state a person would see and not the last bits of a float.
  void Add(const char* fmt, double v) {
    char buf[64];
    // With "%.3f", 1.2341 and 1.2344 both become "1.234" and hash alike. The semicolon added below
    // keeps 1 then 23 apart from 12 then 3.
    std::snprintf(buf, sizeof buf, fmt, v);
    Add(std::string(buf) + ";");
  }
};

}  // namespace

std::uint64_t BattleStateHash(eng::World& world) {
  Hasher h;
  h.Add("%.0f", static_cast<double>(world.frameCount()));
  GameManager* gm = GameManager::Instance();
  if (!gm) return h.h;
  h.Add("%.0f", gm->currentGameLevel);
  h.Add("%.0f", gm->gameScore);
  h.Add("%.0f", gm->CurrentSunValue());
  h.Add("%.0f", gm->isGameOver);
  for (Controller_Enemy* e : world.FindObjectsOfType<Controller_Enemy>()) {
    h.Add(e->enemyName);
    for (double v : {double(e->row), double(static_cast<int>(e->state)), double(static_cast<int>(e->enemyWeaponType))})
      h.Add("%.0f", v);
    h.Add("%.3f", e->enemyHealth);
    h.Add("%.3f", e->transform().position().x);
    h.Add("%.3f", e->transform().position().y);
  }
  for (Controller_Hero* hero : world.FindObjectsOfType<Controller_Hero>()) {
    h.Add(hero->heroName);
    h.Add("%.0f", static_cast<int>(hero->state));
    h.Add("%.3f", hero->HeroHealth());
  }
  h.Add("%.0f", static_cast<double>(world.FindObjectsOfType<WeaponAttackRange>().size()));
  return h.h;
}

std::string FormatHash(std::uint64_t hash) {
  char buf[24];
  // Leading zeros are kept, so 255 gives 0x00000000000000ff; the 18 characters and the terminator
  // fit in buf.
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, hash);
  return buf;
}

}  // namespace lh
