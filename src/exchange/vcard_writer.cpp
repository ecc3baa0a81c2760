#include "exchange/vcard_writer.h"

#include "exchange/exchange_text.h"
#include "exchange/home_country.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr std::size_t kLineOctets = 75;
constexpr const char* kOwnFieldNames[kFieldCount] = {"X-RECORDIA-FIELD1", "X-RECORDIA-FIELD2",
                                                     "X-RECORDIA-FIELD3", "X-RECORDIA-FIELD4",
                                                     "X-RECORDIA-FIELD5", "X-RECORDIA-FIELD6"};

// The field of a role, or -1.
int field_of(const LayoutRoles& roles, FieldRole role) {
  for (int k = 0; k < kFieldCount; ++k)
    if (roles[static_cast<std::size_t>(k)] == role) return k;
  return -1;
}

bool is_capitals(std::string_view text) {
  bool letter = false;
  for (char ch : text) {
    if (ch >= 'a' && ch <= 'z') return false;
    letter = letter || (ch >= 'A' && ch <= 'Z');
  }
  return letter;
}

// Splits "75001 FRANCE" into the postal code and a country in capitals at its end; the
// country is empty when the text ends in none.
void split_country(const std::string& text, std::string& code, std::string& country) {
  code = text;
  country.clear();
  for (std::size_t blank = text.find(' '); blank != std::string::npos;
       blank = text.find(' ', blank + 1)) {
    std::string rest = trim_blanks(std::string_view(text).substr(blank + 1));
    if (rest.size() < 2 || !is_capitals(rest) || country_code_of(rest).empty()) continue;
    const std::string before = trim_blanks(std::string_view(text).substr(0, blank));
    // Two capitals after four digits are a Dutch postcode's letters ("1011 AD"), no country.
    if (rest.size() == 2 && before.size() == 4 &&
        before.find_first_not_of("0123456789") == std::string::npos)
      continue;
    if (rest.size() < 4 &&
        rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
      continue;
    code = before;
    country = rest;
    return;
  }
}

// True when text begins (or ends) with part, ASCII letters compared regardless of case.
bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_char(a[i]) != upper_char(b[i])) return false;
  return true;
}
bool begins_with(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && same_letters(text.substr(0, part.size()), part);
}

bool is_name_prefix(std::string_view word) {
  for (std::string_view prefix :
       {"DR",    "DR.", "MR",   "MR.", "MRS",  "MRS.", "MS",  "MS.", "MX.", "MISS", "PROF",
        "PROF.", "REV", "REV.", "SIR", "DAME", "HR.",  "FR.", "M.",  "MME", "MME."})
    if (same_letters(word, prefix)) return true;
  return false;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t k = from; k < to; ++k) out += (out.empty() ? "" : " ") + words[k];
  return out;
}

}  // namespace

NameParts name_parts(const std::string& name, const std::string& family, bool has_family_field) {
  NameParts parts;
  std::vector<std::string> words = words_of(name);
  std::size_t first = 0, last = words.size();  // the words of the given names
  if (!has_family_field) {
    // No field of its own: the last word of the name.
    if (last > 0) parts.family = words[--last];
  } else {
    parts.family = family;
    if (!family.empty() && begins_with(name, family + ",")) {
      // "Smith, John"
      words = words_of(trim_blanks(std::string_view(name).substr(family.size() + 1)));
      first = 0;
      last = words.size();
    } else if (!family.empty()) {
      // The family name where it stands among the words ("Dr. John Q. Appleseed Jr."): the
      // words after it are a suffix.
      const std::vector<std::string> family_words = words_of(family);
      for (std::size_t k = words.size(); k-- > 0 && !family_words.empty();) {
        if (k + family_words.size() > words.size()) continue;
        bool same = true;
        for (std::size_t j = 0; j < family_words.size() && same; ++j)
          same = same_letters(words[k + j], family_words[j]);
        if (!same) continue;
        parts.suffix = joined(words, k + family_words.size(), words.size());
        last = k;
        break;
      }
    }
  }
  while (first < last && last - first > 1 && is_name_prefix(words[first])) {
    parts.prefix += (parts.prefix.empty() ? "" : " ") + words[first];
    ++first;
  }
  if (first < last) parts.given = words[first];
  parts.additional = joined(words, first + 1, last);
  return parts;
}

