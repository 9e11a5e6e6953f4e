#pragma once
// The game's five data tables, each the table template on its file's description. They are
// classes rather than aliases so that a header can name one with `class SOData_HeroData;`.

#include "game/data/Card/CardData.h"
#include "game/data/DataTable.h"
#include "game/data/Enemy/EnemyData.h"
#include "game/data/GameLevel/GameLevalData.h"
#include "game/data/Hero/HeroData.h"
#include "game/data/Weapon/WeaponData.h"

namespace lh {

/// The card table (cards.csv): `cardDatas`, looked up by card name.
class SOData_CaedData : public DataTable<CardFile> {};
/// The hero table (heroes.csv): `heroDatas`, looked up by the hero's `heroName`.
class SOData_HeroData : public DataTable<HeroFile> {};
/// The weapon table (weapons.csv): `weaponDatas`, looked up by weapon type.
class SOData_WeaponData : public DataTable<WeaponFile> {};
/// The enemy table (enemies.csv): `enemyDatas`, looked up by the enemy's `enemyName`.
class SOData_EnemyData : public DataTable<EnemyFile> {};
/// The level table (levels.csv): `gameLevalDatas`, looked up by wave number.
class SOData_GameLevelData : public DataTable<LevelFile> {};

extern template class DataTable<CardFile>;
extern template class DataTable<HeroFile>;
extern template class DataTable<WeaponFile>;
extern template class DataTable<EnemyFile>;
extern template class DataTable<LevelFile>;

}  // namespace lh
