/*
 * Builds the interface trees around the host's services: the splash with its policy popup, the
 * policy screen, the row of service pages and the video button. Small helpers create an object
 * with its rect, picture or text; the Build functions place these, attach the component that runs
 * each piece and connect the presses. Each Build function returns the root of its tree, already
 * parented to the transform passed in. Order matters where a component picks up its children:
 * Reset is called only after they exist.
 */
#include "game/prefabs/HostBridgePrefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hostbridge/EmailManager.h"
#include "game/hostbridge/HWZhuXiao.h"
#include "game/hostbridge/MoreGameManager.h"
#include "game/hostbridge/PolicyManager.h"
#include "game/hostbridge/SHOWREDad.h"
#include "game/hostbridge/Splansh2024.h"
#include "game/hostbridge/VivoStart.h"

namespace lh {
namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kInk{0.29f, 0.18f, 0.1f, 1};
// Alpha 0.55 darkens what lies beneath without hiding it.
constexpr eng::Color kShade{0.05f, 0.08f, 0.06f, 0.55f};

/// Room between two service-page entries in their row.
constexpr float kPageSpacing = 28;
/// Account shown by the e-mail label until the host names one.
constexpr const char* kDefaultServiceAccount = "lawnheroes_service";

// The one anchor serves as both minimum and maximum, so the rect keeps its given size, and
// position is the offset of its pivot from that point of the parent. Anchor {0, 1} is the parent's
// top left corner.
eng::GameObject& Ui(eng::World& w, const char* name, eng::Transform& parent, eng::Vec2 anchor, eng::Vec2 position,
                    eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f}) {
  eng::GameObject& go = w.CreateGameObject(name, &parent);
  go.AddComponent<eng::RectTransform>().Set(anchor, anchor, pivot, position, size);
  return go;
}

// With the anchors at opposite corners, the zero size means nothing is added to the parent's area,
// so the rect follows the parent at any resolution.
eng::GameObject& FullScreen(eng::World& w, const char* name, eng::Transform& parent) {
  eng::GameObject& go = w.CreateGameObject(name, &parent);
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  return go;
}

// A null sprite leaves a plain area that the caller colours, as the shades do. catchesPointer
// decides whether a press stops at this image or goes through to what lies beneath.
eng::Image& Picture(eng::GameObject& go, const char* sprite, bool catchesPointer) {
  auto& image = go.AddComponent<eng::Image>();
  if (sprite) image.SetSprite(sprite);
  image.SetRaycastTarget(catchesPointer);
  return image;
}

// The position counts from the parent's centre with y upwards: on the policy screen the title is
// at 290 and the buttons are at -320.
eng::Text& Label(eng::World& w, eng::Transform& parent, const char* name, eng::Vec2 position, eng::Vec2 size,
                 const std::string& text, int fontSize, eng::Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  eng::GameObject& go = Ui(w, name, parent, {0.5f, 0.5f}, position, size);
  auto& label = go.AddComponent<eng::Text>(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(color);
  return label;
}

/// A button picture with a centred label.
eng::Button& LabelledButton(eng::World& w, eng::Transform& parent, const char* name, eng::Vec2 position, eng::Vec2 size,
                            const char* sprite, const char* text) {
  eng::GameObject& go = Ui(w, name, parent, {0.5f, 0.5f}, position, size);
  Picture(go, sprite, true);
  auto& button = go.AddComponent<eng::Button>();
  Label(w, go.transform(), "Text", {0, 4}, size, text, 44, kWhite);
  return button;
}

/// A service-page button: the cream plate, its icon at the left, its name.
eng::GameObject& PageButton(eng::World& w, eng::Transform& parent, const char* name, const char* icon,
                            const char* text) {
  // The position stays zero because the layout group in BuildServicePages places the entry.
  eng::GameObject& go = Ui(w, name, parent, {0, 1}, {}, {300, 84});
  Picture(go, "Sprites/HostBridge/PageButton", true);
  go.AddComponent<eng::Button>();
  eng::GameObject& iconGo = Ui(w, "Icon", go.transform(), {0.5f, 0.5f}, {-106, 4}, {48, 48});
  // The icon catches no pointer, so a press on it still reaches the button's plate.
  Picture(iconGo, icon, false);
  // The text box runs from 30 - 110 = -80 to 140, which clears the icon's right edge at -106 + 24
  // = -82.
  Label(w, go.transform(), "Text", {30, 4}, {220, 70}, text, 34, kInk);
  return go;
}

}  // namespace

