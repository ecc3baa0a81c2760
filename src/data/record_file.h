// The record file: a plain sequence of 300-byte records, no header. Record n (from 1) lies at
// byte offset (n - 1) x 300. Reads and writes go by pread and pwrite through the file system.
//
// Reads follow the walk that makes them. A run forward (the next record, or records_from)
// loads a block that starts at the record it needs; a run backward (the record before, or
// records_before) loads the block that ends there. A read that is part of no run (sorted
// order, an exact record, paging) is served from an image of the whole file kept chunk by
// chunk when the file is small (it loads the chunk it needs), else reads that record alone.
// Every write updates or drops the cached bytes it touches, so a read always sees every
// write made before it. The cached bytes outlive close() and are used again by the next
// open of the same file when nothing has changed it in between (same file, length and
// modification time); forget_cache() drops them (closing all files does, between commands).
//
// Every change is a step of the data file's history NAME.HIS (data/history.h): the step
// begins with the file's old length, and each record rewritten in place has its old bytes
// saved first. A single write is a step of its own, complete (synced and committed) when
// write() returns; within a batch (begin_batch) the writes make one step, complete at
// commit_changes() or close(); within a HistoryStep (data/history_step.h) they are part of
// that step, and close() only syncs them. A step cut short by a kill or a power cut is taken
// back when the data file is next opened (lock_data_file).
//
// A file opened read only is read as it was before a change whose journal is there (another
// program's change under way, or one cut short): data/journal_view.h.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/history.h"
#include "data/journal_view.h"
#include "data/read_ahead_block.h"
#include "data/record_journal.h"
#include "data/record_layout.h"
#include "platform/file_system.h"

namespace recordia {

// The 300-byte transfer area, seen as six 50-byte buffer fields.
struct RecordBuffer {
  std::string bytes = std::string(kRecordLength, ' ');
  std::string_view buffer_field(int k) const {
    return std::string_view(bytes).substr(static_cast<std::size_t>(k - 1) * kFieldWidth,
                                          kFieldWidth);
  }
};

class RecordFile {
 public:
  // A record file whose reads and writes go through fs.
  explicit RecordFile(FileSystem& fs) : fs_(fs) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Opens the record file of a data file name for reading and writing, creating an empty one
  // when none exists. Closes a file already open first. The cached bytes of the last close
  // are kept when this is the same file, unchanged since. Raises BasicError (75 when it is
  // not a regular file).
  void open(std::string_view dos_name);
  // Opens the record file for reading only; it must exist. Nothing can be written through it.
  // When the record file has a journal, every read gives the file as it was before that
  // change, nothing written and no lock taken. Raises BasicError (53 when it is missing, 75
  // when it is not a regular file), JournalNotReadable when the journal cannot be read. The
  // cached bytes are kept as by open, except where a journal is in effect.
  void open_read_only(std::string_view dos_name);
  // Completes a change under way (a failure to do so leaves its journal, so the change is
  // rolled back at the next open), then closes the file; the cached bytes stay for a
  // reopening of the same unchanged file.
  void close();

  // The writes from now on make one step, complete at commit_changes() or close() (part of
  // the HistoryStep under way, if any). bulk: many records in order, saved ahead in groups.
  // label says what made the step and flags are its flags (data/history_log.h), for the
  // history.
  // The step begins at once (so that a HistoryStep made inside the batch joins it). Raises
  // BasicError.
  void begin_batch(bool bulk = false, std::string label = "change", std::uint8_t flags = 0);
  // Completes the change under way: syncs the file, removes the journal. Ends a batch.
  // Raises BasicError (the journal then stays).
  void commit_changes();
  // Takes the change under way back at once, as the next open would: the saved records
  // written back, the file cut to its old length. Ends a batch. Raises BasicError.
  void take_back_changes();
  // Drops every cached byte (and gives back the memory of the file image).
  void forget_cache();
  bool is_open() const { return fd_ >= 0; }

  // The history of the record file of data file dos_name (the one this file uses once it
  // opens that file); nothing when the record file does not exist yet (a new data file has
  // no history until its record file is made). Raises BasicError.
  History* history_of(std::string_view dos_name);
  // Syncs what was written since the last sync. Raises BasicError.
  void sync_written();
  // What the next write that is a step of its own is, for the history ("save record 7").
  void label_next_write(std::string label) { write_label_ = std::move(label); }

  // Reads record n (n >= 1) into the buffer. Returns false (end of file) when less than a
  // full record was read; the missing bytes are NUL (all of them for a record past the end,
  // however far). Raises BasicError(63) for n below 1.
  bool read(long n);
  // Reads the record after the one last read or written; record 1 right after opening.
  bool read_next();
  // The number of the record last read or written.
  long record_just_read() const { return last_record_; }
  bool end_of_file() const { return end_of_file_; }

  // Writes the working record's six fields (each cut or filled to 50) as record n. Raises
  // BasicError(63) for n below 1 or past the largest offset a file can have, and the error of
  // a failed write; a record that was to extend the file and failed is cut off again, so the
  // file keeps its length before the write (a whole number of records).
  void write(long n, const RecordFields& fields);
  // Writes raw bytes as record n, filled with blanks or cut to 300.
  void write_bytes(long n, std::string_view bytes);

