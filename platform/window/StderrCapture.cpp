/*
 * Points the stderr descriptor at a temporary file and keeps a duplicate of the old one, which
 * finish() restores before it reads the file back.
 */
#include "platform/window/StderrCapture.h"

#include <unistd.h>

namespace wb {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = std::tmpfile();
  saved_ = file_ ? dup(STDERR_FILENO) : -1;
  if (saved_ >= 0 && dup2(fileno(file_), STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
}

StderrCapture::~StderrCapture() {
  finish();
  if (file_) std::fclose(file_);
}

std::string StderrCapture::finish() {
  if (saved_ < 0) return "";
  // Must precede the switch, or text still buffered would go to the restored stderr.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  std::rewind(file_);
  char buffer[512];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
    text.append(buffer, n);
  return text;
}

}  // namespace wb
