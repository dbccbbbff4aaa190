#pragma once

#include <string>

namespace wb {

// An advisory lock (flock) on `progress.lock` in a data directory, held for as long as this
// object lives, so that a second copy of the game started on the same directory knows the
// store is in use. The kernel drops the lock when the process ends, however it ends; the lock
// file itself stays behind and is harmless. Not inherited by programs the game starts.
class DataDirLock {
 public:
  enum class State {
    Held,            // this process owns the directory
    TakenByAnother,  // another process holds the lock
    Unavailable,     // no lock file could be made (read-only directory, ...): see problem()
  };

  static constexpr const char* kFileName = "progress.lock";

  explicit DataDirLock(const std::string& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  // Why the lock is Unavailable; empty otherwise.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace wb
