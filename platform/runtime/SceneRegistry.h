#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Template.h"

namespace wb {

class Scene;

// Scene builders by name: a builder fills an empty scene with its objects and wiring.
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  const Builder* find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [n, b] : builders_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, Builder> builders_;
};

// Templates loaded by path ("Prefabs/PopupTextParent").
class Resources {
 public:
  void add(std::string path, Template t) { templates_[std::move(path)] = std::move(t); }
  const Template* find(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Template> templates_;
};

}  // namespace wb
