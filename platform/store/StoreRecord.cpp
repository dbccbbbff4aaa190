/*
 * Turns a list of settings entries into line-based text and back. Encoding writes the header, then
 * one line per entry, escaping keys and strings so that a space or newline inside them is not
 * taken for a separator. Decoding takes the header first and stops there when it is foreign or too
 * new; otherwise each remaining line goes through parseLine and ends up as an entry or as a
 * message. The parsing helpers accept only spellings the encoder produces, so both halves have to
 * change together.
 */
#include "platform/store/StoreRecord.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace wb {

namespace {

constexpr std::string_view kHeader = "wavebreak-progress ";
constexpr char kHex[] = "0123456789ABCDEF";

// Shared by both directions: the writer escapes exactly these bytes, and the reader refuses them
// raw and refuses an escape for any other byte.
bool needsEscape(unsigned char c) {
  return c <= ' ' || c >= 0x7f || c == '%';
}

void appendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!needsEscape(c)) {
      out += ch;
      continue;
    }
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only the exact form encode() writes is accepted, so a line changed by hand or by damage is
// refused rather than read as some other value.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (needsEscape(c)) return std::nullopt;
      out += text[i];
      continue;
    }
    // Both digits must exist, so a text ending in "%4" is refused before text[i + 2] is read.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto byte = static_cast<unsigned char>(high * 16 + low);
    // "%41" would give 'A', which the writer leaves plain, so it is refused and each string keeps
    // a single spelling.
    if (!needsEscape(byte)) return std::nullopt;
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

std::optional<std::int32_t> parseInt(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  // A half-read text such as "12x" leaves rest short of the end, and 2147483648 sets an
  // out-of-range error.
  if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
  // from_chars takes "-0" and leading zeros, which encode() never writes.
  if (std::to_string(value) != text) return std::nullopt;
  return value;
}

// One value line, or why it cannot be read.
std::optional<StoreEntry> parseLine(std::string_view line, std::string& why) {
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  // Exactly two spaces are allowed. An empty string value still passes: its line ends right after
  // the second space.
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
    why = "not a kind, a key and a value";
    return std::nullopt;
  }
  const std::string_view kind = line.substr(0, first);
  if (kind != "i" && kind != "s") {
    why = "unknown kind \"" + std::string(kind) + "\"";
    return std::nullopt;
  }
  std::optional<std::string> key = unescape(line.substr(first + 1, second - first - 1));
  if (!key) {
    why = "the key is malformed";
    return std::nullopt;
  }
  const std::string_view value = line.substr(second + 1);
  StoreEntry entry{*key, StoreEntry::Kind::String, 0, {}};
  if (kind == "i") {
    std::optional<std::int32_t> number = parseInt(value);
    if (!number) {
      why = "\"" + *key + "\" is not a 32-bit whole number";
      return std::nullopt;
    }
    entry.kind = StoreEntry::Kind::Int;
    entry.intValue = *number;
    return entry;
  }
  std::optional<std::string> text = unescape(value);
  if (!text) {
    why = "the text of \"" + *key + "\" is malformed";
    return std::nullopt;
  }
  entry.stringValue = std::move(*text);
  return entry;
}

}  // namespace

std::string StoreRecord::encode(const std::vector<StoreEntry>& entries) {
  std::string out = std::string(kHeader) + std::to_string(kVersion) + "\n";
  for (const StoreEntry& e : entries) {
    out += e.kind == StoreEntry::Kind::Int ? "i " : "s ";
    appendEscaped(out, e.key);
    out += ' ';
    if (e.kind == StoreEntry::Kind::Int)
      out += std::to_string(e.intValue);
    else
      appendEscaped(out, e.stringValue);
    out += '\n';
  }
  return out;
}

StoreRecord::Decoded StoreRecord::decode(const std::string& text) {
  Decoded result;
  std::string_view rest = text;
  auto nextLine = [&rest] {
    // Without a newline, end is npos and substr takes all that is left, so an unterminated last
    // line is still read.
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
  };
  const std::string_view header = nextLine();
  std::optional<std::int32_t> version;
  if (header.starts_with(kHeader)) version = parseInt(header.substr(kHeader.size()));
  if (!version || *version < 1) {
    result.verdict = Decoded::Verdict::Foreign;
    return result;
  }
  result.version = *version;
  if (*version > kVersion) {
    result.verdict = Decoded::Verdict::Newer;
    return result;
  }
  // The kind is part of the identity: an int and a string may share a key. For a true duplicate
  // the first line wins and the later one is reported.
  std::set<std::pair<StoreEntry::Kind, std::string>> seen;
  for (int number = 2; !rest.empty(); ++number) {
    std::string why;
    std::optional<StoreEntry> entry = parseLine(nextLine(), why);
    if (entry && !seen.emplace(entry->kind, entry->key).second) {
      why = "\"" + entry->key + "\" is there twice";
      entry.reset();
    }
    if (entry)
      result.entries.push_back(std::move(*entry));
    else
      result.unreadable.push_back("line " + std::to_string(number) + ": " + why);
  }
  return result;
}

}  // namespace wb
