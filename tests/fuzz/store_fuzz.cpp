// Any bytes as the saved-progress file: opening it must read it, or move it aside and go on
// with a fresh store, never crash; the store must then take a write and read it back. Its files
// live in a scratch directory under $TMPDIR, which tools/fuzz removes after the run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/SqliteSettingsStore.h"

namespace {

const std::filesystem::path& scratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "wb-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = scratchDir();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "progress.db", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    wb::SqliteSettingsStore store(dir.string(), [](const std::string&) {});
    for (const wb::StoreEntry& entry : store.entries()) (void)entry;
    store.setInt("Level", store.getInt("Level") + (store.getInt("Level") < 1000));
    store.setString("GameOver", store.getString("GameOver") + "x");
    if (store.getString("GameOver").empty()) std::abort();
  }
  return 0;
}
