// The user's own country, and which country an address names: an address in the user's own
// country is labelled without it, one abroad keeps it.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// The ISO 3166 two-letter code of a country named by its code (DE, DEU), its English name,
// its name in its own main language (Deutschland, Österreich) or a common short form (USA,
// U.S.A., UK, Great Britain, Holland); case, accents, dots and blanks do not count. Empty
// when the name is not known.
std::string country_code_of(std::string_view utf8_name);

// The English name of a country code ("RU" gives "Russia"); empty when not known.
std::string english_country_name(const std::string& code);

// The user's own country code: from recordia_country (RECORDIA_COUNTRY, a code or a name)
// when it is set and known, else the territory of the first locale of lc_all, lc_address
// and lang that is set and not empty ("de_AT.UTF-8" gives AT); empty when none tells.
std::string own_country_code(const char* recordia_country, const char* lc_all,
                             const char* lc_address, const char* lang);

// own_country_code from the environment.
std::string own_country_code_from_environment();

// True when an address's country text is another country than own_code: it is not empty,
// and own_code is empty (the user's country is not known) or it is not known as own_code.
bool is_foreign_country(std::string_view utf8_country, const std::string& own_code);

}  // namespace recordia
