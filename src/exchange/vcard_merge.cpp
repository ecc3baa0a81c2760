#include "exchange/vcard_merge.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "exchange/home_country.h"
#include "exchange/vcard_property.h"
#include "exchange/vcard_writer.h"

namespace recordia {

std::vector<std::string> unfolded_lines(std::string_view card) {
  std::vector<std::string> lines;
  while (!card.empty()) {
    std::size_t end = card.find('\n');
    std::string_view line = card.substr(0, end);
    card.remove_prefix(end == std::string_view::npos ? card.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty()) {
      lines.back().append(line.substr(1));
      continue;
    }
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

namespace {

// The property name of a line, in upper case and without its group.
std::string name_of(std::string_view line) {
  std::string_view name = line.substr(0, line.find_first_of(";:"));
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
    name.remove_prefix(dot + 1);
  std::string upper;
  for (char ch : name) upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  return upper;
}

// Where the value of a line begins: after the first ':' outside a quoted parameter value.
std::size_t value_start(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else if (line[i] == ':' && !quoted)
      return i + 1;
  }
  return std::string_view::npos;
}

bool is_own_field(const std::string& name) {
  return name.size() == 17 && name.starts_with("X-RECORDIA-FIELD");
}

// How the vCard reader ranks an address: lower wins.
int address_rank(std::string_view line) {
  VcardProperty property;
  if (!parse_vcard_property(line, property)) return 4000;
  if (property.preference > 0) return property.preference;
  return property.has_type("WORK") ? 2000 : 3000;
}

// The value of a line split at each ';' that is not escaped (the escapes kept).
std::vector<std::string> raw_components(std::string_view value) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      parts.back() += value.substr(i, 2);
      ++i;
    } else if (value[i] == ';') {
      parts.emplace_back();
    } else {
      parts.back() += value[i];
    }
  }
  return parts;
}

// The record's address value, with the server's country where the record has none because
// it is the user's own.
std::string address_value(std::string_view server_value, std::string_view own_value,
                          const std::string& own_country) {
  constexpr std::size_t kCountry = 6;
  std::vector<std::string> own = raw_components(own_value);
  const std::vector<std::string> server = raw_components(server_value);
  if (own.size() <= kCountry || !own[kCountry].empty() || server.size() <= kCountry ||
      server[kCountry].empty() || is_foreign_country(server[kCountry], own_country))
    return std::string(own_value);
  own[kCountry] = server[kCountry];
  std::string out;
  for (std::size_t k = 0; k < own.size(); ++k) out += (k ? ";" : "") + own[k];
  return out;
}

}  // namespace

std::string merged_card(std::string_view server_card, std::string_view own_card,
                        const std::string& own_country, const std::set<std::string>& kept) {
  // The record's own mapped lines, by name.
  std::map<std::string, std::string> own;
  std::vector<std::string> own_fields;
  for (const std::string& line : unfolded_lines(own_card)) {
    const std::string name = name_of(line);
    if (is_own_field(name))
      own_fields.push_back(line);
    else if (name == "FN" || name == "N" || name == "ORG" || name == "ADR" || name == "KIND")
      own.emplace(name, line);
  }
  const std::vector<std::string> lines = unfolded_lines(server_card);
  // The address the reader takes, by its place among the lines.
  std::optional<std::size_t> taken_address;
  int best_rank = 0;
  int addresses = 0;
  int depth = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string name = name_of(lines[k]);
    if (name == "BEGIN") ++depth;
    if (name == "END") --depth;
    if (name != "ADR" || depth != 1) continue;
    ++addresses;
    const int rank = address_rank(lines[k]);
    if (!taken_address || rank < best_rank) {
      taken_address = k;
      best_rank = rank;
    }
  }
  std::string out;
  std::map<std::string, bool> placed;
  depth = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const std::string name = name_of(line);
    if (name == "BEGIN") ++depth;
    if (name == "END" && depth == 1) {
      // What the record has and the server's card had no place for.
      for (const char* missing : {"KIND", "FN", "N", "ORG", "ADR"})
        if (!placed[missing] && own.count(missing) != 0 && kept.count(missing) == 0)
          append_folded_line(out, own[missing]);
      for (const std::string& field : own_fields) append_folded_line(out, field);
      append_folded_line(out, line);
      --depth;
      continue;
    }
    if (name == "END") --depth;
    if (depth != 1) {
      append_folded_line(out, line);
      continue;
    }
    if (is_own_field(name)) continue;
    const bool first_of_kind =
        (name == "FN" || name == "N" || name == "ORG" || name == "KIND") && !placed[name];
    if (first_of_kind) {
      placed[name] = true;
      if (kept.count(name) != 0) {
        append_folded_line(out, line);
      } else if (own.count(name) != 0) {
        append_folded_line(out, own[name]);
      } else if (name == "KIND") {
        // The record is no company: a KIND:org of the server goes, any other kind stays.
        const std::size_t start = value_start(line);
        std::string kind = start == std::string::npos ? std::string() : line.substr(start);
        for (char& ch : kind)
          ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
        if (kind != "ORG") append_folded_line(out, line);
      }
      continue;
    }
    if (name == "ADR" && taken_address && *taken_address == k) {
      placed["ADR"] = true;
      if (kept.count("ADR") != 0) {
        append_folded_line(out, line);
      } else if (own.count("ADR") != 0) {
        // The record's address with the parameters of the server's (TYPE=home, LABEL=...).
        const std::string& mine = own["ADR"];
        const std::size_t start = value_start(line);
        const std::size_t own_start = value_start(mine);
        if (start != std::string::npos && own_start != std::string::npos)
          append_folded_line(
              out, line.substr(0, start) + address_value(std::string_view(line).substr(start),
                                                         std::string_view(mine).substr(own_start),
                                                         own_country));
        else
          append_folded_line(out, mine);
      } else if (addresses > 1) {
        // No address in the record, but other addresses on the card: an empty one stays in
        // this place, so that the card still reads as a record without an address.
        const std::size_t start = value_start(line);
        if (start != std::string::npos) append_folded_line(out, line.substr(0, start) + ";;;;;;");
      }
      continue;
    }
    append_folded_line(out, line);
  }
  return out;
}

}  // namespace recordia
