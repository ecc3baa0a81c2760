#include "exchange/home_country.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <unordered_map>

namespace recordia {

namespace {

// A country name as it is looked up: letters and digits only, without accents, in lower case.
std::string name_key(const icu::UnicodeString& name) {
  UErrorCode error = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(error);
  icu::UnicodeString decomposed = U_SUCCESS(error) ? nfd->normalize(name, error) : name;
  if (U_FAILURE(error)) decomposed = name;
  icu::UnicodeString kept;
  for (std::int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
    UChar32 cp = decomposed.char32At(i);
    if (u_isalnum(cp)) kept.append(static_cast<UChar32>(u_tolower(cp)));
  }
  std::string key;
  kept.toUTF8String(key);
  return key;
}

std::string name_key(std::string_view utf8) {
  return name_key(icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size()))));
}

// Every name of every country that ICU knows, built once when first needed.
const std::unordered_map<std::string, std::string>& country_names() {
  static const std::unordered_map<std::string, std::string> names = [] {
    std::unordered_map<std::string, std::string> map;
    const icu::Locale english = icu::Locale::getEnglish();
    for (const char* const* code = uloc_getISOCountries(); *code; ++code) {
      const std::string two(*code);
      icu::Locale country("", two.c_str());
      map.emplace(name_key(icu::UnicodeString::fromUTF8(two)), two);
      map.emplace(name_key(icu::UnicodeString::fromUTF8(country.getISO3Country())), two);
      icu::UnicodeString name;
      map.emplace(name_key(country.getDisplayCountry(english, name)), two);
      // Its name in its own main language.
      UErrorCode error = U_ZERO_ERROR;
      icu::Locale own(("und_" + two).c_str());
      own.addLikelySubtags(error);
      if (U_SUCCESS(error)) {
        name.remove();
        map.emplace(name_key(country.getDisplayCountry(own, name)), two);
      }
    }
    for (const auto& [alias, two] : {std::pair{"usa", "US"},
                                     {"unitedstatesofamerica", "US"},
                                     {"america", "US"},
                                     {"uk", "GB"},
                                     {"greatbritain", "GB"},
                                     {"britain", "GB"},
                                     {"england", "GB"},
                                     {"scotland", "GB"},
                                     {"wales", "GB"},
                                     {"northernireland", "GB"},
                                     {"holland", "NL"},
                                     {"thenetherlands", "NL"},
                                     {"czechrepublic", "CZ"},
                                     {"russia", "RU"},
                                     {"southkorea", "KR"},
                                     {"korea", "KR"}})
      map.emplace(alias, two);
    map.erase("");
    return map;
  }();
  return names;
}

// The territory of a locale name: "de_AT.UTF-8@euro" gives "AT"; empty without one.
std::string locale_territory(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string territory(locale.substr(underscore + 1));
  if (territory.size() != 2) return {};
  for (char& ch : territory) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') return {};
  }
  return territory;
}

}  // namespace

std::string country_code_of(std::string_view utf8_name) {
  const std::string key = name_key(utf8_name);
  if (key.empty()) return {};
  const auto& names = country_names();
  auto it = names.find(key);
  return it == names.end() ? std::string() : it->second;
}

std::string english_country_name(const std::string& code) {
  if (code.size() != 2) return {};
  icu::UnicodeString name;
  icu::Locale("", code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
  std::string utf8;
  name.toUTF8String(utf8);
  return utf8 == code ? std::string() : utf8;
}

std::string own_country_code(const char* recordia_country, const char* lc_all,
                             const char* lc_address, const char* lang) {
  if (recordia_country && *recordia_country) {
    std::string code = country_code_of(recordia_country);
    if (!code.empty()) return code;
  }
  for (const char* locale : {lc_all, lc_address, lang})
    if (locale && *locale) return locale_territory(locale);
  return {};
}

std::string own_country_code_from_environment() {
  return own_country_code(std::getenv("RECORDIA_COUNTRY"), std::getenv("LC_ALL"),
                          std::getenv("LC_ADDRESS"), std::getenv("LANG"));
}

bool is_foreign_country(std::string_view utf8_country, const std::string& own_code) {
  if (name_key(utf8_country).empty()) return false;
  return own_code.empty() || country_code_of(utf8_country) != own_code;
}

}  // namespace recordia
