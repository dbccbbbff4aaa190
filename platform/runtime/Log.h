#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace wb {

// The diagnostic log: plain lines without levels. Every line is kept so tests and scenarios
// can look for it; a sink (stderr in play) sees each line as it is written.
class Log {
 public:
  void line(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }
  // Lines written since the last clear(); clear() keeps history for print but moves the mark.
  std::vector<std::string> sinceMark() const;
  bool containsSinceMark(const std::string& fragment) const;
  void clear() { mark_ = lines_.size(); }
  void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> lines_;
  std::size_t mark_ = 0;
  std::function<void(const std::string&)> sink_;
};

}  // namespace wb
