#pragma once

namespace wb {

class ScenarioDriver;

// The core scenario commands, grouped by what they do; the driver registers all of them.
void addActionCommands(ScenarioDriver& driver);       // seed, store, load, frames, click, ...
void addExpectationCommands(ScenarioDriver& driver);  // expect scene, expect field, ...
void addPrintCommands(ScenarioDriver& driver);        // print tree, print store, ...

}  // namespace wb
