/*
 * Keeps the settings of a data file as a list of items in its .DAT file. load_settings fills the
 * state from that file; when it cannot be read or ends early, the first eight lines of a default
 * setup file are read instead and saved at once under the current file name. The items carry no
 * names, so the readers and setup_file_bytes must keep the same order. The state also holds the
 * return-address colour as a number, worked out again on each load and save.
 */
#include "files/setup_file.h"

#include "files/field_names.h"
#include "files/sequential_items.h"
#include "shell/console/conversions.h"
#include "shell/console/file_services.h"
#include "shell/console/jumps.h"

namespace recordia {

namespace {

constexpr int kInputPastEnd = 62;

// k counts from 1, so colour 5 lies at index 4; a k of 0 would wrap to a huge index.
double& line_colour(State& s, int k) { return s.line_colour[static_cast<std::size_t>(k - 1)]; }

// out is set only when a number was read, so a failed read leaves the earlier setting.
bool read_int(ItemReader& r, int& out) {
  double v;
  if (!r.number(v)) return false;
  out = static_cast<int>(whole_number(v));
  return true;
}

// Reads the first eight lines into the state. default_file routes the return-address colour
// and company lines 1 and 2 to the reserved texts. Returns false when the items end early;
// the items read before stay in memory.
bool read_first_eight_lines(ItemReader& r, State& s, bool default_file) {
  // The || chain reads in file order and stops at the first item that fails; swapping operands
  // would put values into the wrong settings.
  if (!read_int(r, s.normal_colours.foreground) || !read_int(r, s.normal_colours.background) ||
      !read_int(r, s.highlight_colours.foreground) ||
      !read_int(r, s.highlight_colours.background) || !read_int(r, s.frame_colours.foreground) ||
      !read_int(r, s.frame_colours.background))
    return false;
  if (!r.number(line_colour(s, 5))) return false;
  if (!r.text(default_file ? s.reserved_setup_texts[2] : s.return_address_colour)) return false;
  if (!r.text(s.lines_to_print) || !r.text(s.lines_to_skip)) return false;
  if (!r.text(default_file ? s.reserved_setup_texts[0] : s.company_line_1)) return false;
  if (!r.number(s.special_label_length)) return false;
  if (!read_int(r, s.colour_scheme_number)) return false;
  if (!r.number(s.auto_record_number_flag) || !r.number(s.auto_date_flag) ||
      !r.number(s.field_1_limit_flag) || !r.number(line_colour(s, 6)))
    return false;
  for (int k = 1; k <= 4; ++k)
    if (!r.number(line_colour(s, k))) return false;
  if (!r.text(s.colour_printing_flag)) return false;
  for (std::string& type : s.line_type)
    if (!r.text(type)) return false;
  if (!r.text(default_file ? s.reserved_setup_texts[1] : s.company_line_2)) return false;
  for (std::string& tab : s.line_tab)
    if (!r.text(tab)) return false;
  return r.text(s.preset_title);
}

// Needs three more lines than the default file: one with only the first eight gives false, though
// their values are already in the state.
bool read_setup_file(const std::string& content, State& s) {
  ItemReader r(content);
  if (!read_first_eight_lines(r, s, false)) return false;
  if (!r.text(s.company_line_3)) return false;
  for (std::string& t : s.reserved_setup_texts)
    if (!r.text(t)) return false;
  for (double& n : s.reserved_setup_numbers)
    if (!r.number(n)) return false;
  return true;
}

void compute_return_address_colour_code(State& s) {
  s.return_address_colour_code = static_cast<int>(whole_number(numeric_value(s.return_address_colour)));
}

void read_default_setup_file(App& app) {
  int error = 0;
  std::optional<std::string> content = read_file(kDefaultSetupFileName, &error);
  // The data folder is tried only when the plain name gave nothing, so a default file found there
  // comes second.
  if (!content && !app.data_dir.empty())
    content = read_file(app.data_dir + "/" + kDefaultSetupFileName, &error);
  if (!content) raise_errno(error == 0 ? ENOENT : error);
  ItemReader r(*content);
  if (!read_first_eight_lines(r, app.state, true)) throw BasicError{kInputPastEnd};
}

}  // namespace

// Colours 5 and 6 stand apart from 1 to 4 because read_first_eight_lines takes them at those
// places.
std::string setup_file_bytes(const State& s) {
  auto colour = [&](int k) { return s.line_colour[static_cast<std::size_t>(k - 1)]; };
  ItemWriter w;
  w.number(s.normal_colours.foreground);
  w.number(s.normal_colours.background);
  w.number(s.highlight_colours.foreground);
  w.number(s.highlight_colours.background);
  w.number(s.frame_colours.foreground);
  w.number(s.frame_colours.background);
  w.end_line();
  w.number(colour(5));
  w.end_line();
  w.text(s.return_address_colour);
  w.end_line();
  w.text(s.lines_to_print);
  w.text(s.lines_to_skip);
  w.text(s.company_line_1);
  w.number(s.special_label_length);
  w.end_line();
  w.number(s.colour_scheme_number);
  w.end_line();
  w.number(s.auto_record_number_flag);
  w.number(s.auto_date_flag);
  w.number(s.field_1_limit_flag);
  w.number(colour(6));
  for (int k = 1; k <= 4; ++k) w.number(colour(k));
  w.end_line();
  w.text(s.colour_printing_flag);
  for (const std::string& type : s.line_type) w.text(type);
  w.text(s.company_line_2);
  w.end_line();
  for (const std::string& tab : s.line_tab) w.text(tab);
  w.text(s.preset_title);
  w.end_line();
  w.text(s.company_line_3);
  w.end_line();
  for (const std::string& t : s.reserved_setup_texts) w.text(t);
  w.end_line();
  for (double n : s.reserved_setup_numbers) w.number(n);
  w.end_line();
  return w.bytes();
}

void load_settings(App& app) {
  std::optional<std::string> content = read_file(app.state.current_file_name + ".DAT");
  if (content && read_setup_file(*content, app.state)) {
    compute_return_address_colour_code(app.state);
    return;
  }
  // A .DAT file that ended early has already changed part of the state. The default file
  // overwrites the items it covers, while the company lines and the return-address colour text
  // stay as they were left.
  read_default_setup_file(app);
  save_settings(app);
}

void save_settings(App& app) {
  // Without a name the settings would go to a file called just .DAT.
  if (app.state.current_file_name.empty()) throw BasicError{64};
  write_file_atomically(app.state.current_file_name + ".DAT", setup_file_bytes(app.state));
  compute_return_address_colour_code(app.state);
  write_field_name_file(app);
}

}  // namespace recordia
