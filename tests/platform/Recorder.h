#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"

namespace wb {

// Records every lifecycle call as "<tag>Awake", "<tag>Update"..., so the order the engine
// promises can be checked.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>& out, std::string tag = "")
      : out_(out), tag_(std::move(tag)) {}
  const char* className() const override { return "Recorder"; }
  void Awake() override { out_.push_back(tag_ + "Awake"); }
  void OnEnable() override { out_.push_back(tag_ + "OnEnable"); }
  void Start() override { out_.push_back(tag_ + "Start"); }
  void Update() override {
    out_.push_back(tag_ + "Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { out_.push_back(tag_ + "OnDisable"); }
  void OnDestroy() override { out_.push_back(tag_ + "OnDestroy"); }

  std::function<void()> onUpdate;  // what this behaviour does in its Update, if anything

 private:
  std::vector<std::string>& out_;
  std::string tag_;
};

}  // namespace wb
