#include "exchange/vcard_reader.h"

#include <algorithm>
#include <array>

#include "data/data_file_state.h"
#include "exchange/exchange_text.h"
#include "exchange/vcard_property.h"

namespace recordia {

namespace {

// A content line unfolded both ways: vCard 2.1 keeps the blank that begins a continuation
// line, 3.0 and 4.0 drop it. Which one counts is known once VERSION has been read.
struct ContentLine {
  std::string kept;
  std::string dropped;
  int depth = 1;        // 2 and more: inside a card nested in the card (a vCard 2.1 AGENT)
  long first_line = 0;  // the line it begins on
  // Known once the ':' after the name and parameters has been read.
  bool head_complete = false;
  bool quoted_printable = false;
  bool name_known = false;
  bool passed_over = false;   // nothing is taken from this line (known with its name)
  bool too_long = false;      // a line something is taken from, of more than kMaxPropertyBytes
  bool done = false;          // nothing more of the line is kept
  std::string property_name;  // upper case, without its group (known with name_known)

  // Adds a line's text: the first line, or a continuation (its first byte folded away in
  // dropped). long_line: the line had more bytes than those given.
  void add(std::string_view line, bool continuation, bool long_line);

 private:
  void stop_keeping() {
    done = true;
    head_complete = true;
    kept = std::string();
    dropped = std::string();
  }
};

// The properties a card's record or contact is made of, and VERSION, which says how to unfold
// them.
bool is_taken(std::string_view name) {
  return name == "FN" || name == "N" || name == "ORG" || name == "ADR" || name == "VERSION" ||
         name == "KIND" || name == "X-ABSHOWAS" ||
         (name.size() == 17 && name.starts_with("X-RECORDIA-FIELD"));
}

// Properties that say nothing of the contact itself, so that leaving them out loses nothing
// of it: they are not named among what an import leaves out.
bool is_about_the_card(std::string_view name) {
  return name == "UID" || name == "PRODID" || name == "REV" || name == "SOURCE" ||
         name == "CLIENTPIDMAP" || name == "X-ABUID";
}

void ContentLine::add(std::string_view line, bool continuation, bool long_line) {
  if (done) return;
  kept += line;
  dropped += continuation && !line.empty() ? line.substr(1) : line;
  if (!head_complete && line.find(':') != std::string_view::npos) {
    head_complete = true;
    quoted_printable = vcard_line_is_quoted_printable(dropped);
  }
  if (!name_known) {
    const std::size_t end = dropped.find_first_of(";:");
    if (end != std::string::npos) {
      name_known = true;
      std::string_view name = std::string_view(dropped).substr(0, end);
      if (std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
      std::string upper;
      for (char ch : name)
        upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
      passed_over = !is_taken(upper);
      property_name = upper;
    }
  }
  if (passed_over && head_complete) {
    stop_keeping();
  } else if (long_line || kept.size() > VcardReader::kMaxPropertyBytes) {
    too_long = !passed_over;
    stop_keeping();
  }
}

bool is_line(std::string_view line, std::string_view wanted) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char ch = line[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != wanted[i]) return false;
  }
  return true;
}

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string component(const std::vector<std::string>& components, std::size_t k) {
  return k < components.size() ? trimmed(components[k]) : std::string();
}

}  // namespace

// The parts of a card that make its record.
struct CardParts {
  bool has_fn = false, has_n = false, has_org = false, organisation_kind = false;
  bool shown_as_company = false;  // X-ABShowAs:COMPANY
  int addresses = 0;
  std::string formatted_name;
  std::vector<std::string> name;  // N: family; given; additional; prefix; suffix
  std::string organisation;
  std::vector<std::string> address;  // ADR: box; extended; street; locality; region; code; country
  int address_rank = 0;              // 0: none yet; lower ranks win
  // Character sets not known, with the line of the property that names each.
  std::vector<std::pair<std::string, long>> unknown_charsets;
  long property_line = 0;                           // the line of the property being taken
  std::array<std::string, kFieldCount> own_fields;  // X-RECORDIA-FIELD1 to 6
};

