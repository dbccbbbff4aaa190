/*
 * Turns the vehicle run's key and value file into a VehicleRunContent. from() starts with usable
 * defaults and overwrites a field only when its value passes the checks, so bad input costs a
 * message and not the whole load. Reader does the bounded reads and collects messages in the
 * caller's list, parseTrack() handles the list of road points, and readVehicle() fills one
 * vehicle. The track has to be read before the levels, because its length limits where a level may
 * start.
 */
#include "scenes/VehicleContent.h"

#include <cmath>
#include <sstream>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLoad.h"

namespace wb {
namespace {

// Reads one value of a vehicle or level; a value that is there but wrong gets a message.
class Reader {
 public:
  // Keeps references only, so the file and the error list must outlive the reader.
  Reader(const KeyValueFile& file, std::vector<std::string>& errors)
      : file_(file), errors_(errors) {}

  // `out` is written only when a value comes back; otherwise it keeps what it held, which is how
  // defaults survive.
  void number(const std::string& key, float& out, float min, float max) {
    if (auto v = file_.numberIn(key, min, max, errors_)) out = *v;
  }
  void integer(const std::string& key, int& out, int min, int max) {
    if (auto v = file_.integerIn(key, min, max, errors_)) out = *v;
  }
  // `count` numbers separated by blanks, each within [min, max].
  bool numbers(const std::string& key, float* out, int count, float min, float max) {
    auto t = file_.text(key);
    if (!t) {
      errors_.push_back(std::string(VehicleRunContent::kFileName) + ": missing `" + key + "`");
      return false;
    }
    std::istringstream in(*t);
    // Values are gathered here and copied to `out` only after the count and range checks, so a
    // failed read never leaves `out` half changed.
    std::vector<float> got;
    for (std::string word; in >> word;) {
      auto v = parseFloat(word);
      if (!v) break;
      got.push_back(*v);
    }
    if (static_cast<int>(got.size()) != count) {
      errors_.push_back(where(key) + " needs " + std::to_string(count) + " numbers: \"" + *t +
                        "\"");
      return false;
    }
    for (float v : got)
      if (!withinBounds(v, min, max, where(key), errors_)) return false;
    std::copy(got.begin(), got.end(), out);
    return true;
  }
  std::string where(const std::string& key) const { return file_.where(key); }
  std::vector<std::string>& errors() { return errors_; }

