/*
 * Bridges the record storage interface to the page's JavaScript store. Each method goes through
 * wbStorageCall, which runs the named function of Module.wbSaves and turns its outcome into a
 * status; succeeded then maps that to a bool and fetches the message on failure. Strings returned
 * to C++ are allocated on the JavaScript side and freed by takeCString.
 */
#ifdef __EMSCRIPTEN__

#include "platform/store/BrowserRecordStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace wb {
namespace {

// Each call returns 1 on success, 0 for a missing record (reads only) and -1 on failure, with
// the browser's reason left for wbStorageTakeProblem. The records themselves are kept by
// BrowserRecordStorage.js; text crosses as UTF-8 in malloc'd memory.
// clang-format off
EM_JS(int, wbStorageCall, (const char* what, const char* name, const char* text, char** out), {
  try {
    var saves = Module["wbSaves"];
    if (!saves || typeof localStorage === "undefined" || !localStorage)
      throw new Error("this is not a web page with local storage");
    var result = saves[UTF8ToString(what)](UTF8ToString(name), UTF8ToString(text));
    // Without an out pointer the result is not looked at; only an exception makes the call fail.
    if (!out) return 1;
    if (result === null) return 0;
    // The UTF-8 length can exceed the JavaScript string's length, and the extra byte holds the
    // terminating zero.
    var size = lengthBytesUTF8(result) + 1;
    var copy = _malloc(size);
    stringToUTF8(result, copy, size);
    // HEAPU32 is indexed in 4-byte units, so the byte address is divided by four.
    HEAPU32[out >> 2] = copy;
    return 1;
  } catch (e) {
    var full = e && (e.name === "QuotaExceededError" || e.code === 22);
    Module["wbStorageProblem"] = full ? "the browser storage is full" : String(e && e.message || e);
    return -1;
  }
});

EM_JS(char*, wbStorageTakeProblem, (), {
  var text = String(Module["wbStorageProblem"] || "unknown failure");
  Module["wbStorageProblem"] = "";
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

std::string takeCString(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

class BrowserRecordStorage : public RecordStorage {
 public:
  bool available(std::string& problem) override {
    return succeeded(wbStorageCall("available", "", "", nullptr), problem);
  }

  bool read(const std::string& name, std::optional<std::string>& text,
            std::string& problem) override {
    char* value = nullptr;
    const int status = wbStorageCall("read", name.c_str(), "", &value);
    text.reset();
    // Status 0 leaves text empty yet returns true, so a missing record is not a failure.
    if (status == 1) text = takeCString(value);
    return succeeded(status, problem);
  }

  bool write(const std::string& name, const std::string& text, std::string& problem) override {
    return succeeded(wbStorageCall("write", name.c_str(), text.c_str(), nullptr), problem);
  }

  // The second name goes where a write's text would.
  bool copy(const std::string& from, const std::string& to, std::string& problem) override {
    return succeeded(wbStorageCall("copy", from.c_str(), to.c_str(), nullptr), problem);
  }

 private:
  static bool succeeded(int status, std::string& problem) {
    if (status >= 0) return true;
    // Taking the message also clears it, so it is fetched once per failure.
    problem = takeCString(wbStorageTakeProblem());
    return false;
  }
};

}  // namespace

std::unique_ptr<RecordStorage> makeBrowserRecordStorage() {
  return std::make_unique<BrowserRecordStorage>();
}

}  // namespace wb

#endif
