/*
 * Stores one picture of 32-bit pixels as a file: a fixed header, then a single LZ4 block of the
 * tightly packed rows. Each reading function goes through ReadHeader, whose limits the later size
 * calculations and allocations rely on. ReadPageInto fills memory the caller provides, with the
 * caller's pitch, while ReadPageFile sizes a vector first and then reads into it. Failures return
 * false and, if the caller passed a string, put the reason there.
 */
#include "engine/render/page_file.h"

#include <lz4.h>
#include <lz4hc.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace eng::detail {
namespace {

constexpr char kMagic[4] = {'L', 'H', 'P', 'G'};
constexpr std::uint32_t kVersion = 1;
// Keeps byte counts within an int: 16384 x 16384 x 4 is 1073741824, about half the largest int.
constexpr int kMaxSide = 16384;

struct Header {
  char magic[4];
  std::uint32_t version, width, height, compressed;
};
// The struct is written and read as raw bytes, so padding would change the file format. The
// numbers are in the machine's own byte order.
static_assert(sizeof(Header) == 20);

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

bool ReadHeader(std::FILE* f, Header& h, const std::string& path, std::string* error) {
  if (std::fread(&h, sizeof h, 1, f) != 1) return Fail(error, "'" + path + "' is too short for an atlas page");
  if (std::memcmp(h.magic, kMagic, 4) != 0 || h.version != kVersion)
    return Fail(error, "'" + path + "' is not an atlas page of this version");
  // The sides are tested before they are multiplied, so the product in the last test cannot wrap.
  // That test also bounds what ReadBlock allocates.
  if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide ||
      h.compressed > static_cast<std::uint32_t>(LZ4_compressBound(static_cast<int>(h.width * h.height * 4))))
    return Fail(error, "'" + path + "' has a damaged header");
  return true;
}

/// Decompresses the block after the header into `out` (width x height x 4 bytes, rows packed).
bool ReadBlock(std::FILE* f, const Header& h, char* out, const std::string& path, std::string* error) {
  std::unique_ptr<char[]> block(new char[h.compressed]);
  if (std::fread(block.get(), 1, h.compressed, f) != h.compressed) return Fail(error, "'" + path + "' is cut short");
  const int raw = static_cast<int>(h.width * h.height * 4);
  // The result is the number of bytes produced, or negative for a malformed block. Comparing with
  // the full size also rejects a block that yields too few rows.
  if (LZ4_decompress_safe(block.get(), out, static_cast<int>(h.compressed), raw) != raw)
    return Fail(error, "'" + path + "' is damaged");
  return true;
}

}  // namespace

bool WritePageFile(const std::string& path, const std::uint32_t* argb, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return Fail(error, "bad page size");
  const int raw = width * height * 4;
  std::unique_ptr<char[]> block(new char[static_cast<std::size_t>(LZ4_compressBound(raw))]);
  // Compressed before the file is opened, so a failure here leaves an existing file untouched.
  const int n = LZ4_compress_HC(reinterpret_cast<const char*>(argb), block.get(), raw, LZ4_compressBound(raw),
                                LZ4HC_CLEVEL_DEFAULT);
  if (n <= 0) return Fail(error, "cannot compress '" + path + "'");
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return Fail(error, "cannot write '" + path + "'");
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.version = kVersion;
  h.width = static_cast<std::uint32_t>(width);
  h.height = static_cast<std::uint32_t>(height);
  h.compressed = static_cast<std::uint32_t>(n);
  if (std::fwrite(&h, sizeof h, 1, f.get()) != 1 ||
      std::fwrite(block.get(), 1, static_cast<std::size_t>(n), f.get()) != static_cast<std::size_t>(n))
    return Fail(error, "cannot write '" + path + "'");
  // Buffered bytes may reach the disk only at the close, so its result counts. release() keeps the
  // deleter from closing the file a second time.
  return std::fclose(f.release()) == 0 || Fail(error, "cannot write '" + path + "'");
}

bool ReadPageSize(const std::string& path, int& width, int& height, std::string* error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return Fail(error, "cannot open '" + path + "'");
  Header h{};
  if (!ReadHeader(f.get(), h, path, error)) return false;
  width = static_cast<int>(h.width);
  height = static_cast<int>(h.height);
  return true;
}

// `pixels` must hold pitch x height bytes for the size ReadPageSize reports, with a pitch of at
// least width x 4.
bool ReadPageInto(const std::string& path, void* pixels, int pitch, std::string* error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return Fail(error, "cannot open '" + path + "'");
  Header h{};
  if (!ReadHeader(f.get(), h, path, error)) return false;
  const int row = static_cast<int>(h.width) * 4;
  if (pitch == row) return ReadBlock(f.get(), h, static_cast<char*>(pixels), path, error);
  // The block holds packed rows, so another pitch needs a detour: at width 100 and pitch 512, row
  // 2 moves from byte 800 to byte 1024.
  std::unique_ptr<char[]> packed(new char[static_cast<std::size_t>(row) * h.height]);
  if (!ReadBlock(f.get(), h, packed.get(), path, error)) return false;
  for (std::uint32_t y = 0; y < h.height; ++y)
    std::memcpy(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                packed.get() + static_cast<std::size_t>(y) * row, static_cast<std::size_t>(row));
  return true;
}

bool ReadPageFile(const std::string& path, std::vector<std::uint32_t>& argb, int& width, int& height,
                  std::string* error) {
  if (!ReadPageSize(path, width, height, error)) return false;
  argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The pitch equals the packed row, so the block is decompressed straight into the vector.
  return ReadPageInto(path, argb.data(), width * 4, error);
}

}  // namespace eng::detail
