#pragma once

namespace wb {

class ScenarioDriver;

// The core scenario commands, grouped by what they do; the driver registers all of them.
// Words in quotes may hold spaces; PATH names an object from a root ("Canvas/Panel/Tap").
//
// Actions (run between frames):
//   seed N                      random generator
//   store int KEY N             store str KEY "TEXT"
//   load "SCENE"                replace the scene now: it wakes at once and Starts next frame
//   frames N                    seconds S (real seconds at the fixed frame time)
//   timescale X                 key NAME down|up (Escape, Space, A, 1, MouseLeft...)
//   click "PATH"                a person's tap; fails when missing, hidden, not interactable
//                               or covered by another widget that would take it
//   call CLASS OP ["TEXT"]      a registered operation of the live behaviour of a kind
//   set field CLASS FIELD V     plain fields and reference properties (.active, .text, ...)
//   log clear                   sounds clear
// Expectations (counted; any of them also as `until … within S`, checked after each frame):
//   expect scene "SCENE"        expect active PATH | expect inactive PATH (in hierarchy)
//   expect text PATH "TEXT"     expect store int KEY N | expect store str KEY "TEXT"
//   expect field CLASS FIELD OP VALUE   (OP: == != < <= > >=)
//   expect timescale X          expect log "FRAGMENT" | expect no log "FRAGMENT"
//   expect sound CLIP [OP] N    expect app quit | expect app url "URL"
//   expect app sleep never|system
// Listings: print tree | print store | print fields CLASS | print log | print sounds |
//           print commands | print rect PATH (screen pixels from the top left: x y w h)
void addActionCommands(ScenarioDriver& driver);

// Bounds of the commands that run the game: an hour of play at 60 frames a second, and a time
// scale past which a frame's step means nothing. A typo such as `frames 1000000000` is refused
// rather than left to run for days.
inline constexpr long long kMaxScenarioFrames = 60LL * 60 * 60;
inline constexpr double kMaxScenarioSeconds = 60.0 * 60;
inline constexpr double kMaxTimeScale = 100;
void addExpectationCommands(ScenarioDriver& driver);
void addPrintCommands(ScenarioDriver& driver);
// A game controller, as a person plays it:
//   pad button NAME down|up     A B X Y Back Start LeftStick RightStick LeftShoulder
//                               RightShoulder DpadUp DpadDown DpadLeft DpadRight
//   pad axis NAME V             LeftX LeftY RightX RightY (-1 to 1, y up), LeftTrigger
//                               RightTrigger (0 to 1; past 0.5 also their buttons)
//   pad connect                 pad disconnect (pauses play as a focus loss does)
//   expect focus "PATH"         the menu focus is shown on that control
//   expect no focus             expect app rumble N (rumbles asked for since the start)
void addPadCommands(ScenarioDriver& driver);

}  // namespace wb
