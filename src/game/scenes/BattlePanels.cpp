/*
 * Builds the battle's panels and connects them to one UI_GameOver, which holds the references to
 * sliders, result labels and panels and receives the button presses. BuildBattlePanels creates
 * that controller first and fills in its channel, music and level name, because the panel builders
 * read from it and write into it. The settings, hint and game-over panels are built complete and
 * then hidden. The order of building is also the order of stacking on the canvas, with the
 * game-over panel last. ShowTiShi and UI_DesktopPause share the controller's object and reach the
 * panels through it and the hint box.
 */
#include "game/scenes/BattlePanels.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hostbridge/ShowAD.h"
#include "game/menus/ShowTiShi.h"
#include "game/menus/UI_DesktopPause.h"
#include "game/menus/UI_GameOver.h"
#include "game/scenes/SceneParts.h"

namespace lh {
namespace {

using namespace sceneparts;

// The sliders' places before the first tick sets them from the stored volumes.
constexpr float kMusicStart = 0.6f;
constexpr float kEffectsStart = 0.8f;
constexpr eng::Vec2 kBoardSize{760, 660};
constexpr eng::Vec2 kBoardCentre{0, 10};
// The board is 660 high, so its top edge is at 330 and the ribbon's centre lies 52 below it.
constexpr float kRibbonY = 278;  // the ribbon's centre above the board's
constexpr eng::Vec2 kWideButton{310, 100};
// Pairs of these stand at x = -160 and 160: each reaches 140 to either side, which leaves a gap of
// 40 between them.
constexpr eng::Vec2 kButton{280, 92};

const char* const kGreen = "Sprites/Panel/Button_Green";
const char* const kOrange = "Sprites/Panel/Button_Orange";
const char* const kBlue = "Sprites/Panel/Button_Blue";
const char* const kRed = "Sprites/Panel/Button_Red";

/// A full-screen panel (hidden) with its cover and a board; returns the board's transform.
eng::Transform& PanelWithBoard(eng::World& world, eng::GameObject& panel, const char* board, const char* title) {
  // The cover is created before the board so that it lies behind it. Both are children of the
  // panel and are shown and hidden with it.
  Cover(world, "Cover", panel.transform());
  eng::GameObject& b = Picture(world, "Board", panel.transform(), kBoardCentre, kBoardSize, board);
  Label(world, "Title", b.transform(), {0, kRibbonY + 2}, {420, 70}, title, 46, kLabelWhite);
  return b.transform();
}

eng::GameObject& FullScreen(eng::World& world, const char* name, eng::Transform& canvas) {
  eng::GameObject& go = world.CreateGameObject(name, &canvas);
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  return go;
}

/// One row of the settings panel: icon, caption, slider.
eng::Slider& VolumeRow(eng::World& world, eng::Transform& board, const char* name, float y, const char* icon,
                       const char* caption, float value) {
  // The row's name prefixes its parts, as in "Slider_BGMIcon", so the two rows on one board have
  // distinct object names.
  Picture(world, std::string(name) + "Icon", board, {-270, y}, {64, 64}, icon);
  Label(world, std::string(name) + "Caption", board, {-175, y}, {110, 60}, caption, 38, kInkBrown);
  return VolumeSlider(world, name, board, {85, y}, 380, value);
}

/// The round pause button at the top right of the battle screen.
eng::Button& BuildPauseButton(eng::World& world, eng::Transform& canvas) {
  // Placed by its top right corner, the button takes up 24 to 136 pixels from the screen's right
  // edge. The wave counter ends 150 from that edge, so moving or widening one means checking the
  // other.
  eng::GameObject& go = UiObject(world, "PauseButton", canvas, {1, 1}, {1, 1}, {-24, -16}, {112, 112});
  AddImage(go, "Sprites/Panel/PauseButton", true);
  return go.AddComponent<eng::Button>();
}

/// The settings panel: two volume rows, resume, restart, menu and quit.
eng::GameObject& BuildSettingPanel(eng::World& world, eng::Transform& canvas, UI_GameOver& ui) {
  eng::GameObject& panel = FullScreen(world, "SettingPanel", canvas);
  eng::Transform& board = PanelWithBoard(world, panel, "Sprites/Panel/Board_Settings", "游戏暂停");
  // The controller gets references to the sliders built here; their starting values are only
  // placeholders.
  ui.slider_bgm.Reset(&VolumeRow(world, board, "Slider_BGM", 160, "Sprites/Panel/Icon_Music", "音乐", kMusicStart));
  ui.slider_sfx.Reset(&VolumeRow(world, board, "Slider_SFX", 70, "Sprites/Panel/Icon_Sound", "音效", kEffectsStart));

  // The handlers keep a plain pointer to the controller, not a copy, so it must still exist when a
  // button is pressed.
  UI_GameOver* c = &ui;
  PanelButton(world, "ResumeButton", board, {-160, -70}, kButton, kGreen, "Sprites/Panel/Icon_Resume", "继续游戏")
      .onClick.AddListener(ui, [c] { c->GameX(); });
  PanelButton(world, "RestartButton", board, {160, -70}, kButton, kOrange, "Sprites/Panel/Icon_Restart", "重新开始")
      .onClick.AddListener(ui, [c] { c->REgame(); });
  PanelButton(world, "MenuButton", board, {-160, -180}, kButton, kBlue, "Sprites/Panel/Icon_Home", "主菜单")
      .onClick.AddListener(ui, [c] { c->GameBackMianMeun(); });
  PanelButton(world, "QuitButton", board, {160, -180}, kButton, kRed, "Sprites/Panel/Icon_Quit", "退出游戏")
      .onClick.AddListener(ui, [c] { c->GameExit(); });
  panel.SetActive(false);
  return panel;
}

/// The hint box, covering the settings board; its close button closes it and resumes the battle.
eng::GameObject& BuildHintBox(eng::World& world, eng::Transform& canvas, UI_GameOver& ui) {
  // With the same centre as the boards and 40 pixels more each way, the box overlaps a 760 x 660
  // board by 20 on every side.
  eng::GameObject& box = UiObject(world, "HintBox", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, kBoardCentre, {800, 700});
  AddImage(box, "Sprites/Panel/HintBox", true);
  Label(world, "Title", box.transform(), {0, 298}, {420, 70}, "小提示", 46, kLabelWhite);
  Label(world, "Text", box.transform(), {130, 40}, {480, 300},
        "适度游戏益脑，\n沉迷游戏伤身。\n合理安排时间，\n享受健康生活。", 40, kInkBrown, eng::TextAnchor::MiddleLeft);
  Label(world, "Close", box.transform(), {60, -190}, {560, 60}, "点右上角的按钮继续战斗", 32, kInkBrown);
  eng::GameObject& close = UiObject(world, "CloseButton", box.transform(), {1, 1}, {0.5f, 0.5f}, {-40, -80}, {86, 86});
  AddImage(close, "Sprites/Panel/CloseButton", true);
  UI_GameOver* c = &ui;
  // The handler holds a reference that is looked up again at the press, so a box that is gone by
  // then is skipped while GameX still runs.
  eng::Ref<eng::GameObject> self(&box);
  close.AddComponent<eng::Button>().onClick.AddListener(ui, [c, self] {
    if (eng::GameObject* b = self.Get()) b->SetActive(false);
    c->GameX();
  });
  box.SetActive(false);
  return box;
}

/// One result row of the game-over panel: icon, caption, the value label.
eng::Text& ResultRow(eng::World& world, eng::Transform& board, const char* name, float y, const char* icon,
                     const char* caption) {
  // Rows are 88 high and the two in use are 95 apart, at 165 and 70, which leaves 7 pixels between
  // the plates.
  eng::GameObject& plate = Picture(world, name, board, {0, y}, {540, 88}, "Sprites/Panel/StatPlate");
  Picture(world, "Icon", plate.transform(), {-220, 0}, {64, 64}, icon);
  Label(world, "Caption", plate.transform(), {-70, 0}, {200, 70}, caption, 40, kInkBrown, eng::TextAnchor::MiddleLeft);
  // Right-aligned, so that numbers of different lengths line up in both rows. "0" stands until the
  // controller writes a result.
  return Label(world, "Value", plate.transform(), {150, 0}, {200, 70}, "0", 52, kInkBrown,
               eng::TextAnchor::MiddleRight);
}

/// The game-over panel: waves survived, score, the level's bests, restart, menu and quit; its
/// showing asks the host for an advert.
eng::GameObject& BuildGameOverPanel(eng::World& world, eng::Transform& canvas, UI_GameOver& ui) {
  eng::GameObject& panel = FullScreen(world, "GameOverPanel", canvas);
  eng::Transform& board = PanelWithBoard(world, panel, "Sprites/Panel/Board_GameOver", "游戏结束");
  ui.bc.Reset(&ResultRow(world, board, "Waves", 165, "Sprites/Panel/Icon_Wave", "坚持波数"));
  ui.score.Reset(&ResultRow(world, board, "Score", 70, "Sprites/Panel/Icon_Score", "本局得分"));

  eng::GameObject& best = UiObject(world, "Best", board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -12}, {540, 56});
  Picture(world, "Icon", best.transform(), {-240, 0}, {50, 50}, "Sprites/Panel/Icon_Trophy");
  Label(world, "ScoreCaption", best.transform(), {-140, 0}, {140, 50}, "最高得分", 30, kInkBrown);
  ui.bestScore.Reset(&Label(world, "ScoreValue", best.transform(), {-20, 0}, {90, 50}, "0", 34, kInkBrown,
                            eng::TextAnchor::MiddleLeft));
  Label(world, "WaveCaption", best.transform(), {110, 0}, {140, 50}, "最高波数", 30, kInkBrown);
  ui.bestWave.Reset(&Label(world, "WaveValue", best.transform(), {230, 0}, {90, 50}, "0", 34, kInkBrown,
                           eng::TextAnchor::MiddleLeft));
  // Without a level name there are no bests to show, so the whole line is hidden. Its labels are
  // still built, and the controller's references to them stay set. The name must therefore be in
  // the controller before this panel is built.
  best.SetActive(!ui.levelName.empty());

