// Records as rows of comma-separated values: the rows an export writes and how the rows of
// an imported file become records.
//
// Export: a first row of the six field captions in force (trimmed), then one row per record
// in record order, each field without its trailing blanks and in UTF-8; a deleted record is
// six empty fields, so row n + 1 is record n.
//
// Import: a first row whose six cells equal the captions of one of the nine field-name
// sub-sets, or the data file's own user field names (case and blanks ignored, at least one
// cell not empty), is a header and no record. Every other row is one record, its columns
// fields 1 to 6, missing columns blank, its texts stored by the one character rule
// (data/latin_letters.h) with the changes tallied. The separator is the header row's
// (data/csv_dialect.h). A row with a non-empty column past the sixth or a field longer than
// 50 characters (trailing blanks aside) is an error naming its line and column.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file_state.h"
#include "exchange/contact_record.h"
#include "exchange/csv_reader.h"
#include "exchange/import_error.h"

namespace recordia {

// Appends the caption row for six captions (code page 437).
void append_caption_row(std::string& out, const std::array<std::string, kFieldCount>& captions);

// Appends the row of one 300-byte record. Returns true when the record held NUL bytes, which
// are written as blanks.
bool append_record_row(std::string& out, std::string_view record);

// Six captions that make a first row a header, and the field-name sub-set they stand for.
struct HeaderCaptions {
  int subset;
  std::array<std::string, kFieldCount> captions;  // code page 437
};

// Reads the records of an imported CSV text one after the other.
class CsvRecordReader {
 public:
  // headers: the caption sets a first row may repeat to be a header (the nine sub-sets and
  // the data file's own user field names).
  CsvRecordReader(std::string_view text, const std::vector<HeaderCaptions>& headers);
  // The same for a streamed input (past its byte order mark, converted to UTF-8 if need be)
  // with the separator its header row gives; check_utf8: the input is checked to be UTF-8 as
  // it is read (CsvReader::check_utf8), and next() gives Next::not_utf8 once it is not.
  CsvRecordReader(std::unique_ptr<ByteInput> input, const std::vector<HeaderCaptions>& headers,
                  char separator, bool check_utf8 = false);
  // The same for the content of descriptor fd of fs (not owned) from offset 0, read by pread
  // in windows of bounded size.
  CsvRecordReader(FileSystem& fs, int fd, const std::vector<HeaderCaptions>& headers,
                  std::size_t window = ByteInput::kWindow);

  // The sub-set of the header that the first row repeats, or 0 when the first row is a
  // record. Known from construction on.
  int header_subset() const { return header_subset_; }

  enum class Next { record, end, error, not_utf8 };
  // Appends the next record (300 bytes) to out. On error, out may hold part of it and error()
  // tells what is wrong; nothing more can be read.
  Next next(std::string& out);
  const ImportError& error() const { return error_; }
  // What the character rule changed in the records read so far.
  const ContactTally& tally() const { return tally_; }
  // The errno of a failed read of the file (0: none); the reader then ends as if the file
  // ended there.
  int input_error() const { return input_->error(); }

 private:
  void read_first_row(const std::vector<HeaderCaptions>& headers);

  std::unique_ptr<ByteInput> input_;
  CsvReader reader_;
  std::vector<std::string_view> cells_;
  std::size_t count_ = 0;
  CsvReader::Next last_ = CsvReader::Next::end;  // what the row reader gave last
  bool pending_ = false;  // the row read last is the first one, a record still to give
  int header_subset_ = 0;
  ImportError error_;
  ContactTally tally_;
};

}  // namespace recordia
