#ifdef __EMSCRIPTEN__

#include "platform/store/BrowserRecordStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace wb {
namespace {

// Each call returns 1 on success, 0 for a missing record (reads only) and -1 on failure, with
// the browser's reason left for wbStorageTakeProblem. Text crosses as UTF-8 in malloc'd memory.
// clang-format off
EM_JS(int, wbStorageAvailable, (), {
  try {
    if (typeof localStorage === "undefined" || !localStorage) {
      Module.wbStorageProblem = "this is not a web page with local storage";
      return -1;
    }
    localStorage.getItem("wavebreak");
    return 1;
  } catch (e) {
    Module.wbStorageProblem = String(e && e.message || e);
    return -1;
  }
});

EM_JS(int, wbStorageRead, (const char* name, char** text), {
  try {
    var value = localStorage.getItem(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    stringToUTF8(value, copy, size);
    HEAPU32[text >> 2] = copy;
    return 1;
  } catch (e) {
    Module.wbStorageProblem = String(e && e.message || e);
    return -1;
  }
});

EM_JS(int, wbStorageWrite, (const char* name, const char* text), {
  try {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
    return 1;
  } catch (e) {
    var full = e && (e.name === "QuotaExceededError" || e.code === 22);
    Module.wbStorageProblem = full ? "the browser storage is full" : String(e && e.message || e);
    return -1;
  }
});

EM_JS(int, wbStorageCopy, (const char* from, const char* to), {
  try {
    var value = localStorage.getItem(UTF8ToString(from));
    if (value === null) {
      Module.wbStorageProblem = "there is nothing to copy";
      return -1;
    }
    localStorage.setItem(UTF8ToString(to), value);
    return 1;
  } catch (e) {
    var full = e && (e.name === "QuotaExceededError" || e.code === 22);
    Module.wbStorageProblem = full ? "the browser storage is full" : String(e && e.message || e);
    return -1;
  }
});

EM_JS(char*, wbStorageTakeProblem, (), {
  var text = String(Module.wbStorageProblem || "unknown failure");
  Module.wbStorageProblem = "";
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
  bool available(std::string& problem) override { return succeeded(wbStorageAvailable(), problem); }

  bool read(const std::string& name, std::optional<std::string>& text,
            std::string& problem) override {
    char* value = nullptr;
    const int status = wbStorageRead(name.c_str(), &value);
    text.reset();
    if (status == 1) text = takeCString(value);
    return succeeded(status, problem);
  }

  bool write(const std::string& name, const std::string& text, std::string& problem) override {
    return succeeded(wbStorageWrite(name.c_str(), text.c_str()), problem);
  }

  bool copy(const std::string& from, const std::string& to, std::string& problem) override {
    return succeeded(wbStorageCopy(from.c_str(), to.c_str()), problem);
  }

 private:
  static bool succeeded(int status, std::string& problem) {
    if (status >= 0) return true;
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
