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

constexpr std::size_t kFieldLines = 3;   // a long value wraps, then is cut
constexpr const char* kIndent = "    ";  // before a field's continuation lines

bool continuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of the character before byte `n` of `text`.
std::size_t previousCharacter(const std::string& text, std::size_t n) {
  do --n;
  while (n > 0 && continuationByte(text[n]));
  return n;
}

// One line cut until it fits, the cut marked; never inside a UTF-8 character.
std::string fit(const std::string& line, const DebugOverlay::Fits& fits) {
  if (fits(line)) return line;
  for (std::size_t n = line.size(); n > 0;) {
    n = previousCharacter(line, n);
    if (fits(line.substr(0, n) + "...")) return line.substr(0, n) + "...";
  }
  return "...";
}

// A field over as many lines as it needs, up to kFieldLines, the last one cut if need be.
std::vector<std::string> wrapField(const std::string& field, const DebugOverlay::Fits& fits) {
  std::vector<std::string> out;
  std::string rest = " " + field;
  while (!rest.empty()) {
    const std::string lead = out.empty() ? "" : kIndent;
    if (out.size() + 1 == kFieldLines || fits(lead + rest)) {
      out.push_back(fit(lead + rest, fits));
      break;
    }
    std::size_t n = rest.size();
    while (n > 1 && !fits(lead + rest.substr(0, n)))
      n = std::max<std::size_t>(1, previousCharacter(rest, n));
    // At a word break where the line has one.
    std::size_t space = rest.rfind(' ', n);
    if (space != std::string::npos && space > 0 && space < n) n = space + 1;
    out.push_back(lead + rest.substr(0, n));
    rest.erase(0, n);
  }
  return out;
}

struct Page {
  const Behaviour* behaviour;
  std::size_t number;  // 0-based page of that behaviour
  std::size_t count;   // its pages
  std::vector<std::string> fields;
};

// Each behaviour's fields in pages of `fieldRows` lines; a field's lines stay on one page.
std::vector<Page> pagesOf(const Scene& scene, std::size_t fieldRows,
                          const DebugOverlay::Fits& fits) {
  std::vector<Page> pages;
  for (Behaviour* b : scene.behaviours()) {
    if (!b) continue;
    Reflection r;
    b->reflect(r);
    const std::size_t first = pages.size();
    pages.push_back({b, 0, 0, {}});
    for (const FieldEntry& f : r.fields()) {
      std::vector<std::string> lines = wrapField(describe(f), fits);
      if (pages.back().fields.size() + lines.size() > fieldRows && !pages.back().fields.empty())
        pages.push_back({b, pages.size() - first, 0, {}});
      for (std::string& line : lines)
        if (pages.back().fields.size() < fieldRows) pages.back().fields.push_back(std::move(line));
    }
    if (r.fields().empty()) pages.back().fields.push_back(" (no fields)");
    for (std::size_t i = first; i < pages.size(); ++i) pages[i].count = pages.size() - first;
  }
  return pages;
}

}  // namespace

std::vector<std::string> DebugOverlay::lines(const Scene& scene, const Frame& frame,
                                             const Fits& fits, std::size_t rows) {
  rows = std::max(rows, kMinRows);
  std::vector<std::string> out;
  char text[128];
  std::snprintf(text, sizeof text, "%.2f ms  %.0f fps  %d draws", frame.milliseconds, frame.fps,
                frame.drawCalls);
  out.push_back(fit(text, fits));
  out.push_back(fit("scene \"" + scene.name() + "\"", fits));

  // A behaviour's name line comes with each of its pages.
  std::vector<Page> pages = pagesOf(scene, rows - kHeadRows - kFootRows - 1, fits);
  std::size_t live = 0, behaviours = 0;
  for (const Behaviour* b : scene.behaviours())
    if (b) ++behaviours, live += b->isActiveAndEnabled() ? 1 : 0;
  if (pages.empty()) {
    out.push_back(fit("no behaviours", fits));
    return out;
  }
  const long count = static_cast<long>(pages.size());
  page_ = ((page_ % count) + count) % count;
  const Page& page = pages[static_cast<std::size_t>(page_)];
  std::snprintf(text, sizeof text, "%zu live of %zu  page %ld/%ld", live, behaviours, page_ + 1,
                count);
  out.push_back(fit(text, fits));
  std::string title = std::string(page.behaviour->className()) + " on " +
                      page.behaviour->object().name() +
                      (page.behaviour->isActiveAndEnabled() ? "" : " (off)");
  if (page.count > 1)
    title += " " + std::to_string(page.number + 1) + "/" + std::to_string(page.count);
  out.push_back(fit(title, fits));
  out.insert(out.end(), page.fields.begin(), page.fields.end());
  out.push_back(fit("F4 PgDn next, PgUp back", fits));
  return out;
}

}  // namespace wb
