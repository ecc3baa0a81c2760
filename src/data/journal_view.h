// The record file as it was before a change, for a reader that takes no lock (an export): a
// change under way in another program, or one a kill or a power cut left, is the unfinished
// step of the history NAME.HIS (data/history.h), or for an older version a journal NAME.JNL
// (data/record_journal.h); the view reads it without rolling it back and gives the
// record file as the roll-back would leave it: no longer than the journal's old length, each
// record the journal holds as its old bytes. Nothing is written.
//
// The journal is read again at every refresh, after the record file's bytes were read: an
// entry is synced before its record is rewritten, so bytes read before a refresh are either
// old bytes or have their entry in the journal by then, and a change in progress is seen as
// not begun. The journal is held open, so its entries stay readable when the change ends and
// the journal is removed. A change begun after the first one a view found is not seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace recordia {

class JournalView {
 public:
  // Where the old bytes come from: a journal NAME.JNL (an older version's), or the step of
  // the history NAME.HIS under way (data/history.h) when the view first finds one.
  enum class Source { journal, history };
  // A view of the journal or history at path (nothing is read yet).
  JournalView(FileSystem& fs, std::string path, Source source = Source::journal)
      : fs_(fs), path_(std::move(path)), source_(source) {}
  JournalView(const JournalView&) = delete;
  JournalView& operator=(const JournalView&) = delete;
  ~JournalView();

  // Looks for the journal while none has been found, then reads what it holds that was not
  // read yet: the header, until it is whole, and the whole entries after those read. A
  // missing journal, or one whose header is not whole, is no change (yet). Raises
  // JournalNotReadable when the journal is there but cannot be read (no regular file, no
  // permission, a read error).
  void refresh();
  // True once a whole header was read: the view gives the record file as it was.
  bool in_effect() const { return old_length_.has_value(); }
  // The record file's length before the change; only while in_effect().
  std::uint64_t old_length() const { return old_length_.value_or(0); }
  // Turns bytes read from the record file at offset (got of the wanted bytes) into the bytes
  // the roll-back leaves there and returns how many there are: cut at the old length, filled
  // with NUL up to it where the file is shorter, each saved record's old bytes put in; the
  // bytes read past the count returned are made NUL. The bytes are left as read while not
  // in_effect().
  std::size_t apply(char* dest, std::size_t wanted, std::size_t got, std::uint64_t offset) const;

 private:
  // Reads up to length bytes of the journal at offset (fewer at its end). Raises
  // JournalNotReadable.
  std::string read_journal(std::uint64_t offset, std::size_t length);
  [[noreturn]] void unreadable(int err) const;
  // refresh() for a history: reads the frames not read yet.
  void refresh_history();

  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
  std::optional<std::uint64_t> old_length_;
  std::uint64_t next_entry_ = 0;                      // the offset of the first entry not read
  std::map<std::uint64_t, std::string> old_records_;  // record number: its old 300 bytes
  Source source_;
  // A history: the step under way that the frames read so far show, not yet in effect.
  std::uint64_t step_ = 0;
  std::uint64_t step_old_length_ = 0;
  bool step_found_ = false;
  std::map<std::uint64_t, std::string> step_records_;
};

}  // namespace recordia
