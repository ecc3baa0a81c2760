#include "exchange/contact_record.h"

#include "exchange/byte_scan.h"
#include "exchange/exchange_text.h"
#include "exchange/home_country.h"
#include "exchange/latin_letters.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr std::size_t kUnknownReported = 20;  // "?" characters named one by one

}  // namespace

void append_latin_text(std::string_view utf8, long line, std::string& out, ContactTally& tally) {
  // Most texts are printable ASCII without a double quote, and stay as they are.
  std::size_t plain = 0;
  while (plain + 8 <= utf8.size()) {
    const std::uint64_t word = byte_scan::load(utf8.data() + plain);
    if ((byte_scan::not_printable_mask(word) | byte_scan::byte_mask(word, '"')) != 0) break;
    plain += 8;
  }
  while (plain < utf8.size()) {
    const auto ch = static_cast<unsigned char>(utf8[plain]);
    if (ch < 0x20 || ch >= 0x7F || ch == '"') break;
    ++plain;
  }
  if (plain == utf8.size()) {
    out.append(utf8);
    return;
  }
  std::string one_line;
  if (utf8.find('\n', plain) != std::string_view::npos ||
      utf8.find('\r', plain) != std::string_view::npos) {
    std::size_t start = 0;
    while (start <= utf8.size()) {
      std::size_t end = utf8.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = utf8.size();
      std::string_view piece = utf8.substr(start, end - start);
      if (piece.find_first_not_of(' ') != std::string_view::npos) {
        if (!one_line.empty()) one_line += ", ";
        one_line += piece;
      }
      start = end + 1;
    }
    utf8 = one_line;
  }
  LatinChanges changes = append_latin_cp437(utf8, out);
  tally.changed_characters += changes.changed;
  if (changes.unknown > 0) {
    tally.unknown_count += changes.unknown;
    if (tally.unknown.size() < kUnknownReported)
      tally.unknown.push_back("line " + std::to_string(line) + ": " +
                              describe_character(changes.first_unknown) +
                              " has no Latin form; stored as \"?\"");
  }
}

namespace {

// Sets out to the code page 437 form of one part, without blanks around it.
void latin_part(std::string_view utf8, long line, ContactTally& tally, std::string& out) {
  out.clear();
  if (utf8.empty()) return;
  append_latin_text(utf8, line, out, tally);
  std::size_t last = out.find_last_not_of(' ');
  out.erase(last == std::string::npos ? 0 : last + 1);
  std::size_t first = out.find_first_not_of(' ');
  if (first != std::string::npos && first > 0) out.erase(0, first);
}

// Whether a country is foreign, remembered for the last country asked about: the rows of an
// address book mostly repeat a few.
bool foreign_country(std::string_view country, const std::string& own) {
  static thread_local std::string last_country, last_own;
  static thread_local bool last_foreign = false, known = false;
  if (!known || country != last_country || own != last_own) {
    last_foreign = is_foreign_country(country, own);
    last_country = country;
    last_own = own;
    known = true;
  }
  return last_foreign;
}

// The texts of a Contact in the order of contact_texts(), outside its two arrays.
constexpr std::array<std::string Contact::*, 17> kTextMembers{
    &Contact::full_name, &Contact::prefix,   &Contact::given,        &Contact::additional,
    &Contact::family,    &Contact::suffix,   &Contact::organisation, &Contact::street,
    &Contact::street_2,  &Contact::street_3, &Contact::extended,     &Contact::po_box,
    &Contact::locality,  &Contact::region,   &Contact::postal_code,  &Contact::country,
    &Contact::account};
constexpr std::size_t kCountryText = 15;
constexpr std::size_t kAccountText = 16;
constexpr std::size_t kByFieldTexts = kTextMembers.size();
constexpr std::size_t kOwnFieldTexts = kByFieldTexts + kFieldCount;

// Appends text as a field, cut at 50; lost: the characters the text lost before it got here,
// counted in the length a cut reports.
void append_field(std::string_view text, std::uint64_t lost, long line, int field, std::string& out,
                  ContactTally& tally) {
  if (text.size() > static_cast<std::size_t>(kFieldWidth)) {
    if (tally.cuts.size() < kUnknownReported)
      tally.cuts.push_back("line " + std::to_string(line) + ", field " + std::to_string(field) +
                           ": cut to 50 characters (it had " + std::to_string(text.size() + lost) +
                           ")");
    text = text.substr(0, kFieldWidth);
    ++tally.cut_fields;
  }
  out += text;
  out.append(static_cast<std::size_t>(kFieldWidth) - text.size(), ' ');
}

}  // namespace

