// A contact (UTF-8 parts) made into one record of a layout: every part through the one
// character rule (data/latin_letters.h), the country in capitals, placed by the layout's
// roles (data/contact_layout.h), each field cut at 50 characters. What changed on the way
// is tallied for the import's summary.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact.h"
#include "exchange/contact_layout.h"

namespace recordia {

struct ContactTally {
  long changed_characters = 0;           // transliterated or written without accents
  std::map<std::string, long> left_out;  // part name -> records that lost it
  long cut_fields = 0;                   // fields cut at 50 characters
  std::vector<std::string> cuts;         // "line 7, field 1: cut to 50 ..." for the first
  std::vector<std::string> unknown;      // "line 4: U+1F600 ..." for each "?" put
  long unknown_count = 0;

  // The summary lines: what was changed, cut and left out; nothing when nothing was.
  std::vector<std::string> summary() const;
};

// Appends the 300-byte record of a contact to out. line: where the contact begins in its
// file, for the report of a character that became "?". own_country: the user's country code
// (data/home_country.h).
void append_contact_record(const Contact& contact, const LayoutRoles& roles,
                           const std::string& own_country, long line, std::string& out,
                           ContactTally& tally);

// The same of a contact's views; the record is the one the Contact of those texts gives.
void append_contact_record(const ContactView& contact, const LayoutRoles& roles,
                           const std::string& own_country, long line, std::string& out,
                           ContactTally& tally);

// Appends the code page 437 form of a UTF-8 text by the character rule, line breaks inside it
// as ", " (a field is one line), tallying the changes; line: where the text is, for the
// report of a "?".
void append_latin_text(std::string_view utf8, long line, std::string& out, ContactTally& tally);

// Appends one UTF-8 text as a field of 50 bytes (code page 437 by the character rule, cut at
// 50, blank-filled), tallying changes as append_contact_record does.
// field: its number from 1, for the report of a cut.
void append_text_field(std::string_view utf8, long line, int field, std::string& out,
                       ContactTally& tally);

}  // namespace recordia
