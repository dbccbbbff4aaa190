#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace wb {

// The game binary's output (stdout and stderr) and exit code for one command line.
struct GameRun {
  std::string output;
  int exitCode = -1;
};

inline GameRun runGame(const std::string& arguments) {
  GameRun run;
  std::string command = std::string(WB_GAME_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace wb
