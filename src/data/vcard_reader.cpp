#include "data/vcard_reader.h"

#include <array>

#include "data/exchange_text.h"
#include "data/vcard_property.h"
#include "data/data_file_state.h"

namespace recordia {

namespace {

// A content line unfolded both ways: vCard 2.1 keeps the blank that begins a continuation
// line, 3.0 and 4.0 drop it. Which one counts is known once VERSION has been read.
struct ContentLine {
  std::string kept;
  std::string dropped;
  int depth = 1;  // 2 and more: inside a card nested in the card (a vCard 2.1 AGENT)
  // Known once the ':' after the name and parameters has been read.
  bool head_complete = false;
  bool quoted_printable = false;

  // Notes the encoding once the head is complete; piece is the text just added.
  void look_at_head(std::string_view piece) {
    if (head_complete || piece.find(':') == std::string_view::npos) return;
    head_complete = true;
    quoted_printable = vcard_line_is_quoted_printable(dropped);
  }
};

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

// The parts of a card that make its record.
struct Contact {
  bool has_fn = false, has_n = false, has_org = false;
  std::string formatted_name;
  std::vector<std::string> name;  // N: family; given; additional; prefix; suffix
  std::string organisation;
  std::vector<std::string> address;  // ADR: box; extended; street; locality; region; code; country
  int address_rank = 0;              // 0: none yet; lower ranks win
  std::vector<std::string> unknown_charsets;
};

// How an address ranks: preferred first (the lowest PREF), then work, then any.
int address_rank(const VcardProperty& p) {
  if (p.preference > 0) return p.preference;
  return p.has_type("WORK") ? 2000 : 3000;
}

void take_property(const VcardProperty& p, Contact& c) {
  if (p.name != "FN" && p.name != "N" && p.name != "ORG" && p.name != "ADR") return;
  bool charset_known = true;
  std::vector<std::string> parts = vcard_components(p, charset_known);
  if (!charset_known) c.unknown_charsets.push_back(p.charset);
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
    int rank = address_rank(p);
    if (c.address_rank == 0 || rank < c.address_rank) {
      c.address_rank = rank;
      c.address = parts;
    }
  }
}

std::array<std::string, kFieldCount> contact_fields(const Contact& c) {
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

VcardReader::VcardReader(std::string_view text) : text_(without_byte_order_mark(text)) {}

bool VcardReader::next_line(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size()) {
    ++pos_;  // the 10 that ends the line
  }
  ++line_;
  return true;
}

VcardReader::Next VcardReader::next(std::string& out) {
  if (!error_.what.empty()) return Next::error;
  std::string_view line;
  do {
    if (!next_line(line)) return Next::end;
  } while (!is_line(line, "BEGIN:VCARD"));
  const long card = ++cards_;
  const long card_line = line_;

  std::vector<ContentLine> lines;
  int depth = 1;
  bool soft_break = false;  // the last line is quoted-printable and ends in '='
  while (depth > 0) {
    if (!next_line(line)) {
      error_ = {card_line, 0, "card " + std::to_string(card) + " has no END:VCARD"};
      return Next::error;
    }
    if (soft_break) {
      ContentLine& last = lines.back();
      last.kept.pop_back();
      last.dropped.pop_back();
      last.kept += line;
      last.dropped += line;
      soft_break = !line.empty() && line.back() == '=';
      continue;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
      ContentLine& last = lines.back();
      last.kept += line;
      last.dropped += line.substr(1);
      last.look_at_head(line);
      soft_break = line.back() == '=' && last.quoted_printable;
      continue;
    }
    if (is_line(line, "BEGIN:VCARD")) {
      ++depth;
      continue;
    }
    if (is_line(line, "END:VCARD")) {
      --depth;
      continue;
    }
    if (line.empty()) continue;
    lines.push_back({std::string(line), std::string(line), depth});
    lines.back().look_at_head(line);
    soft_break = line.back() == '=' && lines.back().quoted_printable;
  }

  VcardProperty property;
  bool version_2_1 = false;
  for (const ContentLine& l : lines)
    if (l.depth == 1 && parse_vcard_property(l.dropped, property) && property.name == "VERSION")
      version_2_1 = trimmed(property.raw_value) == "2.1";
  Contact contact;
  for (const ContentLine& l : lines)
    if (l.depth == 1 && parse_vcard_property(version_2_1 ? l.kept : l.dropped, property))
      take_property(property, contact);

  for (const std::string& charset : contact.unknown_charsets)
    notices_.push_back({card, card_line, 0, "character set \"" + charset + "\" not known; read as UTF-8"});
  std::array<std::string, kFieldCount> fields = contact_fields(contact);
  std::string field;
  for (int k = 1; k <= kFieldCount; ++k) {
    field.clear();
    ToCp437 converted = utf8_to_cp437(fields[static_cast<std::size_t>(k - 1)], field, Unmappable::nearest);
    if (converted.replaced > 0) {
      std::string what = std::to_string(converted.replaced) +
                         (converted.replaced == 1 ? " character" : " characters") +
                         " not in the PC character set replaced (the first, " +
                         describe_character(converted.first_replaced) + ", by \"" +
                         nearest_cp437(converted.first_replaced) + "\")";
      notices_.push_back({card, card_line, k, what});
    }
    while (!field.empty() && field.back() == ' ') field.pop_back();
    if (field.size() > static_cast<std::size_t>(kFieldWidth)) {
      notices_.push_back({card, card_line, k,
                          "cut to 50 characters (it had " + std::to_string(field.size()) + ")"});
      field.resize(kFieldWidth);
    }
    field.resize(kFieldWidth, ' ');
    out += field;
  }
  return Next::record;
}

}  // namespace recordia
