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
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/contact.h"
#include "data/import_error.h"

namespace recordia {

struct CardParts;

// Something changed on the way in: which card (counted from 1, and the line it begins on),
// which field (0 for the whole card) and what.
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
  explicit VcardReader(std::string_view text);

  enum class Next { record, end, error };
  // Appends the record (300 bytes) of the next card to out. Lines outside cards are passed
  // over. A card without END:VCARD is an error; nothing more can be read then.
  Next next(std::string& out);

  // Reads the next card as a contact in parts (UTF-8, as the card has them, KIND:org and the
  // X-RECORDIA-FIELDn texts included); line: where the card begins. The notices of unknown
  // character sets are kept as next() keeps them.
  Next next_contact(Contact& contact, long& line);

  // The notices of the cards read so far.
  const std::vector<VcardNotice>& notices() const { return notices_; }
  const ImportError& error() const { return error_; }

 private:
  // The next line without its line end; false at the end of the text.
  bool next_line(std::string_view& line);
  // Reads the next card's parts.
  Next read_card(CardParts& parts);

  std::string_view text_;
  std::size_t pos_ = 0;
  long line_ = 0;
  long cards_ = 0;
  long card_line_ = 0;  // where the card read last begins
  std::vector<VcardNotice> notices_;
  ImportError error_;
};

}  // namespace recordia
