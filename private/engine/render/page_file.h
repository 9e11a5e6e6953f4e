#pragma once
// Private to the engine's rendering: the files the atlas pages are kept in (".lhp"). A page is
// read at start-up far faster than a PNG is decoded: a small header and the pixels as 32-bit ARGB
// words (the software renderer's own format), top row first, compressed with LZ4.
//   "LHPG" | version 1 | width | height | compressed size   (little-endian 32-bit words)
//   then the LZ4 block of width x height x 4 bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace eng::detail {

/// Writes `argb` (width x height words) to `path`; false with `error` set if it cannot.
bool WritePageFile(const std::string& path, const std::uint32_t* argb, int width, int height, std::string* error);

/// Reads the page at `path` into `argb` (resized to width x height words); false with `error`
/// set for a missing, short, damaged or oversized file.
bool ReadPageFile(const std::string& path, std::vector<std::uint32_t>& argb, int& width, int& height,
                  std::string* error);
/// The same into memory the caller owns: `pixels` must hold width x height words, with `pitch`
/// bytes per row (the width and height are read first with ReadPageSize).
bool ReadPageSize(const std::string& path, int& width, int& height, std::string* error);
bool ReadPageInto(const std::string& path, void* pixels, int pitch, std::string* error);

}  // namespace eng::detail
