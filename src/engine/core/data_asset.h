#pragma once
// Data assets: objects that live outside scenes (event channels, data tables), registered under a
// resource path. Read-only ones (tables) are shared by every world of the program and stay loaded
// for its rest; ones that hold the running game's state (event channels with their listeners) say so
// with `kPerWorld` and each world gets its own copy, kept until the world ends, so battles run side
// by side never hear each other.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

class DataAsset {
 public:
  /// True in a subclass whose state belongs to one running world.
  static constexpr bool kPerWorld = false;
  virtual ~DataAsset() = default;
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Called after the asset was loaded or edited.
  virtual void OnValidate() {}

 private:
  std::string name_;
};

using AssetRegistry = std::map<std::string, std::unique_ptr<DataAsset>, std::less<>>;

/// The registry of the current world's own assets (world.cpp); the program's when no world runs.
AssetRegistry& CurrentWorldAssets();

class Assets {
 public:
  /// The asset at `path`, made (and validated) on first use.
  template <class T>
  static T& Get(std::string_view path) {
    std::lock_guard lock(Mutex());
    auto& r = RegistryFor<T>();
    auto it = r.find(path);
    if (it != r.end())
      if (auto* t = dynamic_cast<T*>(it->second.get())) return *t;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    std::string p(path);
    ref.SetName(p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1));
    r[p] = std::move(owned);
    ref.OnValidate();
    return ref;
  }
  /// The asset at `path` if it exists and is a T.
  template <class T>
  static T* Find(std::string_view path) {
    std::lock_guard lock(Mutex());
    auto& r = RegistryFor<T>();
    auto it = r.find(path);
    return it == r.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  /// Puts `asset` at `path`, replacing what was there.
  static DataAsset& Put(std::string_view path, std::unique_ptr<DataAsset> asset) {
    std::lock_guard lock(Mutex());
    DataAsset& ref = *asset;
    Registry()[std::string(path)] = std::move(asset);
    return ref;
  }

 private:
  /// Held while the registry is read or changed (an asset's validation may load others).
  static std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
  }
  static AssetRegistry& Registry() {
    static AssetRegistry r;
    return r;
  }
  template <class T>
  static AssetRegistry& RegistryFor() {
    if constexpr (T::kPerWorld)
      return CurrentWorldAssets();
    else
      return Registry();
  }
  friend AssetRegistry& CurrentWorldAssets();
};

}  // namespace eng
