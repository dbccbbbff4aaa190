#include "bot/BotProfile.h"

#include "platform/content/BoundedValue.h"
#include "platform/content/ContentLoad.h"

namespace wb {

BotProfile BotProfile::human() {
  BotProfile p;
  p.reactionSeconds = 0.45f;
  p.turnDegreesPerSecond = 200;
  p.aimErrorDegrees = 1;
  p.aimErrorPerMetre = 0.05f;
  p.aimErrorPerSpeed = 1;
  p.tapsPerSecond = 4;
  p.aimAtHead = false;
  return p;
}

BotProfile BotProfile::humanFrom(const KeyValueFile& f, std::vector<std::string>& errors) {
  BotProfile p = human();
  const std::string s = "bot_human.ini";
  boundedField(f, s, {"reactionSeconds", 0, 5}, p.reactionSeconds, errors);
  boundedField(f, s, {"turnDegreesPerSecond", 10, 2000}, p.turnDegreesPerSecond, errors);
  boundedField(f, s, {"aimErrorDegrees", 0, 30}, p.aimErrorDegrees, errors);
  boundedField(f, s, {"aimErrorPerMetre", 0, 5}, p.aimErrorPerMetre, errors);
  boundedField(f, s, {"aimErrorPerSpeed", 0, 30}, p.aimErrorPerSpeed, errors);
  boundedField(f, s, {"aimCorrectSeconds", 0.02f, 10}, p.aimCorrectSeconds, errors);
  boundedField(f, s, {"tapsPerSecond", 0, 30}, p.tapsPerSecond, errors);
  int head = p.aimAtHead ? 1 : 0;
  boundedField(f, s, {"aimAtHead", 0, 1}, head, errors);
  p.aimAtHead = head == 1;
  return p;
}

BotProfile BotProfile::loadHuman(Log& log) {
  return loadContent<KeyValueFile>("bot_human.ini", log, "the bot keeps its built-in human profile",
                                   human(), humanFrom);
}

}  // namespace wb
