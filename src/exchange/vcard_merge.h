// A contact changed here written back over the server's card without losing what this
// program does not map: the server's card keeps every line (EMAIL, TEL, NOTE, PHOTO, X-
// properties, further addresses, its UID and VERSION) but the ones a record is made of: the
// first FN, N and ORG, the address a record takes (the preferred one, else the first marked
// work, else the first: as the vCard reader chooses), KIND:org and the X-RECORDIA-FIELDn
// lines. Those are replaced in place by the record's own (an address keeps its parameters,
// such as TYPE=home), dropped where the record has none (an address left empty when the card
// has others, which the reader would take instead), or added before END:VCARD.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace recordia {

// The content lines of a card, unfolded (a line that begins with a blank or a tab continues
// the one before it), without their line ends; empty lines are left out.
std::vector<std::string> unfolded_lines(std::string_view card);

// The server's card with the mapped lines of own (a card of this program's vCard writer)
// in their place; lines end in 13 10 and are folded at 75 octets. A record leaves out the
// user's own country (own_country, a code), so an address of the record without a country
// keeps the server's country when that is the user's own. The lines named in kept (of FN,
// N, ORG, ADR) stay as the server has them: for a text the record holds cut short, say,
// where the record's card and the server's read as the same record.
std::string merged_card(std::string_view server_card, std::string_view own_card,
                        const std::string& own_country = {},
                        const std::set<std::string>& kept = {});

}  // namespace recordia