eng::GameObject& BuildSplash(eng::World& world, eng::Transform& canvas) {
  eng::GameObject& splash = FullScreen(world, "Splash", canvas);
  Picture(splash, "Sprites/HostBridge/Splash", true);  // covers the title until it goes
  Label(world, splash.transform(), "Name", {0, -250}, {1200, 140}, "草坪英雄", 110, kWhite);
  Label(world, splash.transform(), "HealthTitle", {0, -392}, {1800, 50}, "健康游戏忠告", 36, kWhite);
  Label(world, splash.transform(), "HealthNotice", {0, -462}, {1800, 100},
        "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
        "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
        34, kWhite);
  splash.AddComponent<Splansh2024>();

  eng::GameObject& popup = FullScreen(world, "policy", splash.transform());
  // The shade catches the pointer although it has no sprite, so presses beside the paper do not
  // reach the splash.
  Picture(popup, nullptr, true).SetColor(kShade);
  eng::GameObject& paper = Ui(world, "Paper", popup.transform(), {0.5f, 0.5f}, {0, 0}, {1100, 620});
  Picture(paper, "Sprites/HostBridge/PolicyPopup", true);
  Label(world, paper.transform(), "Title", {0, 180}, {900, 80}, "温馨提示", 56, kInk);
  Label(world, paper.transform(), "Body", {0, -40}, {980, 340},
        "欢迎来到《草坪英雄》！\n我们按照《用户协议与隐私政策》收集和使用必要的信息，\n"
        "为您提供游戏服务并保障账号安全。\n请仔细阅读，马上为您打开《用户协议与隐私政策》……",
        36, kInk);
  popup.AddComponent<VivoStart>().m_index = 0;  // the entry screen: moves on to "Policy"
  // The popup is hidden once complete and has to be activated to appear. As a child of the splash
  // it also disappears with it.
  popup.SetActive(false);
  return splash;
}

eng::GameObject& BuildPolicyScreen(eng::World& world, eng::Transform& canvas) {
  eng::GameObject& screen = FullScreen(world, "PolicyScreen", canvas);
  Picture(screen, "Sprites/UI/TitleBackground", true);
  eng::GameObject& dim = FullScreen(world, "Dim", screen.transform());
  // The shade only darkens; the background picture under it already stops the presses that miss
  // the paper.
  Picture(dim, nullptr, false).SetColor(kShade);
  auto& flow = screen.AddComponent<VivoStart>();
  // The popup in BuildSplash runs the same component with index 0; the value 1 marks this screen,
  // where the player answers with a button.
  flow.m_index = 1;

  eng::GameObject& paper = Ui(world, "Paper", screen.transform(), {0.5f, 0.5f}, {0, 0}, {1400, 860});
  Picture(paper, "Sprites/HostBridge/PolicyPanel", true);
  Label(world, paper.transform(), "Title", {0, 290}, {1100, 90}, "用户协议与隐私政策", 60, kInk);
  // These points tell the player what is saved, looked up and deleted, so a change to any of that
  // needs this text changed too.
  Label(world, paper.transform(), "Body", {0, 10}, {1240, 440},
        "感谢您选择《草坪英雄》！开始游戏前，请阅读以下要点：\n"
        "1. 游戏进度（金币、体力、签到、关卡）只保存在您的设备上。\n"
        "2. 为决定广告的展示方式，游戏会查询您所在的城市，不作保存。\n"
        "3. 广告由应用的宿主提供，菜单里的“隐私政策”可查看全文。\n"
        "4. 您随时可以在菜单里“注销账号”，删除设备上的全部游戏数据。\n"
        "点击“同意”即表示您已阅读并同意上述内容。",
        34, kInk, eng::TextAnchor::MiddleLeft);
  eng::Button& agree =
      LabelledButton(world, paper.transform(), "AgreeButton", {-200, -320}, {300, 96}, "Sprites/UI/Button", "同意");
  // Both handlers capture flow by reference, so it must stay on the screen for as long as the
  // buttons can be pressed.
  agree.onClick.AddListener(flow, [&flow] { flow.Agree(); });
  eng::Button& refuse = LabelledButton(world, paper.transform(), "RefuseButton", {200, -320}, {300, 96},
                                       "Sprites/HostBridge/Button_Refuse", "不同意");
  refuse.onClick.AddListener(flow, [&flow] { flow.Refuse(); });
  return screen;
}

