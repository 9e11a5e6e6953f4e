/*
 * Reads a file, or just its beginning, into a string under a size limit. Both readers go through
 * OpenChecked, which opens the path, accepts only regular files within the limit and reports the
 * size seen then. That size is a starting point only, since the file can change while it is read.
 * On failure they return false with a reason in `why` and leave the other outputs untouched.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  if (S_ISCHR(mode)) return "it is a character device, not a file";
  if (S_ISBLK(mode)) return "it is a block device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

// Closes the descriptor on every way out of the readers; -1 means nothing is open.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Uses a larger unit only when it divides evenly, so the limit is named exactly: 2048 gives "2
// KiB", 1536 gives "1536 bytes".
std::string DescribeBytes(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

namespace {

/// Opens `file` for reading if it is a regular file of at most `maxBytes`; its size in `size`.
bool OpenChecked(const std::filesystem::path& file, std::size_t maxBytes, Fd& f, std::size_t& size, std::string& why) {
  // Non-blocking, so that opening a FIFO without a writer returns at once; the type is checked next.
  f.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (f.fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks hold for the very file that is
  // read, even if the path is replaced meanwhile.
  if (::fstat(f.fd, &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    return false;
  }
  // The sign is tested first, as a negative size would turn into a huge number in the cast.
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    why = "it is larger than " + DescribeBytes(maxBytes);
    return false;
  }
  size = static_cast<std::size_t>(st.st_size);
  return true;
}

}  // namespace

bool ReadFileHead(const std::filesystem::path& file, std::size_t headBytes, std::size_t maxBytes, std::string& out,
                  std::size_t& fileSize, std::string& why) {
  Fd f{-1};
  std::size_t size = 0;
  if (!OpenChecked(file, maxBytes, f, size, why)) return false;
  std::string data(std::min(size, headBytes), '\0');
  std::size_t have = 0;
  // A read may deliver fewer bytes than asked for, so it repeats until the head is full or the
  // file ends.
  while (have < data.size()) {
    ssize_t n = ::read(f.fd, data.data() + have, data.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) break;  // cut short meanwhile
    have += static_cast<std::size_t>(n);
  }
  data.resize(have);
  out = std::move(data);
  // A short head means the file shrank, and what was read is its size. With a head of 10 from 100
  // bytes, 10 read reports 100, but 4 read reports 4.
  fileSize = have < std::min(size, headBytes) ? have : size;
  return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& why) {
  Fd f{-1};
  std::size_t size = 0;
  if (!OpenChecked(file, maxBytes, f, size, why)) return false;
  const std::string tooLarge = "it is larger than " + DescribeBytes(maxBytes);
  // The file may still grow while it is read: take at most one byte past the limit to tell.
  std::string data;
  // The spare byte lets an unchanged file reach its end without growing the buffer: 10 bytes leave
  // room for 1, and the next read returns 0.
  data.resize(size + 1);
  std::size_t have = 0;
  for (;;) {
    // A full buffer must grow before the next read, since a read of zero bytes returns 0 and would
    // pass for the end of the file.
    if (have == data.size()) {
      // Past the limit and full, the buffer already proves the file too large, so reading stops.
      if (data.size() > maxBytes) break;
      data.resize(std::min(maxBytes + 1, data.size() * 2 + 4096));
    }
    ssize_t n = ::read(f.fd, data.data() + have, data.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) {
    why = tooLarge;
    return false;
  }
  data.resize(have);
  out = std::move(data);
  return true;
}

}  // namespace eng
