/*
 * Carries the key bindings between the store and the engine's input, one pass over the actions in
 * each direction. Loading resets first and then binds the stored numbers; saving compares each key
 * with its default and runs its writes inside one StoreTransaction.
 */
#include "foundation/KeyBindingSettings.h"

#include "foundation/StoredInt.h"
#include "platform/runtime/Engine.h"
#include "platform/store/StoreTransaction.h"

namespace wb {

std::string keyBindingKey(Action action) {
  return keys::kKeyBindingPrefix + actionName(action);
}

void loadKeyBindings(Engine& engine) {
  KeyBindings& bindings = engine.input().bindings();
  // Must come before the loop: an action whose number is 0 is skipped below, so without the reset
  // a second load would leave it on its earlier key.
  bindings.reset();
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    const std::string key = keyBindingKey(action);
    const std::int32_t code = storedInt(engine.store(), engine.log(), key);
    if (code == 0) continue;
    const auto k = static_cast<Key>(code);
    if (!bindings.bind(action, k).bound)
      engine.log().line("Store: \"" + key + "\" names " + keyName(k) +
                        ", which cannot be bound there; " + keyName(bindings.key(action)) +
                        " kept");
  }
}

void saveKeyBindings(Engine& engine) {
  const KeyBindings& bindings = engine.input().bindings();
  SettingsStore& store = engine.store();
  StoreTransaction change(store);
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    const Key k = bindings.key(action);
    // Going back to the default gives 0, which replaces an older number in the store.
    const std::int32_t code = k == KeyBindings::defaultKey(action) ? 0 : static_cast<int>(k);
    const std::string key = keyBindingKey(action);
    if (store.getInt(key) != code) store.setInt(key, code);
  }
}

}  // namespace wb
