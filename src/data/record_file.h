// The record file: a plain sequence of 300-byte records, no header. Record n (from 1) lies at
// byte offset (n - 1) x 300. Reads and writes go by pread and pwrite; reads are served from a
// read-ahead block that every write updates, so a written record is what the next read sees.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "data/read_ahead_block.h"
#include "data/record_layout.h"
#include "platform/file_system.h"

namespace recordia {

// The 300-byte transfer area, seen as six 50-byte buffer fields.
struct RecordBuffer {
  std::string bytes = std::string(kRecordLength, ' ');
  std::string_view buffer_field(int k) const {
    return std::string_view(bytes).substr(static_cast<std::size_t>((k - 1) * kFieldWidth),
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
  // when none exists. Closes a file already open first. Raises BasicError.
  void open(std::string_view dos_name);
  // Opens the record file for reading only; it must exist. Nothing can be written through it.
  // Raises BasicError (53 when it is missing).
  void open_read_only(std::string_view dos_name);
  void close();
  bool is_open() const { return fd_ >= 0; }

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

  // The number of complete records in the file.
  long complete_records();

  // Bulk appends (the import). The file's length in bytes. Raises BasicError.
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

 private:
  bool load_block(long first);
  void open_with(std::string_view dos_name, unsigned flags);

  FileSystem& fs_;
  int fd_ = -1;
  off_t length_ = 0;        // the file's length: this program alone writes it while it is open
  RecordBuffer buffer_;
  long last_record_ = 0;
  bool end_of_file_ = false;
  ReadAheadBlock block_;    // read-ahead: whole records starting at block_first_
  long block_first_ = 0;    // 0 when empty
};

// Stores a text into a 50-byte field: cut to 50 or filled with blanks.
std::string field_text(std::string_view text);

}  // namespace recordia
