#pragma once

#include "platform/content/BoundedValue.h"

namespace wb {

// How strongly aim assist helps a thumb or a stick, at its low and high settings. Each knob is
// declared once: its default here, its name and range in `each`, through which
// content/kit_aim_assist.ini is read. Angles in degrees, distances in metres, times in seconds.
struct AimAssistTuning {
  // Share of the turn taken away while the crosshair is on a target (0: none, 1: frozen).
  float lowFriction = 0.3f;
  float highFriction = 0.5f;
  // Share of the turn's size that bends toward the target while the thumb moves.
  float lowMagnetism = 0.08f;
  float highMagnetism = 0.16f;
  // Share of the target's own motion across the view that the crosshair follows.
  float lowFollow = 0.25f;
  float highFollow = 0.5f;
  // The zone round each aim point (head, chest): this many metres across the view, but never
  // less than minDegrees nor more than maxDegrees from it.
  float zoneMetres = 0.7f;
  float minDegrees = 1.5f;
  float maxDegrees = 7;
  float range = 45;
  // How long after the last turn of a thumb or stick the crosshair still follows a target.
  float holdSeconds = 0.3f;

  template <class T, class F>
  static void each(T& t, F&& f) {
    f(Bound{"lowFriction", 0, 0.95f}, t.lowFriction);
    f(Bound{"highFriction", 0, 0.95f}, t.highFriction);
    f(Bound{"lowMagnetism", 0, 1}, t.lowMagnetism);
    f(Bound{"highMagnetism", 0, 1}, t.highMagnetism);
    f(Bound{"lowFollow", 0, 1}, t.lowFollow);
    f(Bound{"highFollow", 0, 1}, t.highFollow);
    f(Bound{"zoneMetres", 0, 5}, t.zoneMetres);
    f(Bound{"minDegrees", 0, 30}, t.minDegrees);
    f(Bound{"maxDegrees", 0, 45}, t.maxDegrees);
    f(Bound{"range", 1, 500}, t.range);
    f(Bound{"holdSeconds", 0, 5}, t.holdSeconds);
  }
};

}  // namespace wb
