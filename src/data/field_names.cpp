#include "data/field_names.h"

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

std::string field_name_file_name(const App& app) { return app.state.current_file_name + ".FLD"; }

bool parse_field_name_file(const std::string& content, State& s) {
  ItemReader r(content);
  for (std::string& name : s.user_field_names)
    if (!r.text(name)) return false;
  return r.number(s.field_name_preset_number);
}

}  // namespace

void apply_field_name_preset(State& s) {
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

std::string field_name_file_bytes(const State& s) {
  ItemWriter w;
  for (const std::string& name : s.user_field_names) {
    w.text(name);
    w.end_line();
  }
  w.number(s.field_name_preset_number);
  w.end_line();
  return w.bytes();
}

void write_field_name_file(App& app) {
  if (app.state.current_file_name.empty()) throw BasicError{64};
  write_file_atomically(app.fs, field_name_file_name(app), field_name_file_bytes(app.state));
}

bool peek_field_name_file(App& app) {
  std::optional<std::string> content = read_file(app.fs, field_name_file_name(app));
  State read = app.state;
  if (!content || !parse_field_name_file(*content, read)) return false;
  app.state.user_field_names = read.user_field_names;
  app.state.field_name_preset_number = read.field_name_preset_number;
  apply_field_name_preset(app.state);
  return true;
}

void read_field_name_file(App& app) {
  for (int attempt = 0;; ++attempt) {
    std::optional<std::string> content = read_file(app.fs, field_name_file_name(app));
    if (content && parse_field_name_file(*content, app.state)) break;
    // A file just written from memory that still cannot be read back is a failed disk.
    if (attempt == 1) throw BasicError{62};
    write_field_name_file(app);
  }
  apply_field_name_preset(app.state);
}

}  // namespace recordia
