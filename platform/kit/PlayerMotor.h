#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class PlayerControls;
class FpsPlayer;
class AimAssist;

// Moves the player as an upright capsule that slides along level geometry: walk, sprint, jump
// and gravity, with yaw on the player's object and pitch on the camera's. The object's
// position is the capsule's centre. Speeds in metres per second, angles in degrees. Recoil
// kicks the view up and eases back; walking bobs the camera a little. Whoever turns the
// player's object from outside (a spawn point's placement) turns the look with it.
class PlayerMotor : public Behaviour {
 public:
  const char* className() const override { return "PlayerMotor"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  PlayerControls* controls = nullptr;
  AimAssist* aimAssist = nullptr;  // bends a thumb's or a stick's turn; none: the turn as made
  FpsPlayer* player = nullptr;
  SceneObject* cameraObject = nullptr;
  float walkSpeed = 4;
  float sprintSpeed = 7;
  float jumpSpeed = 5.5f;
  float gravity = 18;
  float radius = 0.35f;
  float height = 1.8f;
  float eyeHeight = 0.7f;  // camera above the centre
  float maxPitch = 85;

  void teleport(Vec3 position);
  // Turns body and camera so the view centre is on `point`.
  void lookAt(Vec3 point);
  void setLook(float yaw, float pitch);
  void addRecoil(float pitchDegrees, float yawDegrees);
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  bool grounded() const { return grounded_; }
  Vec3 velocity() const { return velocity_; }

 private:
  Vec3 slide(Vec3 from, Vec3 delta);
  void applyView();
  // Takes yaw and pitch from the object's rotation when someone else has changed it since the
  // motor last set it.
  void followOutsideTurn();

  float yaw_ = 0, pitch_ = 0;
  float recoilPitch_ = 0, recoilYaw_ = 0;
  float bobPhase_ = 0;
  Quat applied_;  // the object's rotation as the motor last set it
  Vec3 velocity_;
  bool grounded_ = false;
};

}  // namespace wb
