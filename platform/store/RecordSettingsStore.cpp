/*
 * Serves settings from an in-memory cache and writes the whole cache to one storage record after
 * each change, or once per group of changes. Construction opens the record and decodes it into the
 * cache; a damaged record is first copied aside. Later reads of settings touch only the cache.
 * Once persistent_ is cleared, the run stays in memory for good, while failing_ marks a write
 * failure that later saves retry. known_ holds the record text last read or written here, so save
 * can tell when someone else has changed it.
 */
#include "platform/store/RecordSettingsStore.h"

#include <utility>

#include "platform/store/LocalTimestamp.h"
#include "platform/store/StoreRecord.h"

namespace wb {

namespace {

// Fills the cache directly, not through the store's setters, so loading triggers no save.
void put(MemorySettingsStore& cache, const std::vector<StoreEntry>& entries) {
  for (const StoreEntry& e : entries) {
    if (e.kind == StoreEntry::Kind::Int)
      cache.setInt(e.key, e.intValue);
    else
      cache.setString(e.key, e.stringValue);
  }
}

}  // namespace

RecordSettingsStore::RecordSettingsStore(std::unique_ptr<RecordStorage> storage,
                                         const std::string& nameSpace, StoreReports::LogFn log)
    : storage_(std::move(storage)), name_(nameSpace + "/progress"), reports_(std::move(log)) {
  open();
}

std::int32_t RecordSettingsStore::getInt(const std::string& key) const {
  return cache_.getInt(key);
}

void RecordSettingsStore::setInt(const std::string& key, std::int32_t value) {
  cache_.setInt(key, value);
  written();
}

std::string RecordSettingsStore::getString(const std::string& key) const {
  return cache_.getString(key);
}

void RecordSettingsStore::setString(const std::string& key, const std::string& value) {
  cache_.setString(key, value);
  written();
}

std::vector<StoreEntry> RecordSettingsStore::entries() const {
  return cache_.entries();
}

void RecordSettingsStore::beginWrites() {
  ++groupDepth_;
}

void RecordSettingsStore::endWrites() {
  // Only the outermost end saves: after two begins, the first end takes the depth from 2 to 1 and
  // returns. An end without a begin is ignored.
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  if (!groupWritten_) return;
  groupWritten_ = false;
  save();
}

void RecordSettingsStore::reportNoticesTo(NoticeFn notice) {
  reports_.reportNoticesTo(std::move(notice));
}

void RecordSettingsStore::open() {
  std::string problem;
  if (!storage_->available(problem)) {
    reports_.keepInMemory("the browser's storage cannot be used (" + problem + ")",
                          "the browser does not let this page store data");
    return;
  }
  std::optional<std::string> text;
  if (!storage_->read(name_, text, problem)) {
    reports_.keepInMemory("cannot read " + name_ + " (" + problem + "); it is left as it is",
                          "the saved progress cannot be read");
    return;
  }
  // known_ and persistent_ must be set before adopt, which may call save: that returns at once
  // unless persistent_ is true, and compares the record with known_. A missing record leaves
  // known_ without a value, which differs from an empty text.
  known_ = text;
  persistent_ = true;
  if (text && !text->empty()) adopt(*text);
}

void RecordSettingsStore::adopt(const std::string& text) {
  StoreRecord::Decoded record = StoreRecord::decode(text);
  using Verdict = StoreRecord::Decoded::Verdict;
  if (record.verdict == Verdict::Newer) {
    // Saving is switched off, or the next write would replace the newer record with one in this
    // version's format.
    persistent_ = false;
    reports_.keepInMemory(name_ + " has store version " + std::to_string(record.version) +
                              ", this game reads version " + std::to_string(StoreRecord::kVersion) +
                              "; it is left as it is",
                          "the save was made by a newer version of the game");
    return;
  }
  if (record.verdict == Verdict::Readable && record.unreadable.empty()) {
    put(cache_, record.entries);
    return;
  }
  // Damaged: the record is kept whole under another name before anything is dropped from it.
  std::string movedTo, problem;
  if (!setAside(movedTo, problem)) {
    // With no copy set aside, a save would destroy the only original.
    persistent_ = false;
    reports_.keepInMemory(
        name_ + " is damaged and could not be copied aside (" + problem + "); it is left as it is",
        "the save is damaged and cannot be set aside");
    return;
  }
  if (record.verdict == Verdict::Foreign) {
    reports_.say(name_ + " is not a saved progress record; copied it to " + movedTo +
                 " and started a fresh store");
    reports_.notify("The save was damaged: it was set aside and a new save was started.");
  } else {
    for (const std::string& line : record.unreadable) reports_.say(name_ + ": cannot read " + line);
    put(cache_, record.entries);
    reports_.say("copied " + name_ + " to " + movedTo + " and kept the values that could be read");
    reports_.notify("Part of the save was damaged: it was set aside and the rest was kept.");
  }
  // Rewritten at once, so the next start does not set the same damage aside again.
  save();
}

bool RecordSettingsStore::setAside(std::string& movedTo, std::string& problem) {
  const std::string base = name_ + ".broken-" + localTimestamp();
  std::string target = base;
  // Two breakages within one second must not overwrite the first one's copy.
  for (int n = 2;; ++n) {
    std::optional<std::string> existing;
    // A failed read ends the search, since it cannot show that the name is free.
    if (!storage_->read(target, existing, problem)) return false;
    if (!existing) break;
    target = base + "-" + std::to_string(n);
  }
  // The original stays in place; adopt overwrites it by saving only after this copy has succeeded.
  if (!storage_->copy(name_, target, problem)) return false;
  movedTo = target;
  return true;
}

void RecordSettingsStore::written() {
  if (groupDepth_ > 0)
    groupWritten_ = true;
  else
    save();
}

void RecordSettingsStore::save() {
  if (!persistent_) return;
  std::optional<std::string> current;
  std::string problem;
  // A record that appeared, vanished or changed since known_ was set counts as another writer's,
  // and saving stops for good so that this copy does not overwrite it.
  if (storage_->read(name_, current, problem) && current != known_) {
    persistent_ = false;
    reports_.keepInMemory("another copy of the game (another tab or window) has saved to " + name_ +
                              " since this one read it; this copy saves nothing more",
                          "another copy of the game is saving to the same place");
    return;
  }
  const std::string text = StoreRecord::encode(cache_.entries());
  // A failed read above fills problem, so no write is made over a record that could not be
  // checked.
  if (problem.empty() && storage_->write(name_, text, problem)) {
    known_ = text;
    if (!failing_) return;
    failing_ = false;
    reports_.say("saving works again; every value is stored in " + name_);
    reports_.notify("Progress is being saved again.");
    return;
  }
  // Only the first of several failures in a row is reported; failing_ stays set until a write
  // succeeds, which announces the recovery once.
  if (failing_) return;
  failing_ = true;
  reports_.say("could not save to " + name_ + " (" + problem +
               "); the values are kept for this run and saved with the next write that succeeds");
  reports_.notify("Progress could not be saved (" + problem +
                  "); the game keeps it and tries again.");
}

}  // namespace wb
