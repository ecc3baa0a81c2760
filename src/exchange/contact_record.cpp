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
bool foreign_country(const std::string& country, const std::string& own) {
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

void append_contact_record(const Contact& contact, const LayoutRoles& roles,
                           const std::string& own_country, long line, std::string& out,
                           ContactTally& tally) {
  // The parts in code page 437, in storage kept from call to call.
  static thread_local Contact latin;
  auto part = [&](const std::string& text, std::string& to) { latin_part(text, line, tally, to); };
  part(contact.full_name, latin.full_name);
  part(contact.prefix, latin.prefix);
  part(contact.given, latin.given);
  part(contact.additional, latin.additional);
  part(contact.family, latin.family);
  part(contact.suffix, latin.suffix);
  part(contact.organisation, latin.organisation);
  latin.organisation_card = contact.organisation_card;
  part(contact.street, latin.street);
  part(contact.street_2, latin.street_2);
  part(contact.street_3, latin.street_3);
  part(contact.extended, latin.extended);
  part(contact.po_box, latin.po_box);
  part(contact.locality, latin.locality);
  part(contact.region, latin.region);
  part(contact.postal_code, latin.postal_code);
  // A country written in another script is labelled by its English name.
  const bool foreign = !contact.country.empty() && foreign_country(contact.country, own_country);
  std::string country = contact.country;
  if (foreign && !is_latin_text(country))
    if (std::string english = english_country_name(country_code_of(country)); !english.empty())
      country = english;
  part(country, latin.country);
  for (char& ch : latin.country) ch = upper_char(ch);
  latin.lost = contact.lost;
  part(contact.account, latin.account);
  for (std::size_t k = 0; k < latin.by_field.size(); ++k) {
    part(contact.by_field[k], latin.by_field[k]);
    part(contact.own_fields[k], latin.own_fields[k]);
  }
  static thread_local PlacedContact placed;
  place_contact(latin, roles, foreign, placed);
  for (const std::string& what : placed.left_out) ++tally.left_out[what];
  for (int k = 0; k < kFieldCount; ++k)
    append_field(placed.fields[static_cast<std::size_t>(k)],
                 placed.lost[static_cast<std::size_t>(k)], line, k + 1, out, tally);
}

}  // namespace recordia
