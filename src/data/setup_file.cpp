#include "data/setup_file.h"

#include "data/field_names.h"
#include "data/history_step.h"
#include "data/sequential_items.h"
#include "platform/conversions.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr int kInputPastEnd = 62;
constexpr int kSetupFileLines = 11;
constexpr int kDefaultSetupFileLines = 8;

// Every item of the setup file in file order, each line closed by end_line(line): the one
// table that both the reader and the writer follow. S is State or const State; visit(item)
// is called with an int, a double or a std::string; a visit or end_line() that returns false
// stops the walk, which then returns false. default_file routes the return-address colour and
// company lines 1 and 2 to reserved setup texts 3, 1 and 2, as the default setup file holds
// them.
template <typename S, typename Visitor>
bool for_each_setup_item(S& s, Visitor& visit, bool default_file) {
  auto colour = [&](int k) -> auto& { return s.line_colour[static_cast<std::size_t>(k - 1)]; };
  auto routed = [&](auto& place, int reserved_text) -> auto& {
    return default_file ? s.reserved_setup_texts[static_cast<std::size_t>(reserved_text - 1)]
                        : place;
  };
  auto each = [&](auto& items) {
    for (auto& item : items)
      if (!visit(item)) return false;
    return true;
  };
  return visit(s.normal_colours.foreground) && visit(s.normal_colours.background) &&
         visit(s.highlight_colours.foreground) && visit(s.highlight_colours.background) &&
         visit(s.frame_colours.foreground) && visit(s.frame_colours.background) &&
         visit.end_line(1) && visit(colour(5)) && visit.end_line(2) &&
         visit(routed(s.return_address_colour, 3)) && visit.end_line(3) &&
         visit(s.lines_to_print) && visit(s.lines_to_skip) && visit(routed(s.company_line_1, 1)) &&
         visit(s.special_label_length) && visit.end_line(4) && visit(s.colour_scheme_number) &&
         visit.end_line(5) && visit(s.auto_record_number_flag) && visit(s.auto_date_flag) &&
         visit(s.field_1_limit_flag) && visit(colour(6)) && visit(colour(1)) && visit(colour(2)) &&
         visit(colour(3)) && visit(colour(4)) && visit.end_line(6) &&
         visit(s.colour_printing_flag) && each(s.line_type) && visit(routed(s.company_line_2, 2)) &&
         visit.end_line(7) && each(s.line_tab) && visit(s.preset_title) && visit.end_line(8) &&
         visit(s.company_line_3) && visit.end_line(9) && each(s.reserved_setup_texts) &&
         visit.end_line(10) && each(s.reserved_setup_numbers) && visit.end_line(11);
}

// Reads items into the state up to the end of line last_line. Whole numbers (the colours and
// the colour scheme) are read as numbers and rounded.
struct SetupItemReader {
  ItemReader& reader;
  int last_line;
  bool complete = false;

  bool operator()(int& out) {
    double v;
    if (!reader.number(v)) return false;
    out = static_cast<int>(whole_number(v));
    return true;
  }
  bool operator()(double& out) { return reader.number(out); }
  bool operator()(std::string& out) { return reader.text(out); }
  bool end_line(int line) {
    complete = line == last_line;
    return !complete;
  }
};

// Reads the first last_line lines into the state. Returns false when the items end early;
// the items read before stay in memory.
bool read_setup_items(const std::string& content, DataFileState& s, int last_line,
                      bool default_file) {
  ItemReader r(content);
  SetupItemReader visit{r, last_line};
  for_each_setup_item(s, visit, default_file);
  return visit.complete;
}

struct SetupItemWriter {
  ItemWriter& writer;

  bool operator()(int n) { return writer.number(n), true; }
  bool operator()(double n) { return writer.number(n), true; }
  bool operator()(const std::string& t) { return writer.text(t), true; }
  bool end_line(int) { return writer.end_line(), true; }
};

bool read_setup_file(const std::string& content, DataFileState& s) {
  return read_setup_items(content, s, kSetupFileLines, false);
}

void compute_return_address_colour_code(DataFileState& s) {
  s.return_address_colour_code =
      static_cast<int>(whole_number(numeric_value(s.return_address_colour)));
}

void read_default_setup_file(DataFile& file) {
  int error = 0;
  // The default setup file is only read, so a link to a shared one is followed.
  std::optional<std::string> content =
      read_settings_file(file.fs, resolve_path(file.fs, kDefaultSetupFileName), true, &error);
  if (!content && !file.data_dir.empty())
    content = read_settings_file(
        file.fs, resolve_path(file.fs, file.data_dir + "/" + kDefaultSetupFileName), true, &error);
  if (!content) raise_errno(error == 0 ? ENOENT : error);
  if (!read_setup_items(*content, file.state, kDefaultSetupFileLines, true))
    throw BasicError{kInputPastEnd};
}

}  // namespace

std::string setup_file_bytes(const DataFileState& s) {
  ItemWriter w;
  SetupItemWriter visit{w};
  for_each_setup_item(s, visit, false);
  return w.bytes();
}

void load_settings(DataFile& file, OpenMode mode) {
  int error = 0;
  std::optional<std::string> content =
      read_file(file.fs, file.state.current_file_name + ".DAT", &error);
  if (content && read_setup_file(*content, file.state)) {
    compute_return_address_colour_code(file.state);
    return;
  }
  if (mode == OpenMode::read_only) {
    if (content || error != ENOENT) throw BasicError{kInputPastEnd};
    read_default_setup_file(file);
    compute_return_address_colour_code(file.state);
    return;
  }
  read_default_setup_file(file);
  // A setup file that is there but damaged is rewritten from the default setup file; the
  // field-name file beside it, written again with it, keeps its own names and preset instead
  // of taking the ones in memory (another data file's).
  if (content) take_field_names_of_file(file);
  save_settings(file);
}

void save_settings(DataFile& file, const std::string& what) {
  if (file.state.current_file_name.empty()) throw BasicError{64};
  HistoryStep step(file, what);
  file.write_companion(".DAT", setup_file_bytes(file.state), "settings");
  compute_return_address_colour_code(file.state);
  write_field_name_file(file);
  step.commit();
}

}  // namespace recordia