 private:
  const KeyValueFile& file_;
  std::vector<std::string>& errors_;
};

// The road stays within this many metres of the origin and has at most this many points: the
// ground is tiled and the verges are lined along it, so a far-flung road would take minutes to
// build (or, at 1e30, never finish).
constexpr float kTrackReach = 1000;
constexpr std::size_t kMaxTrackPoints = 100;

// Splits on `;` and reads two numbers from each piece: "0 0; 0 400" gives two points. A `;` as the
// very last character adds no empty piece. One bad piece rejects the whole track, since dropping a
// point would shift the indices that levels start from.
std::vector<Vec2> parseTrack(const std::string& text, bool& ok) {
  std::vector<Vec2> points;
  std::istringstream in(text);
  ok = true;
  for (std::string item; std::getline(in, item, ';');) {
    std::istringstream pair(item);
    std::string xs, zs, extra;
    pair >> xs >> zs;
    auto x = parseFloat(xs), z = parseFloat(zs);
    // Reading `extra` must fail: a third word, as in "0 50 100", usually means a missing `;`. The
    // size test comes before the push, so the 101st point is the one refused.
    if (!x || !z || (pair >> extra) || std::abs(*x) > kTrackReach || std::abs(*z) > kTrackReach ||
        points.size() == kMaxTrackPoints) {
      ok = false;
      return {};
    }
    points.push_back({*x, *z});
  }
  // A road needs two ends, so a single point is refused as well.
  ok = points.size() >= 2;
  return points;
}

void readVehicle(const KeyValueFile& file, Reader& read, int k, VehicleSpec& v) {
  // `k` counts from 0 but the keys count from 1: k = 0 reads "vehicle1.name".
  const std::string p = "vehicle" + std::to_string(k + 1) + ".";
  if (auto name = file.text(p + "name"); name && !name->empty()) v.name = *name;
  // Left unset on purpose of use: it is read only when numbers() returns true, and then all three
  // entries are filled. The same holds for `box`.
  float rgb[3];
  if (read.numbers(p + "color", rgb, 3, 0, 255))
    v.color = Color::rgb(int(rgb[0]), int(rgb[1]), int(rgb[2]));
  float box[3];
  if (read.numbers(p + "body", box, 3, 0.1f, 10)) v.body = {box[0], box[1], box[2]};
  if (read.numbers(p + "cabin", box, 3, 0.1f, 10)) v.cabin = {box[0], box[1], box[2]};
  // Optional, unlike its neighbours: without the key nothing is read or reported and the default
  // offset stays.
  if (file.has(p + "cabinOffset")) read.number(p + "cabinOffset", v.cabinOffset, -5, 5);
  read.number(p + "wheelRadius", v.tuning.wheelRadius, 0.15f, 2);
  read.number(p + "mass", v.mass, 100, 100'000);
  if (auto drive = file.text(p + "drive")) {
    if (*drive == "all")
      v.drive = VehicleSpec::Drive::All;
    else if (*drive == "rear")
      v.drive = VehicleSpec::Drive::Rear;
    else if (*drive == "front")
      v.drive = VehicleSpec::Drive::Front;
    else
      read.errors().push_back(read.where(p + "drive") + " must be all, rear or front");
  }
  read.number(p + "engine", v.tuning.engineForce, 0, 100'000);
  // Derived, not read from the file, so it has to follow the engine line: a force of 3000 gives
  // 1500 in reverse. The hand brake is derived from the brake below in the same way, 100 giving
  // 150.
  v.tuning.reverseForce = v.tuning.engineForce * 0.5f;
  read.number(p + "brake", v.tuning.brakeForce, 0, 10'000);
  v.tuning.handBrakeForce = v.tuning.brakeForce * 1.5f;
  read.number(p + "topSpeed", v.tuning.topSpeed, 1, 150);
  read.number(p + "steer", v.tuning.maxSteer, 1, 60);
  read.number(p + "grip", v.tuning.frictionSlip, 0.1f, 20);
}

}  // namespace

// The road and level used when the file gives none: 400 m straight along z, and one run of 60
// seconds from its first point.
VehicleRunContent::VehicleRunContent() : track{{0, 0}, {0, 400}}, levels{RunLevel{0, 60}} {}

VehicleRunContent VehicleRunContent::from(const KeyValueFile& file,
                                          std::vector<std::string>& errors) {
  VehicleRunContent c;
  Reader read(file, errors);
  if (auto text = file.text("track")) {
    bool ok = false;
    std::vector<Vec2> points = parseTrack(*text, ok);
    if (ok)
      c.track = std::move(points);
    else
      errors.push_back(read.where("track") + " needs 2 to " + std::to_string(kMaxTrackPoints) +
                       " points as `x z` separated by `;`, each within " +
                       std::to_string(int(kTrackReach)) + " m of 0");
  } else {
    errors.push_back(std::string(kFileName) + ": missing `track`");
  }
  read.number("roadWidth", c.roadWidth, 4, 40);

  // 0 lies outside the allowed 1 to 50, so it marks that no count was read; the default level is
  // then kept and no level keys are looked up.
  int count = 0;
  read.integer("levels", count, 1, 50);
  if (count > 0) c.levels.assign(static_cast<std::size_t>(count), RunLevel{});
  // A run needs at least one stretch of road ahead, so the last point cannot be a start: 5 points
  // allow 0 to 3. The track has at least 2 points whether read or default, so this is never
  // negative.
  const int lastStart = static_cast<int>(c.track.size()) - 2;
  for (int l = 0; l < static_cast<int>(c.levels.size()) && count > 0; ++l) {
    const std::string p = "level" + std::to_string(l + 1) + ".";
    read.integer(p + "start", c.levels[static_cast<std::size_t>(l)].startPoint, 0, lastStart);
    // The upper limit is 5999 seconds, which is 99:59.
    read.number(p + "seconds", c.levels[static_cast<std::size_t>(l)].seconds, 1, 99 * 60 + 59);
  }
  for (int k = 0; k < kVehicleCount; ++k)
    readVehicle(file, read, k, c.vehicles[static_cast<std::size_t>(k)]);
  return c;
}

VehicleRunContent VehicleRunContent::load(Log& log) {
  return loadContent<KeyValueFile>(kFileName, log,
                                   "the vehicle run keeps a straight road and one level",
                                   VehicleRunContent{}, from);
}

}  // namespace wb