namespace {

// How an address ranks: preferred first (the lowest PREF), then work, then any.
int address_rank(const VcardProperty& p) {
  if (p.preference > 0) return p.preference;
  return p.has_type("WORK") ? 2000 : 3000;
}

// The field number of an X-RECORDIA-FIELDn property (1 to 6), else 0.
int own_field_number(const std::string& name) {
  constexpr std::string_view kOwnField = "X-RECORDIA-FIELD";
  if (name.size() != kOwnField.size() + 1 || !name.starts_with(kOwnField)) return 0;
  int n = name.back() - '0';
  return n >= 1 && n <= kFieldCount ? n : 0;
}

void take_property(const VcardProperty& p, CardParts& c) {
  if (p.name == "KIND") {
    c.organisation_kind = is_line(p.raw_value, "ORG");
    return;
  }
  if (p.name == "X-ABSHOWAS") {
    c.shown_as_company = is_line(p.raw_value, "COMPANY");
    return;
  }
  const int own_field = own_field_number(p.name);
  if (p.name != "FN" && p.name != "N" && p.name != "ORG" && p.name != "ADR" && own_field == 0)
    return;
  bool charset_known = true;
  std::vector<std::string> parts = vcard_components(p, charset_known);
  // A card names a bounded number of them, however many properties it has.
  if (!charset_known && c.unknown_charsets.size() < 16)
    c.unknown_charsets.emplace_back(p.charset, c.property_line);
  if (own_field > 0) {
    std::string joined;
    for (std::size_t k = 0; k < parts.size(); ++k) joined += (k ? ";" : "") + parts[k];
    c.own_fields[static_cast<std::size_t>(own_field - 1)] = trimmed(joined);
    return;
  }
  if (p.name == "FN" && !c.has_fn) {
    c.has_fn = true;
    // FN is one text: a ';' in it is part of the name.
    std::string joined;
    for (std::size_t k = 0; k < parts.size(); ++k) joined += (k ? ";" : "") + parts[k];
    c.formatted_name = trimmed(joined);
  } else if (p.name == "N" && !c.has_n) {
    c.has_n = true;
    c.name = parts;
  } else if (p.name == "ORG" && !c.has_org) {
    c.has_org = true;
    c.organisation = component(parts, 0);
  } else if (p.name == "ADR") {
    ++c.addresses;
    int rank = address_rank(p);
    if (c.address_rank == 0 || rank < c.address_rank) {
      c.address_rank = rank;
      c.address = parts;
    }
  }
}

// The card as a contact in parts.
Contact contact_of(const CardParts& c) {
  Contact out;
  out.full_name = c.formatted_name;
  out.family = component(c.name, 0);
  out.given = component(c.name, 1);
  out.additional = component(c.name, 2);
  out.prefix = component(c.name, 3);
  out.suffix = component(c.name, 4);
  out.organisation = c.organisation;
  // A company's card: so marked, or one whose name is the company's and has no person's name
  // parts (as address books write a company without KIND).
  const bool no_person = out.family.empty() && out.given.empty() && out.additional.empty();
  out.organisation_card =
      c.organisation_kind || (c.shown_as_company && !c.organisation.empty()) ||
      (no_person && !c.organisation.empty() && c.formatted_name == c.organisation);
  if (out.organisation_card && c.shown_as_company && !c.organisation.empty() &&
      out.family.empty() && out.given.empty())
    out.full_name = c.organisation;
  out.po_box = component(c.address, 0);
  out.extended = component(c.address, 1);
  out.street = component(c.address, 2);
  out.locality = component(c.address, 3);
  out.region = component(c.address, 4);
  out.postal_code = component(c.address, 5);
  out.country = component(c.address, 6);
  out.own_fields = c.own_fields;
  return out;
}

std::array<std::string, kFieldCount> contact_fields(const CardParts& c) {
  std::array<std::string, kFieldCount> f;
  f[0] = c.formatted_name;
  if (f[0].empty()) {
    for (std::size_t k : {3, 1, 2, 0, 4}) {
      std::string part = component(c.name, k);
      if (part.empty()) continue;
      if (!f[0].empty()) f[0] += ' ';
      f[0] += part;
    }
  }
  f[1] = c.organisation;
  f[2] = component(c.address, 2);
  std::string locality = component(c.address, 3), region = component(c.address, 4);
  f[3] = locality.empty() || region.empty() ? locality + region : locality + ", " + region;
  f[4] = component(c.address, 5);
  f[5] = component(c.name, 0);
  return f;
}

}  // namespace

