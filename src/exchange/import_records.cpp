#include "exchange/import_records.h"

#include <algorithm>

#include "exchange/exchange_text.h"

namespace recordia {

namespace {

constexpr int kMail2 = 2;

// The line (from 1) of a byte offset.
long line_of(std::string_view text, std::size_t offset) {
  long line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// True when the file of descriptor fd is valid UTF-8 (past a byte order mark) throughout,
// read window by window; else bad_line is the line of the first byte that is not.
bool is_valid_utf8_stream(FileSystem& fs, int fd, long& bad_line) {
  ByteInput input(fs, fd, 0);
  input.skip_byte_order_mark();
  std::string chunk;
  long line = 1;
  auto lines_in = [](std::string_view text) {
    return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  };
  for (std::string_view w = input.window(); !w.empty(); w = input.window()) {
    chunk.append(w);
    input.take(w.size());
    // A character cut by the window's end is judged with the next window.
    std::size_t keep = chunk.size();
    for (std::size_t back = 1; back <= 3 && back <= chunk.size(); ++back) {
      const auto ch = static_cast<unsigned char>(chunk[chunk.size() - back]);
      if ((ch & 0xC0) == 0x80) continue;
      const std::size_t need = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC0 ? 2 : 1;
      if (need > back) keep = chunk.size() - back;
      break;
    }
    std::size_t bad = 0;
    if (!is_valid_utf8(std::string_view(chunk).substr(0, keep), &bad)) {
      bad_line = line + lines_in(std::string_view(chunk).substr(0, bad));
      return false;
    }
    line += lines_in(std::string_view(chunk).substr(0, keep));
    chunk.erase(0, keep);
  }
  std::size_t bad = 0;
  if (!chunk.empty() && !is_valid_utf8(chunk, &bad)) {
    bad_line = line + lines_in(std::string_view(chunk).substr(0, bad));
    return false;
  }
  return true;
}

}  // namespace

ImportRecords::ImportRecords(std::string_view bytes, const ImportTarget& target)
    : own_country_(target.own_country) {
  bytes = without_byte_order_mark(bytes);
  // A vCard file names its character sets itself (CHARSET= of vCard 2.1; UTF-8 otherwise), so
  // it is read as it stands unless told otherwise.
  const bool vcard_as_it_stands = !target.encoding && looks_like_vcard(bytes);
  std::size_t bad = 0;
  const bool utf8 = vcard_as_it_stands || is_valid_utf8(bytes, &bad);
  TextEncoding encoding = target.encoding ? *target.encoding
                          : utf8          ? TextEncoding::utf8
                                          : TextEncoding::windows_1252;
  if (encoding == TextEncoding::utf8 && !utf8) {
    error_ = "line " + std::to_string(line_of(bytes, bad)) +
             ": text that is not UTF-8 (save the file as \"CSV UTF-8\", or give --encoding "
             "windows-1252)";
    return;
  }
  if (encoding == TextEncoding::windows_1252) {
    converted_ = windows_1252_to_utf8(bytes);
    text_ = converted_;
    if (!target.encoding)
      note_ =
          "read as Windows-1252, as it is not UTF-8 (saved as \"CSV UTF-8\" it reads as it "
          "stands)";
  } else {
    text_ = bytes;
  }
  set_up(target, text_, [this] { return std::make_unique<ByteInput>(text_); });
}

ImportRecords::ImportRecords(FileSystem& fs, int fd, const ImportTarget& target)
    : fs_(&fs), fd_(fd), target_(target), own_country_(target.own_country) {
  FileStatus st;
  if (fs.status(fd, st) == 0) start_size_ = st.size;
  start(target.encoding, false);
  // A fault of the header row, or a first row that is not UTF-8, is settled by the whole file
  // before any record is given.
  if (checking_utf8_ && (!error_.empty() || not_utf8_at_start_)) settle(Next::error);
}

namespace {

std::string not_utf8_message(long line) {
  return "line " + std::to_string(line) +
         ": text that is not UTF-8 (save the file as \"CSV UTF-8\", or give --encoding "
         "windows-1252)";
}

}  // namespace

void ImportRecords::start(std::optional<TextEncoding> encoding, bool found) {
  FileSystem& fs = *fs_;
  const int fd = fd_;
  const ImportTarget& target = *target_;
  positional_.reset();
  rows_.reset();
  rows_input_.reset();
  contacts_.reset();
  vcard_.reset();
  count_ = 0;
  first_row_pending_ = false;
  tally_ = ContactTally{};
  note_.reset();
  error_.clear();
  preset_ = 0;
  had_header_ = false;
  checking_utf8_ = false;
  not_utf8_at_start_ = false;

  ByteInput first_window(fs, fd, 0);
  first_window.skip_byte_order_mark();
  const std::string first_raw(first_window.window());
  ByteInput::Convert convert = nullptr;
  if (encoding == TextEncoding::windows_1252) {
    convert = windows_1252_to_utf8;
    if (found)
      note_ =
          "read as Windows-1252, as it is not UTF-8 (saved as \"CSV UTF-8\" it reads as it "
          "stands)";
  } else if (looks_like_vcard(first_raw)) {
    // A vCard file names its character sets itself (CHARSET= of vCard 2.1; UTF-8 otherwise),
    // so it is read as it stands unless told otherwise; told UTF-8, it is checked first.
    long bad_line = 0;
    if (encoding && !is_valid_utf8_stream(fs, fd, bad_line)) {
      error_ = not_utf8_message(bad_line);
      return;
    }
  } else {
    // UTF-8 given, or to be found: the cells are checked as they are read.
    checking_utf8_ = true;
  }
  auto open = [&fs, fd, convert] {
    auto input = std::make_unique<ByteInput>(fs, fd, 0, ByteInput::kWindow, convert);
    input->skip_byte_order_mark();
    return input;
  };
  const std::string first = convert ? windows_1252_to_utf8(first_raw) : first_raw;
  set_up(target, first, open);
}

ImportRecords::Next ImportRecords::settle(Next fault) {
  if (!checking_utf8_) return fault;
  long bad_line = 0;
  if (is_valid_utf8_stream(*fs_, fd_, bad_line)) return fault;
  if (target_->encoding) return fail(not_utf8_message(bad_line));
  start(TextEncoding::windows_1252, true);
  return error_.empty() ? Next::restart : Next::error;
}

bool ImportRecords::file_changed() const {
  if (!fs_) return false;
  FileStatus st;
  return fs_->status(fd_, st) != 0 || st.size != start_size_;
}

int ImportRecords::input_error() const {
  if (positional_ && positional_->input_error() != 0) return positional_->input_error();
  if (vcard_ && vcard_->input_error() != 0) return vcard_->input_error();
  if (rows_input_ && rows_input_->error() != 0) return rows_input_->error();
  return 0;
}

void ImportRecords::set_up(const ImportTarget& target, std::string_view start,
                           const OpenInput& open) {
  // A layout that holds no contacts (GENERIC, INVENTORY) takes them as MAIL-2 does.
  target_roles_ = layout_roles(target.captions);
  roles_ = holds_contacts(target_roles_) ? target_roles_ : kMail2Roles;

  if (looks_like_vcard(start)) {
    if (!target.mapping.empty()) {
      error_ = "--map is for CSV files; a vCard file is read by its properties";
      return;
    }
    vcard_ = std::make_unique<VcardReader>(open());
    preset_ = kMail2;
    return;
  }

  // A first row of captions: the columns are fields 1 to 6.
  if (target.mapping.empty()) {
    positional_ = std::make_unique<CsvRecordReader>(open(), target.headers,
                                                    separator_of_header_row(start), checking_utf8_);
    if (positional_->header_subset() != 0) {
      preset_ = positional_->header_subset();
      had_header_ = true;
      return;
    }
  }
  // Else the header row's roles, or the hand mapping.
  rows_input_ = open();
  rows_ = std::make_unique<CsvReader>(*rows_input_, separator_of_header_row(start));
  if (checking_utf8_) rows_->check_utf8();
  CsvReader::Next first = rows_->next_row(cells_, count_);
  not_utf8_at_start_ = first == CsvReader::Next::not_utf8;
  std::vector<std::string> header;
  if (first == CsvReader::Next::row)
    for (std::size_t k = 0; k < count_; ++k) header.emplace_back(cells_[k]);
  std::string mapping_error;
  auto contacts = std::make_unique<CsvContacts>(header, target.mapping, mapping_error);
  if (!mapping_error.empty()) {
    error_ = mapping_error;
    return;
  }
  CsvContacts by_roles(header, {}, mapping_error);
  const bool header_row = names_headers(target.mapping) || by_roles.looks_like_header();
  if (!header_row && target.mapping.empty()) {
    // No header at all: the columns are fields 1 to 6 from the first row on.
    rows_.reset();
    return;
  }
  positional_.reset();
  contacts_ = std::move(contacts);
  had_header_ = header_row;
  preset_ = header_row || target.is_new ? kMail2 : 0;
  if (first == CsvReader::Next::open_quote) error_ = "line 1: a quoted field is not closed";
  first_row_pending_ = !header_row && first == CsvReader::Next::row;
}

ImportRecords::Next ImportRecords::fail(const std::string& what) {
  error_ = what;
  return Next::error;
}

ImportRecords::Next ImportRecords::next(std::string& out) {
  if (!error_.empty()) return Next::error;
  if (positional_) {
    switch (positional_->next(out)) {
      case CsvRecordReader::Next::record:
        return Next::record;
      case CsvRecordReader::Next::end:
        return Next::end;
      case CsvRecordReader::Next::error:
        return settle(fail(positional_->error().message()));
      case CsvRecordReader::Next::not_utf8:
        return settle(Next::error);
    }
  }
  if (vcard_) {
    long line = 0;
    switch (vcard_->next_contact(contact_, line)) {
      case VcardReader::Next::record:
        break;
      case VcardReader::Next::end:
        return Next::end;
      case VcardReader::Next::error:
        return fail(vcard_->error().message());
    }
    // A card this program wrote of such a layout's fields goes back to them.
    bool own = false;
    for (const std::string& field : contact_.own_fields) own = own || !field.empty();
    append_contact_record(contact_, own && !holds_contacts(target_roles_) ? target_roles_ : roles_,
                          own_country_, line, out, tally_);
    return Next::record;
  }
  if (!first_row_pending_) {
    switch (rows_->next_row(cells_, count_)) {
      case CsvReader::Next::row:
        break;
      case CsvReader::Next::end:
        return Next::end;
      case CsvReader::Next::open_quote:
        return settle(
            fail("line " + std::to_string(rows_->line()) + ": a quoted field is not closed"));
      case CsvReader::Next::not_utf8:
        return settle(Next::error);
    }
  }
  first_row_pending_ = false;
  lost_.assign(count_, 0);
  bool cut = false;
  for (std::size_t k = 0; k < count_; ++k) {
    lost_[k] = rows_->cell_characters_past_kept(k);
    cut = cut || lost_[k] != 0;
  }
  // Most rows are read straight from their cells; the rest through a whole contact.
  if (!cut && contacts_->view_row(cells_, count_, view_)) {
    append_contact_record(view_, roles_, own_country_, rows_->line(), out, tally_);
    return Next::record;
  }
  contacts_->read_row(cells_, count_, contact_, &lost_);
  append_contact_record(contact_, roles_, own_country_, rows_->line(), out, tally_);
  return Next::record;
}

std::string ImportRecords::error() const { return error_; }

std::vector<std::string> ImportRecords::summary() const {
  std::vector<std::string> lines;
  if (note_) lines.push_back(*note_);
  if (contacts_) {
    std::vector<std::string> names = contacts_->not_imported();
    if (!names.empty()) {
      // The first ones by name, the rest counted, so that a file of a thousand columns
      // gives a line one can read.
      constexpr std::size_t kNamed = 20;
      const std::size_t named = names.size() <= kNamed + 1 ? names.size() : kNamed;
      std::string text = "not imported:";
      for (std::size_t k = 0; k < named; ++k) text += (k ? ", " : " ") + names[k];
      if (named < names.size()) text += " and " + std::to_string(names.size() - named) + " more";
      lines.push_back(text);
    }
  }
  if (vcard_ && !vcard_->left_out().empty()) {
    // As the CSV import names its columns: each property no record holds, with its cards.
    std::string text = "not imported:";
    bool first = true;
    for (const auto& [name, cards] : vcard_->left_out()) {
      text += first ? " " : ", ";
      first = false;
      text += name + " (" + std::to_string(cards) + (cards == 1 ? " card)" : " cards)");
    }
    lines.push_back(text);
  }
  if (vcard_) {
    for (const VcardNotice& notice : vcard_->notices()) lines.push_back(notice.message());
    if (vcard_->notices_left_off() > 0)
      lines.push_back(std::to_string(vcard_->notices_left_off()) + " more notices");
  }
  const ContactTally& tally = positional_ ? positional_->tally() : tally_;
  for (std::string& line : tally.summary()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace recordia