std::vector<std::string> ContactTally::summary() const {
  std::vector<std::string> lines;
  auto plural = [](long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  if (changed_characters > 0)
    lines.push_back(plural(changed_characters, "character", "characters") +
                    " written with the Latin letters of code page 437");
  for (const std::string& line : unknown) lines.push_back(line);
  if (unknown_count > static_cast<long>(unknown.size()))
    lines.push_back(plural(unknown_count - static_cast<long>(unknown.size()), "more character",
                           "more characters") +
                    " without a Latin form stored as \"?\"");
  for (const std::string& line : cuts) lines.push_back(line);
  if (cut_fields > static_cast<long>(cuts.size()))
    lines.push_back(
        plural(cut_fields - static_cast<long>(cuts.size()), "more field", "more fields") +
        " cut to 50 characters");
  if (!left_out.empty()) {
    std::string text = "left out, as the layout has no place for it:";
    bool first = true;
    for (const auto& [part, records] : left_out) {
      text += first ? " " : ", ";
      first = false;
      text += part + " (" + plural(records, "record", "records") + ")";
    }
    lines.push_back(text);
  }
  return lines;
}

void append_text_field(std::string_view utf8, long line, int field, std::string& out,
                       ContactTally& tally) {
  std::string text;
  latin_part(utf8, line, tally, text);
  append_field(text, 0, line, field, out, tally);
}

namespace {

// The record of a contact whose texts are given as views; lost: what each text lost before it
// got here (Contact::lost).
void append_record_of(const ContactView& contact, const decltype(Contact::lost)& lost,
                      const LayoutRoles& roles, const std::string& own_country, long line,
                      std::string& out, ContactTally& tally) {
  // The parts in code page 437, in storage kept from call to call, each through the rule in
  // the order of the contact's parts (which orders the reports of "?").
  static thread_local Contact latin;
  const auto& texts = contact.texts;
  auto part = [&](std::string_view text, std::string& to) { latin_part(text, line, tally, to); };
  for (std::size_t k = 0; k < kCountryText; ++k) part(texts[k], latin.*kTextMembers[k]);
  latin.organisation_card = contact.organisation_card;
  // A country written in another script is labelled by its English name.
  std::string_view country = texts[kCountryText];
  const bool foreign = !country.empty() && foreign_country(country, own_country);
  std::string english;
  if (foreign && !is_latin_text(country)) {
    english = english_country_name(country_code_of(country));
    if (!english.empty()) country = english;
  }
  part(country, latin.country);
  for (char& ch : latin.country) ch = upper_char(ch);
  latin.lost = lost;
  part(texts[kAccountText], latin.account);
  for (std::size_t k = 0; k < latin.by_field.size(); ++k) {
    part(texts[kByFieldTexts + k], latin.by_field[k]);
    part(texts[kOwnFieldTexts + k], latin.own_fields[k]);
  }
  static thread_local PlacedContact placed;
  place_contact(latin, roles, foreign, placed);
  for (const std::string& what : placed.left_out) ++tally.left_out[what];
  for (int k = 0; k < kFieldCount; ++k)
    append_field(placed.fields[static_cast<std::size_t>(k)],
                 placed.lost[static_cast<std::size_t>(k)], line, k + 1, out, tally);
}

}  // namespace

void append_contact_record(const Contact& contact, const LayoutRoles& roles,
                           const std::string& own_country, long line, std::string& out,
                           ContactTally& tally) {
  ContactView view;
  const auto texts = contact_texts(contact);
  for (std::size_t k = 0; k < texts.size(); ++k) view.texts[k] = *texts[k];
  view.organisation_card = contact.organisation_card;
  append_record_of(view, contact.lost, roles, own_country, line, out, tally);
}

void append_contact_record(const ContactView& contact, const LayoutRoles& roles,
                           const std::string& own_country, long line, std::string& out,
                           ContactTally& tally) {
  static constexpr decltype(Contact::lost) kNothingLost{};
  append_record_of(contact, kNothingLost, roles, own_country, line, out, tally);
}

}  // namespace recordia