std::string VcardNotice::message() const {
  std::string out = "card " + std::to_string(card) + " (line " + std::to_string(line) + ")";
  if (field > 0) out += ", field " + std::to_string(field);
  return out + ": " + what;
}

bool looks_like_vcard(std::string_view text) {
  text = without_byte_order_mark(text);
  return is_line(text.substr(0, text.find_first_of("\r\n")), "BEGIN:VCARD");
}

VcardReader::VcardReader(std::string_view text)
    : VcardReader(std::make_unique<ByteInput>(without_byte_order_mark(text))) {}

VcardReader::VcardReader(std::unique_ptr<ByteInput> input) : input_(std::move(input)) {}

VcardReader::VcardReader(FileSystem& fs, int fd, std::size_t window)
    : input_(std::make_unique<ByteInput>(fs, fd, 0, window)) {
  input_->skip_byte_order_mark();
}

VcardReader::~VcardReader() = default;

void VcardReader::add_notice(VcardNotice notice) {
  if (notices_.size() < kMaxNotices)
    notices_.push_back(std::move(notice));
  else
    ++notices_left_off_;
}

bool VcardReader::next_line(std::string& line, bool& long_line, char& last) {
  line.clear();
  long_line = false;
  last = 0;
  std::string_view w = input_->window();
  if (w.empty()) return false;
  for (; !w.empty(); w = input_->window()) {
    const std::size_t end = w.find_first_of("\r\n");
    const std::string_view part = w.substr(0, end);
    if (!part.empty()) last = part.back();
    const std::size_t room = kMaxPropertyBytes + 1 - std::min(line.size(), kMaxPropertyBytes + 1);
    line.append(part.substr(0, room));
    if (part.size() > room) long_line = true;
    if (end == std::string_view::npos) {
      input_->take(w.size());
      continue;
    }
    input_->take(end);
    if (input_->take_if('\r'))
      input_->take_if('\n');
    else
      input_->take(1);  // the 10 that ends the line
    break;
  }
  if (line.size() > kMaxPropertyBytes) {
    line.resize(kMaxPropertyBytes);
    long_line = true;
  }
  ++line_;
  return true;
}

VcardReader::Next VcardReader::next_contact(Contact& contact, long& line) {
  CardParts parts;
  Next got = read_card(parts);
  if (got != Next::record) return got;
  contact = contact_of(parts);
  line = card_line_;
  return got;
}