  UI_GameOver* c = &ui;
  PanelButton(world, "RestartButton", board, {0, -112}, kWideButton, kGreen, "Sprites/Panel/Icon_Restart", "重新开始")
      .onClick.AddListener(ui, [c] { c->REgame(); });
  PanelButton(world, "MenuButton", board, {-160, -215}, kButton, kBlue, "Sprites/Panel/Icon_Home", "主菜单")
      .onClick.AddListener(ui, [c] { c->GameBackMianMeun(); });
  PanelButton(world, "QuitButton", board, {160, -215}, kButton, kRed, "Sprites/Panel/Icon_Quit", "退出游戏")
      .onClick.AddListener(ui, [c] { c->GameExit(); });
  // Each game over asks for an advert, a custom one and a video by turns.
  panel.AddComponent<ShowAD>().isDiffrentShow = true;
  // Hidden while the scene is still under construction, so the advert component on the panel waits
  // for a real game over.
  panel.SetActive(false);
  return panel;
}

}  // namespace

// Everything is created under the given canvas or on the new controller object. The returned
// reference is the controller component, which the world's object owns.
UI_GameOver& BuildBattlePanels(eng::World& world, eng::Transform& canvas, eng::AudioSource& music,
                               VoidEventChannel* gameOverChannel, const std::string& levelName, bool hintTimer) {
  eng::GameObject& controller = world.CreateGameObject("BattlePanels");
  auto& ui = controller.AddComponent<UI_GameOver>();
  ui.eventChannel_GameOver = gameOverChannel;
  ui.bgm.Reset(&music);
  // Must come before BuildGameOverPanel, which reads the name to decide whether the line of bests
  // is visible.
  ui.levelName = levelName;

  UI_GameOver* c = &ui;
  BuildPauseButton(world, canvas).onClick.AddListener(ui, [c] { c->GameP(); });
  ui.settingPanel.Reset(&BuildSettingPanel(world, canvas, ui));
  // Built after the settings panel so that it covers that board, and before the game-over panel,
  // which must lie over both.
  eng::GameObject& hint = BuildHintBox(world, canvas, ui);
  ui.panelGameOver.Reset(&BuildGameOverPanel(world, canvas, ui));

  // Only the timer is optional. The box is built either way, because UI_DesktopPause below refers
  // to it.
  if (hintTimer) {
    auto& timer = controller.AddComponent<ShowTiShi>();
    timer.TiShiKuang.Reset(&hint);
    timer.gameOver.Reset(&ui);
  }
  auto& keys = controller.AddComponent<UI_DesktopPause>();
  keys.gameOver.Reset(&ui);
  keys.hintBox.Reset(&hint);
  return ui;
}

}  // namespace lh
