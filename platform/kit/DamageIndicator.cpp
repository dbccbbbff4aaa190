/*
 * Keeps a pool of screen arcs turned toward recent attackers. showFrom stores the attacker's world
 * position in a mark, Update ages the marks, and both end in refresh, which turns, places and
 * fades the images. marks_, alphas_ and arcs share one index, so takeArcs has to size the first
 * two before either is used.
 */
#include "platform/kit/DamageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace wb {
namespace {

// Hits from within this many degrees of an arc already shown renew that arc instead of
// taking another, so one shooter's burst is one arc.
constexpr float kSameSourceDegrees = 30;

float heading(Vec3 v) {
  return std::atan2(v.x, v.z) * kRadToDeg;
}

// Result runs from -180 up to, not including, 180. fmod keeps the sign, hence the correction: -190
// gives -10, then 350, then 170.
float wrap(float degrees) {
  degrees = std::fmod(degrees + 180, 360.0f);
  return (degrees < 0 ? degrees + 360 : degrees) - 180;
}

}  // namespace

void DamageIndicator::reflect(Reflection& r) {
  WB_REFS(r, arcs);
  WB_FIELD(r, radius);
  WB_FIELD(r, holdSeconds);
  WB_FIELD(r, fadeSeconds);
}

void DamageIndicator::takeArcs() {
  // A builder may fill `arcs` after this behaviour wakes; each arc's alpha is taken once.
  if (marks_.size() == arcs.size()) return;
  marks_.assign(arcs.size(), {});
  alphas_.clear();
  for (Image* arc : arcs) alphas_.push_back(arc ? arc->color.a : 1);
}

float DamageIndicator::bearing(const SceneObject& viewer, Vec3 target) {
  Vec3 ahead = viewer.forward(), toward = target - viewer.position();
  if (toward.x == 0 && toward.z == 0) return 0;  // from straight above or below: ahead
  return wrap(heading(toward) - heading(ahead));
}

void DamageIndicator::showFrom(Vec3 attacker) {
  takeArcs();
  if (!view || marks_.empty()) return;
  const float b = bearing(*view, attacker);
  // pick equal to the size means nothing chosen yet. The searches go from an arc in the same
  // direction to a free one to the oldest.
  std::size_t pick = marks_.size();
  for (std::size_t i = 0; i < marks_.size() && pick == marks_.size(); ++i)
    if (marks_[i].live && std::fabs(wrap(bearing(*view, marks_[i].from) - b)) < kSameSourceDegrees)
      pick = i;
  for (std::size_t i = 0; i < marks_.size() && pick == marks_.size(); ++i)
    if (!marks_[i].live) pick = i;
  if (pick == marks_.size())
    pick = static_cast<std::size_t>(
        std::max_element(marks_.begin(), marks_.end(),
                         [](const Mark& x, const Mark& y) { return x.age < y.age; }) -
        marks_.begin());
  marks_[pick] = {attacker, 0, true};
  refresh();
}

void DamageIndicator::Update() {
  takeArcs();
  // Unscaled time, so slowed or stopped game time does not hold the arcs on screen.
  const float dt = static_cast<float>(time().unscaledDeltaTime);
  for (Mark& m : marks_)
    if (m.live && (m.age += dt) >= holdSeconds + fadeSeconds) m.live = false;
  refresh();
}

void DamageIndicator::refresh() {
  for (std::size_t i = 0; i < arcs.size() && i < marks_.size(); ++i) {
    Image* arc = arcs[i];
    if (!arc) continue;
    const Mark& m = marks_[i];
    if (arc->object().activeSelf() != m.live) arc->object().setActive(m.live);
    if (!m.live || !view) continue;
    arc->rotation = bearing(*view, m.from);
    if (auto* place = arc->object().get<RectTransform>()) {
      const float a = arc->rotation * kDegToRad;
      // With radius 190, bearing 0 gives (0, -190) and bearing 90 gives (190, 0).
      place->anchoredPosition = {radius * std::sin(a), -radius * std::cos(a)};
    }
    // With hold 0.5 and fade 0.7, age 0.85 gives 1 - 0.35 / 0.7 = 0.5. A fade of 0 or less skips
    // the division.
    const float fade =
        m.age <= holdSeconds || fadeSeconds <= 0 ? 1 : 1 - (m.age - holdSeconds) / fadeSeconds;
    arc->color.a = alphas_[i] * std::clamp(fade, 0.0f, 1.0f);
  }
}

}  // namespace wb
