#pragma once

#include <memory>

#include "platform/store/RecordStorage.h"

namespace wb {

// The page's storage as record storage (BrowserRecordStorage.js): each write goes to local
// storage, whose setItem is synchronous and replaces one item whole, and is mirrored into
// IndexedDB, which survives a killed browser. Built only for the browser; elsewhere (Node) the
// storage reports itself unavailable.
std::unique_ptr<RecordStorage> makeBrowserRecordStorage();

}  // namespace wb
