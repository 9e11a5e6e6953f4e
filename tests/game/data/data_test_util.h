/*
 * Gives each data test a scratch folder that is deleted with its object, and helpers to fill it
 * with the five tables and to read or replace a file byte for byte.
 */
#pragma once
// Temporary folders and whole-file reads and writes for the data tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lh {

class TempDir {
 public:
  TempDir() {
    // The process id keeps test processes running at once apart, the counter the folders within
    // one process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lh_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFileText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

inline void CopyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const char* f : {"cards.csv", "heroes.csv", "weapons.csv", "enemies.csv", "levels.csv"})
    std::filesystem::copy_file(from / f, to / f, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace lh
