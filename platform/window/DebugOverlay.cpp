#include "platform/window/DebugOverlay.h"

#include <cstdio>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Scene.h"

namespace wb {
namespace {

constexpr std::size_t kLineWidth = 72;

std::string describe(const FieldEntry& f) {
  if (f.get) return f.name + "=" + formatFieldValue(f.get());
  SceneObject* o = f.object ? f.object() : nullptr;
  if (!o) return f.name + "=none";
  return f.name + "=" + o->name() + (o->activeInHierarchy() ? "" : " (off)");
}

}  // namespace

std::vector<std::string> DebugOverlay::lines(const Scene& scene, double frameMs, double fps,
                                             std::size_t maxLines) {
  std::vector<std::string> out;
  char head[96];
  std::snprintf(head, sizeof head, "%.2f ms  %.0f fps  scene \"%s\"", frameMs, fps,
                scene.name().c_str());
  out.emplace_back(head);
  std::size_t hidden = 0;
  for (Behaviour* b : scene.behaviours()) {
    if (!b) continue;
    std::vector<std::string> block;
    block.push_back(std::string(b->className()) + " on " + b->object().name() +
                    (b->isActiveAndEnabled() ? "" : " (off)"));
    Reflection r;
    b->reflect(r);
    std::string line = " ";
    for (const FieldEntry& f : r.fields()) {
      std::string item = describe(f);
      if (line.size() > 1 && line.size() + item.size() + 2 > kLineWidth) {
        block.push_back(line);
        line = " ";
      }
      line += " " + item;
    }
    if (line.size() > 1) block.push_back(line);
    if (out.size() + block.size() >= maxLines) {  // keeps a line for the count
      ++hidden;
      continue;
    }
    out.insert(out.end(), block.begin(), block.end());
  }
  if (hidden) out.push_back("... " + std::to_string(hidden) + " more behaviours");
  return out;
}

}  // namespace wb
