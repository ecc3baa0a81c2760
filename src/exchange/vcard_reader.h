// Contacts (vCard 2.1, 3.0 and 4.0: folded lines, quoted-printable, CHARSET=, several cards a
// file) as records in the layout of the field-name sub-set MAIL-2:
//   field 1  the formatted name (FN), else the parts of N (prefix, given, additional,
//            family, suffix)
//   field 2  the organisation name (ORG)
//   field 3  the street of the address (ADR): the first one marked preferred, else the first
//            marked work, else the first
//   field 4  "locality, region" of that address
//   field 5  its postal code
//   field 6  the family name of N
// A field longer than 50 characters is cut at 50, and a character that code page 437 lacks
// becomes its nearest letter without accents (else "?"); both are reported as notices.
//
// The reader streams: it keeps only the content lines it takes something from, each up to
// kMaxPropertyBytes (a longer one is an error), and passes over the others (a photo, say)
// without keeping them, so its memory is bounded whatever the input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/byte_input.h"
#include "exchange/contact.h"
#include "exchange/import_error.h"

namespace recordia {

struct CardParts;

// Something changed on the way in: which card (counted from 1), the line (that of the
// property at fault when one is, else the line the card begins on), which field (0 for the
// whole card) and what.
struct VcardNotice {
  long card = 0;
  long line = 0;
  int field = 0;
  std::string what;
  // "card 2 (line 9), field 3: <what>"
  std::string message() const;
};

// True when the first line of a text (after a UTF-8 byte order mark) is BEGIN:VCARD.
bool looks_like_vcard(std::string_view text);

class VcardReader {
 public:
  static constexpr std::size_t kMaxPropertyBytes = 64 * 1024;

  explicit VcardReader(std::string_view text);
  // A streamed input (past its byte order mark).
  explicit VcardReader(std::unique_ptr<ByteInput> input);
  // The content of descriptor fd of fs (not owned) from offset 0, read by pread in windows of
  // bounded size.
  VcardReader(FileSystem& fs, int fd, std::size_t window = ByteInput::kWindow);
  ~VcardReader();

  enum class Next { record, end, error };
  // Appends the record (300 bytes) of the next card to out. Lines outside cards are passed
  // over. A card without END:VCARD is an error; nothing more can be read then.
  Next next(std::string& out);

  // Reads the next card as a contact in parts (UTF-8, as the card has them, KIND:org and the
  // X-RECORDIA-FIELDn texts included); line: where the card begins. The notices of unknown
  // character sets are kept as next() keeps them.
  Next next_contact(Contact& contact, long& line);

  // The notices of the cards read so far: the first kMaxNotices of them, and how many more
  // there were.
  static constexpr std::size_t kMaxNotices = 1000;
  const std::vector<VcardNotice>& notices() const { return notices_; }
  std::uint64_t notices_left_off() const { return notices_left_off_; }
  const ImportError& error() const { return error_; }
  // The errno of a failed read of the file (0: none); the reader then ends as if the file
  // ended there.
  int input_error() const { return input_->error(); }

 private:
  // The next line without its line end, its first kMaxPropertyBytes bytes kept (long_line set
  // when there were more; last is its last byte, 0 for an empty line); false at the end.
  bool next_line(std::string& line, bool& long_line, char& last);
  void add_notice(VcardNotice notice);
  // Reads the next card's parts.
  Next read_card(CardParts& parts);

  std::unique_ptr<ByteInput> input_;
  std::string line_text_;
  long line_ = 0;
  long cards_ = 0;
  long card_line_ = 0;  // where the card read last begins
  std::vector<VcardNotice> notices_;
  std::uint64_t notices_left_off_ = 0;
  ImportError error_;
};

}  // namespace recordia
