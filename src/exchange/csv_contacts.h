// The rows of an address book's CSV file as contacts: each column read by the role its
// header gives it (data/contact_header.h), or by a mapping made by hand (--map), which sends
// a column, named by its header or its number, straight to a field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/contact.h"
#include "exchange/contact_header.h"

namespace recordia {

// One entry of a hand mapping: the column (its header text, or its number from 1 when
// header is empty) and the field (1 to 6) it goes to.
struct HandMapping {
  std::string header;
  int column = 0;
  int field = 0;
};

// Parses "HEADER=N,HEADER=N,...": entries separated by commas (a comma inside a header, as in
// CITY,ST.=4, stays with it when no "=" follows it), HEADER a header text or a column number,
// N a field from 1 to 6. Nothing, with error saying what is wrong, for a bad text.
std::optional<std::vector<HandMapping>> parse_hand_mapping(std::string_view text,
                                                           std::string& error);

// True when some entry names its column by header text.
bool names_headers(const std::vector<HandMapping>& mapping);

class CsvContacts {
 public:
  // header: the cells of the header row (UTF-8), or as many empty texts as the first row has
  // cells when it is no header. mapping: by hand, or empty for the roles of the headers. A
  // mapped header that is no column's, or a column number past the row, sets error.
  CsvContacts(std::vector<std::string> header, const std::vector<HandMapping>& mapping,
              std::string& error);

  // True when some column has a role or a field.
  bool maps_anything() const;

  // True when the row read as the header looks like one: two or more of its cells name a
  // part of a contact, or every cell that is not empty does. (One word such as "State" among
  // the data of a file without a header does not make it one.)
  bool looks_like_header() const;

  // The contact of one row's cells (UTF-8). Each part takes the first column of its role
  // that holds text; an address is taken whole from the first of its sets (main, business,
  // home) with any text in the row, else the formatted address is the street; the columns
  // mapped to one field are joined by blanks. lost: for each cell, the characters past those
  // it holds (a cell read cut short), or null when none were; they go to Contact::lost.
  void read_row(const std::vector<std::string_view>& cells, std::size_t count, Contact& contact,
                const std::vector<std::uint64_t>* lost = nullptr);

  // The same as views of the cells, for a row that needs no more than the header's roles (no
  // hand mapping, nothing in a column past the header row's, and no cell read cut short,
  // which the caller sees to): false, with the view in no particular state, for any other
  // row, which read_row() then reads. The view stays valid while the cells do.
  bool view_row(const std::vector<std::string_view>& cells, std::size_t count, ContactView& view);

  // The headers (or "column N") of the columns mapped to nothing that held text in a row.
  std::vector<std::string> not_imported() const;

 private:
  std::vector<std::string> header_;
  std::vector<ColumnRole> roles_;
  std::vector<int> fields_;  // by hand: the field of each column, 0 for none
  bool by_hand_ = false;
  std::vector<bool> had_text_;
  // How view_row() takes each column of the header row, made once from the roles: its kind,
  // and the place of its text in ContactView::texts (or in an address set's texts) and set.
  struct Take {
    enum Kind : std::uint8_t { nothing, formatted, part, address } kind = nothing;
    std::uint8_t text = 0;
    std::uint8_t set = 0;
  };
  std::vector<Take> takes_;
  static constexpr std::size_t kSets = 3;  // the address sets
  std::array<Contact, kSets> addresses_;   // storage kept from row to row
};

}  // namespace recordia
