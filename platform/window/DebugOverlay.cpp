#include "platform/window/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Scene.h"

namespace wb {
namespace {

constexpr std::size_t kHeadRows = 3;  // frame, scene, page
constexpr std::size_t kFootRows = 1;  // the paging keys

std::string describe(const FieldEntry& f) {
  if (f.get) return f.name + "=" + formatFieldValue(f.get());
  SceneObject* o = f.object ? f.object() : nullptr;
  if (!o) return f.name + "=none";
  return f.name + "=" + o->name() + (o->activeInHierarchy() ? "" : " (off)");
}

// One line of a page: cut to `columns` characters, the cut marked.
std::string fit(std::string line, std::size_t columns) {
  if (line.size() <= columns) return line;
  line.resize(columns - 3);
  return line + "...";
}

struct Page {
  const Behaviour* behaviour;
  std::size_t number;  // 0-based page of that behaviour
  std::size_t count;   // its pages
  std::vector<std::string> fields;
};

std::vector<Page> pagesOf(const Scene& scene, std::size_t fieldRows) {
  std::vector<Page> pages;
  for (Behaviour* b : scene.behaviours()) {
    if (!b) continue;
    Reflection r;
    b->reflect(r);
    std::vector<std::string> fields;
    for (const FieldEntry& f : r.fields()) fields.push_back(" " + describe(f));
    if (fields.empty()) fields.push_back(" (no fields)");
    std::size_t count = (fields.size() + fieldRows - 1) / fieldRows;
    for (std::size_t i = 0; i < count; ++i) {
      auto from = fields.begin() + static_cast<std::ptrdiff_t>(i * fieldRows);
      auto to = fields.begin() +
                static_cast<std::ptrdiff_t>(std::min(fields.size(), (i + 1) * fieldRows));
      pages.push_back({b, i, count, {from, to}});
    }
  }
  return pages;
}

}  // namespace

std::vector<std::string> DebugOverlay::lines(const Scene& scene, const Frame& frame,
                                             std::size_t columns, std::size_t rows) {
  columns = std::max(columns, kMinColumns);
  rows = std::max(rows, kMinRows);
  std::vector<std::string> out;
  char text[128];
  std::snprintf(text, sizeof text, "%.2f ms  %.0f fps  %d draws", frame.milliseconds, frame.fps,
                frame.drawCalls);
  out.push_back(fit(text, columns));
  out.push_back(fit("scene \"" + scene.name() + "\"", columns));

  // A behaviour's name line comes with each of its pages.
  std::vector<Page> pages = pagesOf(scene, rows - kHeadRows - kFootRows - 1);
  std::size_t live = 0, behaviours = 0;
  for (const Behaviour* b : scene.behaviours())
    if (b) ++behaviours, live += b->isActiveAndEnabled() ? 1 : 0;
  if (pages.empty()) {
    out.push_back(fit("no behaviours", columns));
    return out;
  }
  const long count = static_cast<long>(pages.size());
  page_ = ((page_ % count) + count) % count;
  const Page& page = pages[static_cast<std::size_t>(page_)];
  std::snprintf(text, sizeof text, "%zu live of %zu  page %ld/%ld", live, behaviours, page_ + 1,
                count);
  out.push_back(fit(text, columns));
  std::string title = std::string(page.behaviour->className()) + " on " +
                      page.behaviour->object().name() +
                      (page.behaviour->isActiveAndEnabled() ? "" : " (off)");
  if (page.count > 1)
    title += " " + std::to_string(page.number + 1) + "/" + std::to_string(page.count);
  out.push_back(fit(title, columns));
  for (const std::string& field : page.fields) out.push_back(fit(field, columns));
  out.push_back(fit("F4 PgDn next, PgUp back", columns));
  return out;
}

}  // namespace wb
