// The battle at the edges of what the data check allows: every number of the five tables at the
// largest (or the smallest) value the check passes, heroes on the lawn, enemies coming at once.
// It runs without a fault; the sanitizer build (make asan) makes any overflow or bad conversion
// on the way a failure.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/battle/GameManager.h"
#include "game/data/DataCheck.h"
#include "game/data/DataTables.h"
#include "game/data/GameData.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;
const fs::path kShipped = fs::path(LH_SOURCE_DIR) / "assets" / "data";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

enum class Edge { Largest, Smallest };

/// Cells (line, column) whose smallest value another rule refuses ("must be above 0"): a hundredth more.
using Raised = std::set<std::pair<int, int>>;

/// `text` (a shipped table) with every ranged number of every row moved to `edge`, except the
/// columns in `keep` (left as shipped) and in `smallest` (at their smallest).
template <class File>
std::string AtTheEdge(const std::string& text, Edge edge, const Raised& raised, std::vector<std::string_view> keep = {},
                      std::vector<std::string_view> smallest = {}) {
  using Record = typename File::Record;
  std::vector<Record> rows;
  lh::DataTable<File>::ReadRows(text, std::string(File::kName), rows);
  std::string out;
  std::size_t at = 0;
  for (int i = 0; i < File::kHeaderLines; ++i) at = text.find('\n', at) + 1;
  out = text.substr(0, at);
  int lineNo = File::kHeaderLines;
  for (Record& r : rows) {
    ++lineNo;
    std::string line;
    for (std::size_t i = 0; i < File::kColumns.size(); ++i) {
      const lh::Column<Record>& c = File::kColumns[i];
      const bool kept = std::find(keep.begin(), keep.end(), c.name) != keep.end();
      const bool low = edge == Edge::Smallest || std::find(smallest.begin(), smallest.end(), c.name) != smallest.end();
      double v = c.Value(r);
      if (c.range && !kept) {
        v = low ? c.range->min : c.range->max;
        if (low && (c.range->aboveMin || raised.count({lineNo, static_cast<int>(i)}))) v = c.range->min + 0.01;
        if (c.kind != lh::ColumnKind::Number) v = std::ceil(v);
      }
      if (i) line += ",";
      switch (c.kind) {
        case lh::ColumnKind::Text:
          line += r.*c.text;
          break;
        case lh::ColumnKind::Flag:
          line += r.*c.flag ? "1" : "0";
          break;
        case lh::ColumnKind::Weapon:
          line += std::string(lh::ToString(r.*c.weapon));
          break;
        case lh::ColumnKind::NotRead:
          line += "x";
          break;
        default:
          line += lh::FormatColumnNumber(v);
          break;
      }
    }
    out += (lineNo > File::kHeaderLines + 1 ? "\n" : "") + line;
  }
  return out;
}

class ExtremeData : public ::testing::TestWithParam<Edge> {
 protected:
  ExtremeData() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(11);
    dir = fs::temp_directory_path() / ("lh-extreme-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  ~ExtremeData() override {
    lh::GameData::SetFolder({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  template <class File>
  void Write(Edge edge, std::map<std::string, Raised>& raised, std::vector<std::string_view> keep = {},
             std::vector<std::string_view> smallest = {}) {
    const std::string name(File::kName);
    std::ofstream(dir / name) << AtTheEdge<File>(ReadText(kShipped / name), edge, raised[name], keep, smallest);
  }
  eng::Vec2 ScreenOf(eng::GameObject& ui) {
    eng::Canvas* canvas = world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>();
    return eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), ui.transform().position());
  }

  fs::path dir;
  eng::World world;
};

TEST_P(ExtremeData, TheBattleRunsAtTheEdgesTheCheckAllows) {
  const Edge edge = GetParam();
  std::map<std::string, Raised> raised;  // by file name
  lh::DataCheckResult check;
  for (int round = 0; round < 3; ++round) {
    Write<lh::CardFile>(edge, raised);
    Write<lh::HeroFile>(edge, raised);
    Write<lh::WeaponFile>(edge, raised);
    Write<lh::EnemyFile>(edge, raised);
    // The wave's rules tie its counts together (a group fits the lawn, at least one weight); its
    // waits are at their smallest, so that the enemies come at once.
    Write<lh::LevelFile>(edge, raised,
                         {"minGenratedNumber", "maxGenratedNumber", "enemyType_PT", "enemyType_WB", "enemyType_DD",
                          "enemyType_TT", "enemyType_CG", "enemyType_GLQ", "enemyType_JR"},
                         {"minTime", "maxTime", "waiteTime"});
    check = lh::CheckDataFolder(dir);
    if (check.ok()) break;
    for (const lh::CsvProblem& p : check.problems)
      if (p.severity == lh::CsvSeverity::Error && p.column >= 0)
        raised[fs::path(p.file).filename().string()].insert({p.line, p.column});
  }
  for (const lh::CsvProblem& p : check.problems)
    if (p.severity == lh::CsvSeverity::Error) ADD_FAILURE() << p.ToString();
  ASSERT_TRUE(check.ok());

  lh::GameData::SetFolder(dir);
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  world.Step(1.0f / 60);
  lh::GameManager* gm = lh::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The five heroes in the first column, paid for whatever they cost, placed while the battle stands
  // still: enemies at the largest speed would otherwise end it before the last one is down.
  world.SetTimeScale(0);
  auto& input = world.Service<eng::InputService>();
  const char* heroes[] = {"HeroCard_天海", "HeroCard_季沧海", "HeroCard_宁红夜", "HeroCard_白泽", "HeroCard_胡桃"};
  for (int row = 0; row < 5; ++row) {
    gm->CurrentSunValue(9999999);
    eng::GameObject* card = world.Find(heroes[row]);
    eng::GameObject* cell = world.Find("Cell_" + std::to_string(row) + "_0");
    ASSERT_TRUE(card && cell);
    input.Press(ScreenOf(*card));
    world.Step(1.0f / 60);
    input.ReleaseAtWorld(cell->transform().position());
    world.Step(1.0f / 60);
  }
  EXPECT_EQ(world.FindObjectsOfType<lh::Controller_Hero>().size(), 5u);
  world.SetTimeScale(1);
  for (int frame = 0; frame < 10 * 60; ++frame) world.Step(1.0f / 60);
  EXPECT_GE(gm->gameScore, 0);
  EXPECT_GE(gm->CurrentSunValue(), 0);
  EXPECT_LE(gm->CurrentSunValue(), 9999999);
}

INSTANTIATE_TEST_SUITE_P(Edges, ExtremeData, ::testing::Values(Edge::Largest, Edge::Smallest),
                         [](const auto& info) { return info.param == Edge::Largest ? "Largest" : "Smallest"; });

}  // namespace