VcardReader::Next VcardReader::read_card(CardParts& contact) {
  if (!error_.what.empty()) return Next::error;
  std::string& line = line_text_;
  bool long_line = false;
  char last = 0;
  do {
    if (!next_line(line, long_line, last)) return Next::end;
  } while (long_line || !is_line(line, "BEGIN:VCARD"));
  const long card = ++cards_;
  const long card_line = line_;
  card_line_ = card_line;

  // Each content line is taken into the card both ways it can be unfolded as soon as it is
  // complete, so a card of any length holds one line at a time.
  CardParts as_2_1, as_later;
  bool version_2_1 = false;
  ContentLine current;
  bool has_current = false;
  VcardProperty property;
  std::vector<std::string> left_out;  // the card's properties no record takes
  auto finish_current = [&] {
    if (!has_current) return;
    const ContentLine& l = current;
    if (l.depth == 1 && l.passed_over && !l.property_name.empty() &&
        !is_about_the_card(l.property_name) &&
        std::find(left_out.begin(), left_out.end(), l.property_name) == left_out.end() &&
        left_out.size() < kMaxNamedProperties)
      left_out.push_back(l.property_name);
    if (l.depth == 1 && !l.passed_over) {
      as_later.property_line = as_2_1.property_line = l.first_line;
      if (parse_vcard_property(l.dropped, property)) {
        if (property.name == "VERSION") version_2_1 = trimmed(property.raw_value) == "2.1";
        take_property(property, as_later);
      }
      if (parse_vcard_property(l.kept, property)) take_property(property, as_2_1);
    }
    has_current = false;
  };
  // The line at fault is the one the content line begins on.
  auto too_long = [&] {
    error_ = {current.first_line, 0,
              "card " + std::to_string(card) + " has a line of more than " +
                  std::to_string(kMaxPropertyBytes) + " bytes"};
    return Next::error;
  };
  int depth = 1;
  bool soft_break = false;  // the last line is quoted-printable and ends in '='
  while (depth > 0) {
    if (!next_line(line, long_line, last)) {
      error_ = {card_line, 0, "card " + std::to_string(card) + " has no END:VCARD"};
      return Next::error;
    }
    if (soft_break) {
      if (!current.done) {
        current.kept.pop_back();
        current.dropped.pop_back();
      }
      current.add(line, false, long_line);
      if (current.too_long) return too_long();
      soft_break = last == '=';
      continue;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && has_current) {
      current.add(line, true, long_line);
      if (current.too_long) return too_long();
      soft_break = last == '=' && current.quoted_printable;
      continue;
    }
    if (!long_line && is_line(line, "BEGIN:VCARD")) {
      ++depth;
      continue;
    }
    if (!long_line && is_line(line, "END:VCARD")) {
      --depth;
      continue;
    }
    if (line.empty()) continue;
    finish_current();
    current = ContentLine{};
    has_current = true;
    current.depth = depth;
    current.first_line = line_;
    current.add(line, false, long_line);
    if (current.too_long) return too_long();
    soft_break = last == '=' && current.quoted_printable;
  }
  finish_current();
  contact = version_2_1 ? std::move(as_2_1) : std::move(as_later);
  if (contact.addresses > 1) left_out.push_back("ADR after the first");
  for (const std::string& name : left_out)
    if (left_out_.size() < kMaxNamedProperties || left_out_.count(name) != 0) ++left_out_[name];

  for (const auto& [charset, at] : contact.unknown_charsets)
    add_notice({card, at, 0, "character set \"" + charset + "\" not known; read as UTF-8"});
  return Next::record;
}

VcardReader::Next VcardReader::next(std::string& out) {
  CardParts contact;
  Next got = read_card(contact);
  if (got != Next::record) return got;
  const long card = cards_;
  const long card_line = card_line_;
  std::array<std::string, kFieldCount> fields = contact_fields(contact);
  std::string field;
  for (int k = 1; k <= kFieldCount; ++k) {
    field.clear();
    ToCp437 converted =
        utf8_to_cp437(fields[static_cast<std::size_t>(k - 1)], field, Unmappable::nearest);
    if (converted.replaced > 0) {
      std::string what = std::to_string(converted.replaced) +
                         (converted.replaced == 1 ? " character" : " characters") +
                         " not in the PC character set replaced (the first, " +
                         describe_character(converted.first_replaced) + ", by \"" +
                         nearest_cp437(converted.first_replaced) + "\")";
      add_notice({card, card_line, k, what});
    }
    while (!field.empty() && field.back() == ' ') field.pop_back();
    if (field.size() > static_cast<std::size_t>(kFieldWidth)) {
      add_notice({card, card_line, k,
                  "cut to 50 characters (it had " + std::to_string(field.size()) + ")"});
      field.resize(kFieldWidth);
    }
    field.resize(kFieldWidth, ' ');
    out += field;
  }
  return Next::record;
}

}  // namespace recordia
