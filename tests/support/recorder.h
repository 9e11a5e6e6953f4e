#pragma once
// A component that writes every lifecycle call it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace test {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  void Clear() { lines.clear(); }
  /// Lines since the last Clear, joined by spaces.
  std::string Joined() const {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
};

class Recorder : public eng::Component {
 public:
  Recorder(Journal& j, std::string label, int order = 0) : j_(j), label_(std::move(label)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void Awake() override { j_.Add(label_ + ".Awake"); }
  void OnEnable() override { j_.Add(label_ + ".OnEnable"); }
  void Start() override { j_.Add(label_ + ".Start"); }
  void Update() override { j_.Add(label_ + ".Update"); }
  void OnDisable() override { j_.Add(label_ + ".OnDisable"); }
  void OnDestroy() override { j_.Add(label_ + ".OnDestroy"); }

 private:
  Journal& j_;
  std::string label_;
  int order_;
};

constexpr float kDt = 1.0f / 60.0f;

}  // namespace test
