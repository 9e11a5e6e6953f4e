#pragma once
// Reading a whole file with a size limit. Every file the game reads comes from a player's disk or
// a designer's folder, so none is trusted to end: only regular files are read (a FIFO, a device
// such as /dev/zero behind a link, or a folder is refused at once), and never more than the limit
// that the caller sets for that kind of file.

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

/// Limits of the kinds of file the game reads.
namespace file_limits {
/// A data table, a settings file, the data README.
inline constexpr std::size_t kText = std::size_t{16} << 20;
/// A skeleton file (a drawn character's is about 64 KiB).
inline constexpr std::size_t kSkeleton = std::size_t{4} << 20;
/// A picture file (its declared size is checked separately before decoding).
inline constexpr std::size_t kImage = std::size_t{32} << 20;
/// A sound clip.
inline constexpr std::size_t kSound = std::size_t{64} << 20;
}  // namespace file_limits

/// Reads all of `file` into `out` if it is a regular file of at most `maxBytes`. Otherwise false,
/// with the reason in `why` ("it is a folder", "it is a FIFO, not a file", "it is larger than 16 MiB",
/// the system's message); `out` is then unchanged.
bool ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& why);

/// Reads the first `headBytes` of `file` (all of it if shorter) into `out` and its size into
/// `fileSize`, with the checks of ReadWholeFile: a regular file of at most `maxBytes`.
bool ReadFileHead(const std::filesystem::path& file, std::size_t headBytes, std::size_t maxBytes, std::string& out,
                  std::size_t& fileSize, std::string& why);

/// "16 MiB", "512 KiB", "300 bytes".
std::string DescribeBytes(std::size_t bytes);

}  // namespace eng