  // The number of complete records in the file (read only under a journal: of the file as
  // it was before the change).
  long complete_records();

  // Bulk appends (the import). The file's length in bytes (seen as complete_records does).
  // Raises BasicError.
  long long length();
  // Writes whole records (a multiple of 300 bytes) as records n, n + 1, ... in large writes.
  // Raises BasicError(63) for records past the largest offset, else BasicError for a failed
  // write, which may have written a part.
  void write_records(long n, std::string_view records);
  // Cuts the file back to a length in bytes (a failed append is taken back so). Raises
  // BasicError.
  void cut_to(long long length);
  // Makes what was written reach the disk. Raises BasicError.
  void sync();

  const RecordBuffer& buffer() const { return buffer_; }
  // Copies the six buffer fields into the working fields (full 50 characters each).
  void fill_working_record(RecordFields& fields) const;

  // The cached bytes of records n, n+1, ... (whole records only, read ahead as needed);
  // empty at the end of the file. Lets a scan examine many records in one pass. The view
  // stays valid until the next call on this file.
  std::string_view records_from(long n);
  // The cached bytes of whole records ending with record n (..., n - 1, n), read behind as
  // needed: the backward form of records_from. Empty when record n is not a whole record of
  // the file (or n is below 1). The view stays valid until the next call on this file.
  std::string_view records_before(long n);

  // A hint that record n is read soon: where its bytes are cached, they are brought towards
  // the processor now, so that a walk in no order waits less for memory. Changes nothing.
  void prefetch(long n) const;

  // Bytes read from the file so far (every pread counted, cached or not), and the reset;
  // benchmarks divide it by the bytes a command used to get its read amplification.
  std::uint64_t bytes_read() const { return bytes_read_; }
  void reset_bytes_read() { bytes_read_ = 0; }

 private:
  void open_with(std::string_view dos_name, unsigned flags);
  // Before records n to n + count - 1 are written: starts the change when none is under way
  // and saves the old bytes of those that lie in the file as it was.
  void journal_before_write(long n, long count);
  // What tells one state of the file from another across a close and an open.
  struct Identity {
    std::uint64_t device = 0, inode = 0, size = 0, modified = 0, changed = 0;
    bool operator==(const Identity&) const = default;
  };
  static Identity identity_of(const FileStatus& st);
  // The length the reads see of a file size bytes long: the journal's old length when a
  // journal is in effect (a read-only file), else size. Refreshes the journal view.
  off_t visible_length(std::uint64_t size);

  // Reads up to length bytes at offset into dest (fewer only at the end of the file, as the
  // journal view sees it), and counts them. Raises BasicError on a read error.
  std::size_t read_at(char* dest, std::size_t length, off_t offset);
  // Loads count records from record first into the run block; false when none is whole.
  bool load_block(long first, long count);
  void clear_block();
  // The file image: usable while the file is small; record n is served when its bytes are
  // loaded. load_image loads the chunks of [from, to) that are missing (clipped to the file).
  bool image_usable() const;
  bool image_holds(off_t from, off_t to) const;
  void load_image(off_t from, off_t to);
  // Keeps cached bytes coherent with bytes written at offset by a successful write, when the
  // file was old_length long before it.
  void update_caches(off_t offset, std::string_view bytes, off_t old_length);
  // Marks every cached byte as not loaded (the memory is kept).
  void drop_cached();

  FileSystem& fs_;
  int fd_ = -1;
  off_t length_ = 0;  // the file's length: this program alone writes it while it is open
  RecordBuffer buffer_;
  long last_record_ = 0;
  bool end_of_file_ = false;
  ReadAheadBlock block_;  // the run block: whole records starting at block_first_
  long block_first_ = 0;  // 0 when empty
  ReadAheadBlock image_;  // the file's bytes from offset 0 where image_chunks_ says so
  std::vector<unsigned char> image_chunks_;  // 1: that chunk of the image is loaded
  std::uint64_t bytes_read_ = 0;
  Identity kept_;  // the file as it was closed with cached bytes
  bool kept_valid_ = false;
  std::string path_;  // the host path of the open file
  bool writable_ = false;
  bool written_ = false;  // written since the last sync
  bool bulk_ = false;
  std::string batch_label_ = "change";
  std::string write_label_;
  std::uint8_t batch_flags_ = 0;
  std::unique_ptr<History> history_;
  // Starts a step of its own when none is under way: the batch's or this write's.
  void begin_step_if_none(long n);
  std::unique_ptr<JournalView> view_;  // a read-only file's view of another change's journal
  std::unique_ptr<JournalView> history_view_;  // and of another change's history step
  bool batch_ = false;
};

// Raises BasicError(75) when the record file of data file dos_name exists but is not a regular
// file (a named pipe, a device, a folder), so that it is never waited on, read as no records or
// written to; a missing record file (a new data file) passes. Reads the folder entries only.
void check_record_file_kind(FileSystem& fs, std::string_view dos_name);

// Stores a text into a 50-byte field: cut to 50 or filled with blanks.
std::string field_text(std::string_view text);

}  // namespace recordia
