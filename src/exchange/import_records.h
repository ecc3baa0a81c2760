// The records of a file to import, whatever it is: a CSV file whose first row repeats the
// captions of a field-name sub-set (its columns are fields 1 to 6), an address book's CSV
// file whose header row names its columns (data/contact_header.h), a CSV file mapped by hand
// (--map), a CSV file without a header (columns as fields), or vCard contacts. Its character
// set is found from its bytes (UTF-8, else Windows-1252) unless given; every text is stored
// by the one character rule. Contacts are placed by the target layout's captions.
//
// A file is streamed (data/byte_input.h): read by pread in windows of bounded size, never
// whole in memory, and a Windows-1252 file is converted window by window. A CSV file is read
// once: its cells are checked to be UTF-8 as they are read, and only a file that turns out
// not to be is read again, as Windows-1252, from its first record (Next::restart).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact_layout.h"
#include "exchange/contact_record.h"
#include "exchange/csv_contacts.h"
#include "exchange/csv_dialect.h"
#include "exchange/csv_records.h"
#include "exchange/vcard_reader.h"

namespace recordia {

// What the records go into.
struct ImportTarget {
  bool is_new = false;  // a new data file, which takes the layout the file implies
  // The layout contacts are placed in: the data file's captions in force, or for a new data
  // file those of MAIL-2.
  std::array<std::string, kFieldCount> captions;
  // The caption sets a first row may repeat to be a header (csv_records.h).
  std::vector<HeaderCaptions> headers;
  std::string own_country;               // ISO code, empty when not known
  std::optional<TextEncoding> encoding;  // given by --encoding
  std::vector<HandMapping> mapping;      // --map
};

class ImportRecords {
 public:
  // Reads the file's bytes (which stay owned by the caller).
  ImportRecords(std::string_view bytes, const ImportTarget& target);
  // Reads the file of descriptor fd of fs (not owned), streamed.
  ImportRecords(FileSystem& fs, int fd, const ImportTarget& target);
  ImportRecords(const ImportRecords&) = delete;
  ImportRecords& operator=(const ImportRecords&) = delete;

  // The field-name sub-set a new data file takes: that of a header of captions, MAIL-2 for
  // contacts, 0 (the default's) for a CSV file without a header.
  int preset() const { return preset_; }
  // True when the file is vCard contacts.
  bool is_vcard() const { return vcard_ != nullptr; }
  // True when the first row of a CSV file was a header, so no record.
  // (Always true of vCard contacts: no card is a header.)
  bool had_header() const { return had_header_ || vcard_ != nullptr; }

  enum class Next {
    record,   // a record was appended to out
    end,      // no records are left
    error,    // error() says what is wrong; nothing more can be read
    restart,  // the file is not UTF-8: every record given so far is void, and the reading
              // starts again from the first record as Windows-1252 (preset() and
              // had_header() may have changed)
  };
  // Appends the next record (300 bytes) to out.
  Next next(std::string& out);
  // Of a file read through a descriptor, after Next::end: its size is no longer what it was
  // when the reading began (another program changed it meanwhile).
  bool file_changed() const;
  // What is wrong ("line 3, column 2: ..."), after Next::error.
  std::string error() const;
  // What the import should say when it is done: the character set assumed, the columns not
  // imported, the notices of the cards, what the character rule changed and what the layout
  // left out.
  std::vector<std::string> summary() const;
  // The errno of a failed read of the file (0: none); the reading then ended early.
  int input_error() const;

 private:
  using OpenInput = std::function<std::unique_ptr<ByteInput>()>;
  // Chooses the reader by what the start of the text (its first window) holds; open gives a
  // new input of the whole text.
  void set_up(const ImportTarget& target, std::string_view start, const OpenInput& open);
  Next fail(const std::string& what);
  // Of a file read through a descriptor: sets the reading up from the start, in the encoding
  // given (nothing: UTF-8, checked as the cells are read, or a vCard file as it stands);
  // found: the encoding was found by an earlier reading, which the summary says.
  void start(std::optional<TextEncoding> encoding, bool found);
  // A fault (fault: what the reading gave) while the cells are checked to be UTF-8: by the
  // whole file, the fault stands (UTF-8 text), or the file is not UTF-8, which is the error
  // when UTF-8 was given and otherwise makes the reading start again as Windows-1252.
  Next settle(Next fault);

  // A file read through a descriptor: where, what it was asked to read and its size then.
  FileSystem* fs_ = nullptr;
  int fd_ = -1;
  std::optional<ImportTarget> target_;
  std::uint64_t start_size_ = 0;
  bool checking_utf8_ = false;
  bool not_utf8_at_start_ = false;  // the first row read was not UTF-8

  std::string converted_;  // the file in UTF-8 when it was not
  std::string_view text_;
  std::optional<std::string> note_;  // what the character set detection says
  std::string error_;
  int preset_ = 0;
  bool had_header_ = false;
  LayoutRoles roles_{};         // where contacts go
  LayoutRoles target_roles_{};  // the target's own, for a card of this program's fields
  std::string own_country_;
  std::unique_ptr<CsvRecordReader> positional_;
  std::unique_ptr<ByteInput> rows_input_;
  std::unique_ptr<CsvReader> rows_;
  std::unique_ptr<CsvContacts> contacts_;
  std::unique_ptr<VcardReader> vcard_;
  std::vector<std::string_view> cells_;
  std::size_t count_ = 0;
  std::vector<std::uint64_t> lost_;  // of each cell: the characters past those it holds
  bool first_row_pending_ = false;   // the first row is a record still to give
  ContactTally tally_;
  Contact contact_;
  ContactView view_;
};

}  // namespace recordia
