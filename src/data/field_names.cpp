#include "data/field_names.h"

#include <cerrno>

#include "data/sequential_items.h"
#include "platform/conversions.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

struct FieldNameSubset {
  const char* title;
  const char* captions[kFieldCount];
};

// Sub-sets 1 to 9; sub-set 6 takes its captions from the user field names.
constexpr FieldNameSubset kSubsets[9] = {
    {"MAIL-1", {" ACCT.NO.", " NAME/CO.", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."}},
    {"MAIL-2", {" NAME    ", " COMPANY ", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."}},
    {"GENERIC", {" FIELD #1", " FIELD #2", " FIELD #3", " FIELD #4", " FIELD #5", " FIELD #6"}},
    {"INVENTORY", {" STOCK # ", " DESCRIP.", " NORM.STK", " RE-ORDER", " ON HAND ", " SORT NM."}},
    {"MAINTENANCE", {" LOC.& EQ", " DATE    ", " WORK    ", " WORK    ", " WORK    ", " SORT NM."}},
    {"USER-DEFINED FIELDS", {}},
    {"'LEDGERLY' 'MAIL' FILE",
     {" ACCT.NO.", " COMPANY ", " ADDRESS ", " CTY,ST,Z", " ATTN:   ", " LAST NM."}},
    {"'LEDGERLY' 'PARTS' FILE",
     {" DESCRIP.", " PRICE EA", " COST EA.", " NORM.STK", " REORDER ", " VENDOR  "}},
    {"'CODEWRIGHTS' 'MAIL' FILE",
     {" PRG/DISK", " COMPANY ", " ADDRESS ", " CTY,ST,Z", " ATTN:   ", " LAST NM."}},
};

std::string field_name_file_name(const DataFile& file) {
  return file.state.current_file_name + ".FLD";
}

bool parse_field_name_file(const std::string& content, DataFileState& s) {
  ItemReader r(content);
  for (std::string& name : s.user_field_names)
    if (!r.text(name)) return false;
  return r.number(s.field_name_preset_number);
}

}  // namespace

void apply_field_name_preset(DataFileState& s) {
  double p = s.field_name_preset_number;
  if (p == 0) p = 1;
  if (p < 1 || p > 9 || p != static_cast<int>(p)) return;
  int number = static_cast<int>(p);
  const FieldNameSubset& subset = kSubsets[number - 1];
  s.field_name_preset_number = number;
  s.preset_title = subset.title;
  s.field_captions = subset_captions(number, s.user_field_names);
}

std::array<std::string, kFieldCount> subset_captions(
    int number, const std::array<std::string, kFieldCount>& user_field_names) {
  const FieldNameSubset& subset = kSubsets[number - 1];
  std::array<std::string, kFieldCount> captions;
  for (int k = 0; k < kFieldCount; ++k) {
    std::size_t i = static_cast<std::size_t>(k);
    // A caption never runs past its 9 columns: a longer name (only a field-name file written
    // by other means holds one) shows its first 8 characters.
    captions[i] = number == 6 ? (" " + user_field_names[i]).substr(0, 9) : subset.captions[k];
  }
  return captions;
}

std::string field_name_file_bytes(const DataFileState& s) {
  ItemWriter w;
  for (const std::string& name : s.user_field_names) {
    w.text(name);
    w.end_line();
  }
  w.number(s.field_name_preset_number);
  w.end_line();
  return w.bytes();
}

void write_field_name_file(DataFile& file) {
  if (file.state.current_file_name.empty()) throw BasicError{64};
  file.write_companion(".FLD", field_name_file_bytes(file.state), "field names");
}

bool take_field_names_of_file(DataFile& file) {
  const std::optional<std::string> content = read_file(file.fs, field_name_file_name(file));
  DataFileState read = file.state;
  if (!content || !parse_field_name_file(*content, read)) return false;
  file.state.user_field_names = read.user_field_names;
  file.state.field_name_preset_number = read.field_name_preset_number;
  return true;
}

void read_field_name_file(DataFile& file, OpenMode mode) {
  for (int attempt = 0;; ++attempt) {
    int error = 0;
    std::optional<std::string> content = read_file(file.fs, field_name_file_name(file), &error);
    if (content && parse_field_name_file(*content, file.state)) break;
    if (mode == OpenMode::read_only) {
      // Only a missing file is taken as the names in memory; a damaged one is an error.
      if (content || error != ENOENT) throw BasicError{62};
      break;
    }
    // A file just written from memory that still cannot be read back is a failed disk.
    if (attempt == 1) throw BasicError{62};
    write_field_name_file(file);
  }
  apply_field_name_preset(file.state);
}

}  // namespace recordia
