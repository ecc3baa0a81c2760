// The rollback journal of a record file, NAME.JNL: before the record file changes (an
// append, an import, a rewrite in place), the journal holds its old length, and the old bytes
// of every record about to be rewritten, on disk; the change is complete when the record file
// is synced and the journal removed. A journal found when a data file is opened belongs to a
// change that a kill or a power cut interrupted: rolling it back puts the record file as it
// was before that change, so a change is all or nothing and no record is ever torn.
//
// Layout (numbers little-endian):
//   header, 32 bytes: "RCPRJNL1", the old length (8 bytes), 8 bytes 0, the FNV-1a hash of
//                     the first 24 bytes (8 bytes)
//   then entries, 316 bytes each: the record number (8 bytes), the record's old 300 bytes,
//                     the FNV-1a hash of the first 308 bytes (8 bytes)
// Each entry is synced before its record is written, so an entry that is torn or has a wrong
// hash belongs to a write that never happened and is passed over; a header that is torn or
// has a wrong hash means the record file was not changed yet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

// The host path of the journal of the record file at a host path: the path and ".JNL".
std::string journal_path(std::string_view record_path);

class RecordJournal {
 public:
  RecordJournal(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  RecordJournal(const RecordJournal&) = delete;
  RecordJournal& operator=(const RecordJournal&) = delete;
  ~RecordJournal();

  // True while a change is under way (the journal exists).
  bool active() const { return fd_ >= 0; }
  // Starts a change of a record file of old_length bytes: the journal is made, synced, and
  // its folder synced. Raises BasicError.
  void begin(std::uint64_t old_length);
  // The old length of the change under way.
  std::uint64_t old_length() const { return old_length_; }
  // Notes the old bytes of record n (300 bytes, NUL past the end of the file) before it is
  // rewritten, and syncs them. Raises BasicError.
  void save_record(long n, std::string_view old_bytes);
  // Ends the change (the caller has synced the record file): removes the journal and syncs
  // its folder. Raises BasicError.
  void finish();
  // Lets go of the journal without ending the change: it stays on disk.
  void leave();

 private:
  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
  std::uint64_t old_length_ = 0;
  std::uint64_t end_ = 0;  // where the next entry goes
};

// The parts of a journal, as a reader finds them: the header at offset 0, then entry k
// (from 0) at kJournalHeaderBytes + k x kJournalEntryBytes.
inline constexpr std::size_t kJournalHeaderBytes = 32;
inline constexpr std::size_t kJournalEntryBytes = 316;

// The old length a journal's header gives, or nothing when the bytes are not a whole header
// with a right hash: the record file was not changed yet.
std::optional<std::uint64_t> journal_old_length(std::string_view header);

// A journal entry: the number of a record and its old 300 bytes (a view into the entry).
struct JournalEntry {
  std::uint64_t record = 0;
  std::string_view old_bytes;
};
// The entry the bytes hold, or nothing when they are not a whole entry with a right hash: its
// record was never written, and no entry after it counts.
std::optional<JournalEntry> journal_entry(std::string_view entry);

// True when record n lies, whole or in part, within a record file of old_length bytes: only
// such an entry is written back (a larger number, even one whose offset would overflow, is
// passed over).
bool journal_entry_in_old_file(std::uint64_t n, std::uint64_t old_length);

// What rolling back found.
enum class RollBack { none, discarded, rolled_back };

// Rolls back the change a journal at journal_path records on the record file at
// record_path: writes the saved records back, cuts the file to its old length, syncs it,
// then removes the journal and syncs the folder. A journal whose header is not whole is
// removed (nothing had changed). Needs the data file's lock. Raises BasicError; the journal
// then stays for the next attempt.
RollBack roll_back_journal(FileSystem& fs, const std::string& record_path,
                           const std::string& journal_path);

}  // namespace recordia