eng::GameObject& BuildServicePages(eng::World& world, eng::Transform& parent) {
  eng::GameObject& pages = FullScreen(world, "ServicePages", parent);
  auto& row = pages.AddComponent<eng::HorizontalLayoutGroup>();
  row.SetChildAlignment(eng::TextAnchor::MiddleCenter);
  // At their given widths the three buttons, the e-mail plate and three gaps take 3 * 300 + 720 +
  // 3 * 28 = 1704 units.
  row.SetSpacing(kPageSpacing);

  // PageButton returns with its button, icon and label in place, so Reset runs on a finished
  // entry.
  PageButton(world, pages.transform(), "PolicyButton", "Sprites/HostBridge/Icon_Policy", "隐私政策")
      .AddComponent<PolicyManager>()
      .Reset();
  PageButton(world, pages.transform(), "MoreGameButton", "Sprites/HostBridge/Icon_MoreGame", "更多精彩")
      .AddComponent<MoreGameManager>()
      .Reset();
  PageButton(world, pages.transform(), "ZhuXiaoButton", "Sprites/HostBridge/Icon_ZhuXiao", "注销账号")
      .AddComponent<HWZhuXiao>()
      .Reset();

  eng::GameObject& email = Ui(world, "EmailLabel", pages.transform(), {0, 1}, {}, {720, 64});
  Picture(email, "Sprites/HostBridge/EmailPlate", false);
  eng::GameObject& icon = Ui(world, "Icon", email.transform(), {0.5f, 0.5f}, {-318, 0}, {48, 48});
  Picture(icon, "Sprites/HostBridge/Icon_Email", false);
  // Added before the label, whose text needs mailDomain, while its Reset has to wait until the
  // label exists.
  auto& mail = email.AddComponent<EmailManager>();
  Label(world, email.transform(), "Text", {30, 2}, {620, 60},
        std::string("客服邮箱：") + kDefaultServiceAccount + "@" + mail.mailDomain, 26, kWhite);
  mail.Reset();  // takes the label just made as its EmailNum
  return pages;
}

eng::GameObject& BuildVideoButton(eng::World& world, eng::Transform& canvas) {
  // The place is measured from the canvas's top left corner to the button's centre.
  eng::GameObject& go = Ui(world, "VideoButton", canvas, {0, 1}, kVideoButtonPlace, {130, 130});
  Picture(go, "Sprites/HostBridge/VideoButton", true);
  auto& button = go.AddComponent<eng::Button>();
  auto& video = go.AddComponent<SHOWREDad>();
  button.onClick.AddListener(video, [&video] { video.GetJL(); });
  // The amount comes from the component's own constant, so the label follows a change to it. Its
  // top edge is at -84 + 20 = -64, level with the button's lower edge at -65, so it hangs just
  // below the picture.
  Label(world, go.transform(), "Reward", {0, -84}, {130, 40}, std::string("+") + std::to_string(SHOWREDad::kRewardSun),
        32, kInk);  // dark on the house's light wall
  return go;
}

}  // namespace lh