std::string vcard_escaped(std::string_view utf8) {
  std::string out;
  append_vcard_escaped(out, utf8);
  return out;
}

void append_vcard_escaped(std::string& out, std::string_view utf8) {
  for (char ch : utf8) {
    if (ch == '\\' || ch == ',' || ch == ';') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch != '\r') {
      out += ch;
    }
  }
}

void append_folded_line(std::string& out, std::string_view line) {
  std::size_t room = kLineOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    // Back to the first byte of a UTF-8 character; bytes that are no UTF-8 (a run of
    // continuation bytes as long as the line) are cut where the line is full.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    if (cut == 0) cut = room;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kLineOctets - 1;
  }
  out.append(line);
  out += "\r\n";
}

bool append_vcard(std::string& out, std::string_view record, const LayoutRoles& roles,
                  std::string_view uid) {
  // The fields in UTF-8 without blanks (or NUL bytes, written as blanks) around them, in
  // storage kept from card to card.
  static thread_local RecordFields f;
  bool blank = true;
  for (int k = 0; k < kFieldCount; ++k) {
    const char* field = record.data() + static_cast<std::size_t>(k) * kFieldWidth;
    std::size_t begin = 0, end = kFieldWidth;
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
    while (begin < end && (field[begin] == ' ' || field[begin] == '\0')) ++begin;
    std::string& text = f[static_cast<std::size_t>(k)];
    text.clear();
    append_cp437_as_utf8(text, std::string_view(field + begin, end - begin));
    blank = blank && text.empty();
  }
  if (blank) return false;
  static thread_local std::string line;
  // Appends the content line of name and the escaped texts, joined by ';'.
  auto property = [&](const char* name, std::initializer_list<std::string_view> texts) {
    line.assign(name);
    line += ':';
    bool first = true;
    for (std::string_view text : texts) {
      if (!first) line += ';';
      first = false;
      append_vcard_escaped(line, text);
    }
    append_folded_line(out, line);
  };
  auto text = [&](FieldRole role) {
    int k = field_of(roles, role);
    return k < 0 ? std::string() : f[static_cast<std::size_t>(k)];
  };

  std::string name = text(FieldRole::person_name);
  std::string company = text(FieldRole::company);
  const std::string family = text(FieldRole::family_name);
  if (int k = field_of(roles, FieldRole::name_or_company); k >= 0) {
    // NAME/CO.: a person when a family name is there, else the company.
    if (!family.empty())
      name = f[static_cast<std::size_t>(k)];
    else if (company.empty())
      company = f[static_cast<std::size_t>(k)];
  }
  const bool organisation = name.empty() && !company.empty();

  out += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  if (!uid.empty()) {
    line.assign("UID:");
    line += uid;
    append_folded_line(out, line);
  }
  if (organisation) out += "KIND:org\r\n";
  property("FN", {organisation ? company : name});
  if (!name.empty() || !family.empty()) {
    const NameParts parts = name_parts(name, family, field_of(roles, FieldRole::family_name) >= 0);
    property("N", {parts.family, parts.given, parts.additional, parts.prefix, parts.suffix});
  }
  if (!company.empty()) property("ORG", {company});

  std::string locality = text(FieldRole::locality), region = text(FieldRole::region);
  if (field_of(roles, FieldRole::region) < 0) {
    std::size_t comma = locality.rfind(", ");
    if (comma != std::string::npos) {
      region = trim_blanks(std::string_view(locality).substr(comma + 2));
      locality = trim_blanks(std::string_view(locality).substr(0, comma));
    }
  }
  if (locality.empty()) locality = text(FieldRole::locality_with_code);
  std::string code, country = text(FieldRole::country);
  if (country.empty())
    split_country(text(FieldRole::postal_code), code, country);
  else
    code = text(FieldRole::postal_code);
  const std::string street = text(FieldRole::street);
  if (!street.empty() || !locality.empty() || !region.empty() || !code.empty() || !country.empty())
    property("ADR", {"", "", street, locality, region, code, country});
  for (int k = 0; k < kFieldCount; ++k) {
    const FieldRole role = roles[static_cast<std::size_t>(k)];
    if ((role == FieldRole::none || role == FieldRole::account) &&
        !f[static_cast<std::size_t>(k)].empty())
      property(kOwnFieldNames[k], {f[static_cast<std::size_t>(k)]});
  }
  out += "END:VCARD\r\n";
  return true;
}

}  // namespace recordia
