// The state of a data file's sync with an address-book server, kept in its companion file
// NAME.SYN: the server's URL as the user gave it, the address book found there, the book's
// sync token, and for each record in step with a contact its UID, the contact's href and
// ETag, and a hash of the record's 300 bytes as they were when both sides last agreed.
//
// NAME.SYN is a text file of lines ended by 10:
//   RECORDIA-SYNC 1
//   url <the URL given>
//   book <the address book's URL>
//   token <the sync token; empty when the server offers none>
//   record <n> <uid> <href> <etag> <hash>      (one a record, by record number)
// The words of a line are separated by one tab; a tab, a line end or a % inside a word is
// written as %09, %0A, %0D or %25. The hash is 16 hexadecimal digits.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

struct SyncEntry {
  std::string uid;
  std::string href;
  std::string etag;
  std::uint64_t hash = 0;

  bool operator==(const SyncEntry&) const = default;
};

struct SyncState {
  std::string url;
  std::string book;
  std::string token;
  std::map<long, SyncEntry> records;  // by record number

  bool operator==(const SyncState&) const = default;
};

// The hash of a record's bytes that tells whether it changed since the last sync (FNV-1a,
// 64 bits).
std::uint64_t record_hash(std::string_view record);

// The text of NAME.SYN for a state.
std::string sync_state_text(const SyncState& state);
// Reads the text of NAME.SYN; nothing when it is not such a file (error names the line).
std::optional<SyncState> parse_sync_state(std::string_view text, std::string& error);

// The companion file's DOS name: NAME.SYN.
std::string sync_file_name(std::string_view data_file_name);

// Reads NAME.SYN of a data file. Returns an empty state (no URL) when there is none; nothing
// when it cannot be read or is damaged (error says why).
std::optional<SyncState> read_sync_state(FileSystem& fs, std::string_view data_file_name,
                                         std::string& error);
// Replaces NAME.SYN so that a crash leaves the old state or the new one. Raises BasicError.
void write_sync_state(FileSystem& fs, std::string_view data_file_name, const SyncState& state);

// A record's UID when it has not been synced yet: the same for the same data file name and
// record number every time (attempt > 0 gives others, for a UID the server already holds),
// as urn:uuid:... .
std::string derived_record_uid(std::string_view data_file_name, long record, int attempt = 0);

}  // namespace recordia
