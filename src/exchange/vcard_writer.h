// Records as vCard 4.0 contacts (RFC 6350), for phones and mail programs: UTF-8, lines ended
// by 13 10 and folded at 75 octets, one card per record that is not blank:
//   BEGIN:VCARD, VERSION:4.0,
//   KIND:org     when the record has a company and no person's name,
//   FN           the name (else the company),
//   N            family;given;;; from the layout's name and family fields,
//   ORG          the company,
//   ADR          ;;street;locality;region;postal code;country (locality and region split at
//                the last ", " of a CITY,ST. field; a country in capitals after the postal
//                code as the import puts it there),
//   X-RECORDIA-FIELDn  a field that no property holds (an account number, a field of a
//                layout that is no address), so that the import gives the same record back,
//   END:VCARD.
// In texts, "\" "," and ";" are escaped with a backslash.
#pragma once

#include <string>
#include <string_view>

#include "exchange/contact_layout.h"

namespace recordia {

// A UTF-8 text as a vCard text value: \ , and ; escaped with a backslash, a line break as \n.
std::string vcard_escaped(std::string_view utf8);
// The same, appended to out.
void append_vcard_escaped(std::string& out, std::string_view utf8);

// Appends a content line ended by 13 10, folded so that no line is longer than 75 octets: a
// continuation line begins with a blank, and a UTF-8 character is never split.
void append_folded_line(std::string& out, std::string_view line);

// Appends the card of one 300-byte record (code page 437) in a layout; nothing for a blank
// record. Returns true when a card was written.
bool append_vcard(std::string& out, std::string_view record, const LayoutRoles& roles);

}  // namespace recordia
