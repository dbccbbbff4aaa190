/*
 * Opens or creates the lock file and asks for an exclusive lock without waiting, retrying only
 * when a signal interrupts the call; the open descriptor then holds the lock until the destructor
 * closes it.
 */
#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace wb {

DataDirLock::DataDirLock(const std::string& dataDir) {
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  // Read access is all flock needs, so a lock file left read-only still serves.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    problem_ = path + ": " + std::strerror(errno);
    return;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  // errno is read here and below before close, which may change it.
  state_ = errno == EWOULDBLOCK ? State::TakenByAnother : State::Unavailable;
  if (state_ == State::Unavailable) problem_ = path + ": " + std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace wb
