#pragma once
// A text file as a data asset: its contents and the file they were read from, so that a table
// built from it can name that file in its messages and read it again when it changes.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/data_asset.h"

namespace eng {

class TextAsset : public DataAsset {
 public:
  /// The contents, byte for byte (line endings untouched).
  std::string text;

  /// Reads `resourcePath` ("data/heroes.csv") under the asset root. On failure (logged) the text
  /// and the source stay as they were.
  bool LoadResource(std::string_view resourcePath);
  /// Reads any file (tools, folders given on the command line). `displayName` names it in
  /// messages; by default the path as given.
  bool LoadFile(const std::filesystem::path& file, std::string displayName = "");
  /// Reads the file of the last successful load again; false (logged) when it cannot be read
  /// or the asset has no file.
  bool Reload();
  /// Sets the text directly; the asset then has no file.
  void SetText(std::string contents, std::string displayName = "");

  /// The file the text came from, empty for text set directly.
  const std::filesystem::path& file() const { return file_; }
  /// How messages name the text: the resource path, the file as given, or the asset's name.
  const std::string& displayName() const { return displayName_.empty() ? name() : displayName_; }

 private:
  std::filesystem::path file_;
  std::string displayName_;
};

}  // namespace eng
