#include "exchange/sync_state.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file_services.h"

namespace recordia {

namespace {

constexpr std::string_view kFirstLine = "RECORDIA-SYNC 1";

void append_word(std::string& out, std::string_view word) {
  for (char ch : word) {
    switch (ch) {
      case '\t':
        out += "%09";
        break;
      case '\n':
        out += "%0A";
        break;
      case '\r':
        out += "%0D";
        break;
      case '%':
        out += "%25";
        break;
      default:
        out += ch;
    }
  }
}

int hex_value(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Undoes append_word; false for a % not followed by two hexadecimal digits.
bool read_word(std::string_view text, std::string& word) {
  word.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      word += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return false;
    word += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t tab = line.find('\t');
    words.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return words;
    line.remove_prefix(tab + 1);
  }
}

std::string hex16(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL) {
  for (char ch : bytes) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

std::uint64_t record_hash(std::string_view record) { return fnv1a(record); }

std::string sync_state_text(const SyncState& state) {
  std::string out(kFirstLine);
  out += '\n';
  auto line = [&](const char* key, const std::string& value) {
    out += key;
    out += '\t';
    append_word(out, value);
    out += '\n';
  };
  line("url", state.url);
  line("book", state.book);
  line("token", state.token);
  for (const auto& [number, entry] : state.records) {
    out += "record\t" + std::to_string(number) + '\t';
    append_word(out, entry.uid);
    out += '\t';
    append_word(out, entry.href);
    out += '\t';
    append_word(out, entry.etag);
    out += '\t' + hex16(entry.hash) + '\n';
  }
  return out;
}

std::optional<SyncState> parse_sync_state(std::string_view text, std::string& error) {
  SyncState state;
  long line_number = 0;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      error = "line " + std::to_string(line_number + 1) + " has no line end";
      return std::nullopt;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    ++line_number;
    auto bad = [&]() -> std::optional<SyncState> {
      error = "line " + std::to_string(line_number) + " is not a line of a sync state";
      return std::nullopt;
    };
    if (first) {
      if (line != kFirstLine) return bad();
      first = false;
      continue;
    }
    const std::vector<std::string_view> words = split_tabs(line);
    std::string value;
    if (words.size() == 2 && (words[0] == "url" || words[0] == "book" || words[0] == "token")) {
      if (!read_word(words[1], value)) return bad();
      (words[0] == "url" ? state.url : words[0] == "book" ? state.book : state.token) = value;
      continue;
    }
    if (words.size() != 6 || words[0] != "record") return bad();
    long number = 0;
    for (char ch : words[1]) {
      if (ch < '0' || ch > '9' || number > 100000000000L) return bad();
      number = number * 10 + (ch - '0');
    }
    if (number < 1 || state.records.count(number) != 0) return bad();
    SyncEntry entry;
    if (!read_word(words[2], entry.uid) || !read_word(words[3], entry.href) ||
        !read_word(words[4], entry.etag) || words[5].size() != 16 || entry.href.empty())
      return bad();
    for (char ch : words[5]) {
      const int digit = hex_value(ch);
      if (digit < 0) return bad();
      entry.hash = entry.hash * 16 + static_cast<std::uint64_t>(digit);
    }
    state.records.emplace(number, std::move(entry));
  }
  if (first) {
    error = "the file is empty";
    return std::nullopt;
  }
  return state;
}

std::string sync_file_name(std::string_view data_file_name) {
  return std::string(data_file_name) + ".SYN";
}

std::optional<SyncState> read_sync_state(FileSystem& fs, std::string_view data_file_name,
                                         std::string& error) {
  int err = 0;
  const std::optional<std::string> text = read_file(fs, sync_file_name(data_file_name), &err);
  if (!text) {
    if (err == ENOENT) return SyncState{};
    error = "cannot read " + sync_file_name(data_file_name);
    return std::nullopt;
  }
  std::optional<SyncState> state = parse_sync_state(*text, error);
  if (!state) error = sync_file_name(data_file_name) + ", " + error;
  return state;
}

void write_sync_state(FileSystem& fs, std::string_view data_file_name, const SyncState& state) {
  write_file_atomically(fs, sync_file_name(data_file_name), sync_state_text(state));
}

std::string derived_record_uid(std::string_view data_file_name, long record, int attempt) {
  std::string key(data_file_name);
  // Only the name without its folder: the same data file seen from another folder.
  if (const std::size_t slash = key.find_last_of("\\/"); slash != std::string::npos)
    key.erase(0, slash + 1);
  key += '\n' + std::to_string(record) + '\n' + std::to_string(attempt);
  const std::uint64_t high = fnv1a(key), low = fnv1a(key, high ^ 0x9e3779b97f4a7c15ULL);
  std::string hex = hex16(high) + hex16(low);
  // A UUID of version 8 (made by this program's own rule), variant 10.
  hex[12] = '8';
  hex[16] = "89ab"[hex_value(hex[16]) & 3];
  return "urn:uuid:" + hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' +
         hex.substr(16, 4) + '-' + hex.substr(20);
}

}  // namespace recordia
