// Under the address sanitizer, runs the leak check when the tests are done rather than at
// exit: by then the EGL loader has already unloaded its GL driver, so the driver's
// process-lifetime allocations show up in an "unknown module" that no suppression can name.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

class LeakCheckWhileDriversAreLoaded : public ::testing::Environment {
 public:
  void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
  }
};

const auto* const kLeakCheck =
    ::testing::AddGlobalTestEnvironment(new LeakCheckWhileDriversAreLoaded);

}  // namespace
}  // namespace wb
