#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace wb {

namespace {

std::string envValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeDir() {
  std::string home = envValue("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  // No home at all (a stripped-down service account): keep the data beside the working directory.
  return ".";
}

}  // namespace

std::string defaultDataDir() {
  // The XDG rules say a relative value is invalid and must be ignored.
  std::string xdg = envValue("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/wavebreak";
  return homeDir() + "/.local/share/wavebreak";
}

}  // namespace wb
