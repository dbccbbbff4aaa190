#pragma once

#include <string>
#include <vector>

namespace wb {

class KeyValueFile;
class Log;

// How the bot's eyes and thumbs work in a fight. The perfect profile aims dead on at the head
// as fast as the controls allow; the human one (content/bot_human.ini) plays as a person on a
// phone does, so a balance run says what players will meet. Angles in degrees, times in
// seconds of game time, distances in metres, speeds in metres per second.
struct BotProfile {
  float reactionSeconds = 0.25f;     // from seeing a new enemy to the first shot
  float turnDegreesPerSecond = 300;  // the fastest the view turns
  float aimErrorDegrees = 0;         // aim error at a still enemy close by
  float aimErrorPerMetre = 0;        // more error for each metre away
  float aimErrorPerSpeed = 0;        // more error for each m/s the enemy moves across the view
  float aimCorrectSeconds = 0.4f;    // how long one aim error lasts before the thumb corrects
  float tapsPerSecond = 0;           // fastest fire taps of a semi-automatic gun; 0: no limit
  bool aimAtHead = true;             // else at the chest, as most players do

  static BotProfile perfect() { return {}; }
  // The human profile built in, for a missing file or key.
  static BotProfile human();
  static BotProfile humanFrom(const KeyValueFile& file, std::vector<std::string>& errors);
  // From content/bot_human.ini, messages to the log.
  static BotProfile loadHuman(Log& log);
  // The names --bot-profile takes.
  static bool known(const std::string& name) { return name == "perfect" || name == "human"; }
};

}  // namespace wb
