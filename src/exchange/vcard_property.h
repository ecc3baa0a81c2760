// One content line of a vCard (2.1, 3.0 or 4.0), unfolded: [group.]NAME[;param...]:value.
// Parameters are KEY=VALUE (values may be quoted and comma-separated) or, in vCard 2.1, a
// bare value (WORK, PREF, QUOTED-PRINTABLE). The value is decoded here: quoted-printable
// undone, the CHARSET= character set converted to UTF-8, and split into its components at
// each ';' that is not escaped, with the escapes \\ \, \; \n undone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recordia {

struct VcardProperty {
  std::string name;                // upper case, without its group
  std::vector<std::string> types;  // TYPE values and bare parameters, upper case
  int preference = 0;              // PREF=n (4.0); 1 for a bare PREF or TYPE=PREF; 0: none
  bool quoted_printable = false;
  std::string charset;    // CHARSET=, upper case; empty when not given
  std::string raw_value;  // the value as it stands in the line

  bool has_type(std::string_view type) const;
};

// Parses an unfolded content line. Returns false for a line without a ':' (no property).
bool parse_vcard_property(std::string_view line, VcardProperty& property);

// True when the start of a content line (before its ':') names the quoted-printable
// encoding, so that a line ending in '=' goes on in the next line.
bool vcard_line_is_quoted_printable(std::string_view line);

// The decoded value of a property, in UTF-8, as components (one for a value without ';').
// A line break inside a component becomes ", " (a record field is one line). charset_known
// is set to false when the CHARSET= character set is not known (the value is then read as
// UTF-8).
std::vector<std::string> vcard_components(const VcardProperty& property, bool& charset_known);

}  // namespace recordia
