// A posed skeleton: bone chains, skins, slot attachments and the quads handed to the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/test_skeleton.h"
#include "engine/core/log.h"

namespace {

class SkeletonTest : public ::testing::Test {
 protected:
  std::shared_ptr<const eng::SkeletonData> data =
      eng::SkeletonData::FromJson(anim_test::kSkeleton, "skeletons/Test.json");
  eng::Skeleton skeleton{data};
  std::vector<eng::SkeletonQuad> quads;

  const eng::SkeletonQuad* QuadOf(std::string_view image) {
    skeleton.UpdateWorldTransform();
    skeleton.BuildQuads(eng::Affine2{}, quads);
    for (const auto& q : quads)
      if (q.image == image) return &q;
    return nullptr;
  }
  std::vector<std::string> Images() {
    skeleton.BuildQuads(eng::Affine2{}, quads);
    std::vector<std::string> out;
    for (const auto& q : quads) out.emplace_back(q.image);
    return out;
  }
};

TEST_F(SkeletonTest, QuadsFollowTheBoneChainAndTheObjectTransformInDrawOrder) {
  skeleton.FindBone("arm")->rotation = 90;  // the hand swings up around the arm's joint at x = 1
  skeleton.UpdateWorldTransform();
  skeleton.BuildQuads(eng::Affine2::FromPose(10, 0, 0, 2, 2), quads);  // object at x = 10, scaled 2
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].image, "art/body.png");
  EXPECT_EQ(quads[2].image, "art/kuodao.png");
  EXPECT_EQ(data->images()[static_cast<std::size_t>(quads[2].imageIndex)], "art/kuodao.png");
  // body: 2 x 1 at the root, doubled by the object's scale
  EXPECT_NEAR(quads[0].corners[0].x, 8, 1e-5);
  EXPECT_NEAR(quads[0].corners[0].y, -1, 1e-5);
  EXPECT_NEAR(quads[0].corners[2].x, 12, 1e-5);
  EXPECT_NEAR(quads[0].corners[2].y, 1, 1e-5);
  // The hand sits at (1, 1) in skeleton space, the blade 0.5 further along the turned hand.
  const eng::SkeletonQuad& blade = quads[2];
  eng::Vec2 centre = (blade.corners[0] + blade.corners[2]) * 0.5f;
  EXPECT_NEAR(centre.x, 12, 1e-5);
  EXPECT_NEAR(centre.y, 3, 1e-5);
  EXPECT_NEAR(quads[1].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(quads[1].uvs[0], (eng::Vec2{0, 1}));
  EXPECT_EQ(quads[1].uvs[2], (eng::Vec2{1, 0}));
}

TEST_F(SkeletonTest, SkinsResolveByNameInTheActiveSkinThenTheDefault) {
  EXPECT_EQ(Images(), (std::vector<std::string>{"art/body.png", "art/fist.png", "art/kuodao.png"}));
  EXPECT_TRUE(skeleton.SetSkin("太刀"));
  EXPECT_EQ(skeleton.skinName(), "太刀");
  // The weapon comes from the skin at once; the others fall back to the default skin.
  EXPECT_EQ(Images(), (std::vector<std::string>{"art/body.png", "art/taidao.png", "art/kuodao.png"}));

  eng::LogCapture log;
  EXPECT_FALSE(skeleton.SetSkin("火铳"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "skeletons/Test.json: no skin '火铳'; the skin stays '太刀'"));
  EXPECT_EQ(skeleton.skinName(), "太刀");

  EXPECT_TRUE(skeleton.SetSkin(""));
  EXPECT_EQ(Images()[1], "art/fist.png");
}

TEST_F(SkeletonTest, SkinChangeWithSetupPoseShowsTheNewSkinsAttachmentInAnEmptiedSlot) {
  ASSERT_TRUE(skeleton.SetAttachment("weapon", ""));
  ASSERT_TRUE(skeleton.SetSkin("太刀"));
  EXPECT_EQ(QuadOf("art/taidao.png"), nullptr);  // the slot is still empty
  skeleton.SetSlotsToSetupPose();
  EXPECT_NE(QuadOf("art/taidao.png"), nullptr);
}

TEST_F(SkeletonTest, SlotAttachmentsCanBeEmptiedAndShownByName) {
  EXPECT_TRUE(skeleton.HasSlot("阔刀"));
  EXPECT_FALSE(skeleton.HasSlot("长剑"));
  EXPECT_EQ(skeleton.FindSlot("长剑"), nullptr);
  EXPECT_FALSE(skeleton.SetAttachment("长剑", "长剑"));  // unknown slot: the caller logs its own warning

  EXPECT_TRUE(skeleton.SetAttachment("阔刀", nullptr));
  EXPECT_EQ(skeleton.FindSlot("阔刀")->attachment(), nullptr);
  EXPECT_EQ(skeleton.FindSlot("阔刀")->attachmentName(), "");
  EXPECT_EQ(QuadOf("art/kuodao.png"), nullptr);

  EXPECT_TRUE(skeleton.SetAttachment("阔刀", "阔刀"));
  EXPECT_NE(QuadOf("art/kuodao.png"), nullptr);

  // A name no skin holds keeps the slot empty without harm.
  EXPECT_TRUE(skeleton.SetAttachment("阔刀", "ghost"));
  EXPECT_EQ(QuadOf("art/kuodao.png"), nullptr);
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.FindSlot("阔刀")->attachmentName(), "阔刀");

  skeleton.FindSlot("body")->color.a = 0;  // fully transparent slots are not drawn
  EXPECT_EQ(QuadOf("art/body.png"), nullptr);
}

}  // namespace
