#pragma once

namespace wb {

class ScenarioDriver;

// Scenario commands that play the shooter kit as a person would:
//   player at X Y Z           put the player there (the capsule's centre)
//   aim enemy N head|body     turn the view onto the N-th live enemy's head or torso
//                             (N from 0, in scene order), and keep it there for `fire`
//   aim dead enemy N head|body  the same on the N-th fallen body still in the scene
//   fire N                    N trigger pulls through the real weapon, rays and damage path;
//                             between them it runs frames until the gun is ready and steady
//                             (reloading first when the magazine is empty), and puts the
//                             crosshair back on the aimed part before each shot
//   damage player H [from X Y Z]  hit points off the player; with a source, a hit from there
//   kill player
void addKitScenarioCommands(ScenarioDriver& driver);

}  // namespace wb
