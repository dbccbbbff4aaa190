#pragma once

#include <memory>

#include "platform/store/RecordStorage.h"

namespace wb {

// The page's local storage (window.localStorage) as record storage: setItem is synchronous and
// replaces one item whole, and the browser keeps the items across reloads and restarts.
// Built only for the browser; elsewhere (Node) the storage reports itself unavailable.
std::unique_ptr<RecordStorage> makeBrowserRecordStorage();

}  // namespace wb
