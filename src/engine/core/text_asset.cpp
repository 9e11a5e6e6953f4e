/*
 * Loads text from disk and remembers its source so that Reload can read it again. LoadResource and
 * Reload both end in LoadFile, which commits nothing until the read has succeeded.
 */
#include "engine/core/text_asset.h"

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {

bool TextAsset::LoadResource(std::string_view resourcePath) {
  auto full = Resources::Resolve(resourcePath);  // logs refused paths
  if (!full) return false;
  return LoadFile(*full, std::string(resourcePath));
}

bool TextAsset::LoadFile(const std::filesystem::path& file, std::string displayName) {
  // Reading into a local keeps the old text, file and name intact on failure.
  std::string contents, why;
  std::string label = displayName.empty() ? file.string() : std::move(displayName);
  if (!ReadWholeFile(file, file_limits::kText, contents, why)) {
    Log::Error("Cannot read '" + label + "' (" + file.string() + "): " + why);
    return false;
  }
  text = std::move(contents);
  file_ = file;
  displayName_ = std::move(label);
  return true;
}

bool TextAsset::Reload() {
  if (file_.empty()) {
    Log::Error("Text asset '" + displayName() + "' has no file to read again");
    return false;
  }
  return LoadFile(file_, displayName_);
}

void TextAsset::SetText(std::string contents, std::string displayName) {
  text = std::move(contents);
  // With no file recorded, Reload refuses instead of replacing this text with that of an earlier
  // file.
  file_.clear();
  displayName_ = std::move(displayName);
}

}  // namespace eng
