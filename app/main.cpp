#include <cstdio>

#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("Wavebreak");
  return 0;
}
