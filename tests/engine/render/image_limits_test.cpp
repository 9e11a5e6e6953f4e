// Pictures are read only as PNG files of a size the game draws: a small file declaring 30000 x
// 30000 pixels is refused from its header, before anything is decoded (3.6 GB otherwise).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own asset root in the temporary directory, holding one valid 8 x 4 picture,
// and the previous root comes back in TearDown. Declaring makes bad files out of that valid one by
// rewriting its header. Every bad file then goes through both ways in, the texture loader by
// resource path and the image loader by file path. The texture cache is static, so it is cleared
// on both sides of a test.
class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("lh_images_" + std::to_string(getpid()));
    fs::create_directories(root / "art");
    saved = eng::Resources::Root();
    eng::Resources::SetRoot(root);
    eng::Texture::ClearCache();
    ASSERT_TRUE(eng::SavePng(eng::PixelImage(8, 4, {1, 2, 3, 255}), (root / "art/small.png").string()));
  }
  void TearDown() override {
    eng::Resources::SetRoot(saved);
    eng::Texture::ClearCache();
    fs::remove_all(root);
  }
  /// The small picture with its header claiming `w` x `h` pixels (and padded to about 3 KB).
  void Declaring(const std::string& name, std::uint32_t w, std::uint32_t h) {
    std::ifstream in(root / "art/small.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG keeps its width at bytes 16 to 19 and its height at 20 to 23, highest byte first. For
    // w = 30000 (0x7530) the shifts 24, 16, 8, 0 write 00 00 75 30.
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    bytes.append(3000, '\0');
    std::ofstream(root / "art" / name, std::ios::binary) << bytes;
  }
  fs::path root, saved;
};

TEST_F(ImageFiles, OnlyPngFilesOfADrawableSizeAreDecoded) {
  Declaring("huge.png", 30000, 30000);
  Declaring("wide.png", 9000, 10);
  Declaring("empty.png", 0, 10);
  std::ofstream(root / "art/text.png") << "GIF89a not a png at all";
  fs::create_symlink("/dev/zero", root / "art/zero.png");
  mkfifo((root / "art/fifo.png").c_str(), 0644);
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"huge.png", "it declares 30000 x 30000 pixels; a picture may have at most 8192 a side"},
      {"wide.png", "it declares 9000 x 10 pixels"},
      {"empty.png", "it declares 0 x 10 pixels"},
      {"text.png", "it is not a PNG picture"},
      {"zero.png", "it is a character device"},
      {"fifo.png", "it is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    eng::LogCapture log;
    EXPECT_EQ(eng::Texture::Load(std::string("art/") + c.file), nullptr);
    EXPECT_TRUE(eng::LoadImageFile((root / "art" / c.file).string()).empty());
    // Two errors per file: one from Texture::Load and one from LoadImageFile, both giving the same
    // reason.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.reason), 2u);
  }
  // The untouched picture must still load by both ways, so the refusals above are not a loader
  // that refuses everything.
  auto small = eng::Texture::Load("art/small.png");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width(), 8);
  EXPECT_EQ(eng::LoadImageFile((root / "art/small.png").string()).At(0, 0), (eng::Color32{1, 2, 3, 255}));
}

}  // namespace
