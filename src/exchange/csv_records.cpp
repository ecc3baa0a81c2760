#include "exchange/csv_records.h"

#include "exchange/byte_scan.h"
#include "exchange/contact_record.h"
#include "exchange/csv_dialect.h"
#include "exchange/csv_writer.h"
#include "exchange/exchange_text.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr std::uint64_t kEightBlanks = byte_scan::kOnes * ' ';

constexpr std::string_view kTooManyColumns = "more than 6 columns (a record has 6 fields)";
constexpr std::string_view kUnknownHeaderHint =
    "; if this row is a header, name each column's field with --map 'HEADER=N,...'";

// A text without blanks, in upper case: how header cells are compared.
std::string header_key(std::string_view cp437_text) {
  std::string key;
  for (char ch : cp437_text)
    if (ch != ' ') key += upper_char(ch);
  return key;
}

// The sub-set whose captions the cells repeat, or 0.
int match_header(const CsvReader& reader, const std::vector<std::string_view>& cells,
                 std::size_t count, const std::vector<HeaderCaptions>& headers) {
  std::array<std::string, kFieldCount> keys;
  bool any = false;
  for (std::size_t k = 0; k < count; ++k) {
    std::string cp437;
    if (utf8_to_cp437(without_formula_mark(cells[k], reader.cell_quoted(k)), cp437,
                      Unmappable::refuse)
            .status != ToCp437::Status::ok)
      return 0;
    std::string key = header_key(cp437);
    if (k >= keys.size()) {
      if (!key.empty()) return 0;
      continue;
    }
    any = any || !key.empty();
    keys[k] = std::move(key);
  }
  if (!any) return 0;
  for (const HeaderCaptions& header : headers) {
    bool same = true;
    for (std::size_t k = 0; k < keys.size() && same; ++k)
      same = keys[k] == header_key(header.captions[k]);
    if (same) return header.subset;
  }
  return 0;
}

}  // namespace

void append_caption_row(std::string& out, const std::array<std::string, kFieldCount>& captions) {
  std::string text;
  for (std::size_t k = 0; k < captions.size(); ++k) {
    if (k > 0) append_csv_separator(out);
    text.clear();
    append_cp437_as_utf8(text, trim_blanks(captions[k]));
    append_csv_field(out, text);
  }
  end_csv_row(out);
}

bool append_record_row(std::string& out, std::string_view record) {
  bool nul = false;
  std::string text;
  for (int k = 0; k < kFieldCount; ++k) {
    const char* field = record.data() + k * kFieldWidth;
    // The field without trailing blanks; NUL bytes count as blanks, since they are exported
    // as blanks.
    std::size_t length = kFieldWidth;
    while (length >= 8 && byte_scan::load(field + length - 8) == kEightBlanks) length -= 8;
    while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == '\0')) {
      nul = nul || field[length - 1] == '\0';
      --length;
    }
    // Printable ASCII other than comma and quote is written as it stands.
    bool plain = true;
    std::size_t i = 0;
    for (; i + 8 <= length && plain; i += 8) {
      std::uint64_t word = byte_scan::load(field + i);
      plain = (byte_scan::not_printable_mask(word) | byte_scan::byte_mask(word, ',') |
               byte_scan::byte_mask(word, '"')) == 0;
    }
    for (i = plain ? i : 0; i < length; ++i) {
      unsigned char ch = static_cast<unsigned char>(field[i]);
      if (ch < 0x20 || ch >= 0x7F || ch == ',' || ch == '"') {
        plain = false;
        nul = nul || ch == 0;
      }
    }
    // A text a spreadsheet would run as a formula is written as text.
    plain = plain && !reads_as_formula(std::string_view(field, length));
    if (k > 0) append_csv_separator(out);
    if (plain) {
      out.append(field, length);
      continue;
    }
    text.clear();
    append_cp437_as_utf8(text, std::string_view(field, length));
    append_csv_field(out, text);
  }
  end_csv_row(out);
  return nul;
}

namespace {

// The input of a file from its start, past its byte order mark.
std::unique_ptr<ByteInput> file_input(FileSystem& fs, int fd, std::size_t window) {
  auto input = std::make_unique<ByteInput>(fs, fd, 0, window);
  input->skip_byte_order_mark();
  return input;
}

// The separator of a file by its header row, from its first bytes.
char file_separator(FileSystem& fs, int fd) {
  ByteInput start(fs, fd, 0);
  start.skip_byte_order_mark();
  return separator_of_header_row(start.window());
}

}  // namespace

CsvRecordReader::CsvRecordReader(std::string_view text, const std::vector<HeaderCaptions>& headers)
    : CsvRecordReader(std::make_unique<ByteInput>(without_byte_order_mark(text)), headers,
                      separator_of_header_row(without_byte_order_mark(text))) {}

CsvRecordReader::CsvRecordReader(FileSystem& fs, int fd, const std::vector<HeaderCaptions>& headers,
                                 std::size_t window)
    : CsvRecordReader(file_input(fs, fd, window), headers, file_separator(fs, fd)) {}

CsvRecordReader::CsvRecordReader(std::unique_ptr<ByteInput> input,
                                 const std::vector<HeaderCaptions>& headers, char separator,
                                 bool check_utf8)
    : input_(std::move(input)), reader_(*input_, separator) {
  if (check_utf8) reader_.check_utf8();
  read_first_row(headers);
}

void CsvRecordReader::read_first_row(const std::vector<HeaderCaptions>& headers) {
  last_ = reader_.next_row(cells_, count_);
  // A first row with a cell cut short, or filled cells past the kept ones, is no header.
  if (last_ == CsvReader::Next::row && reader_.filled_column_past_kept() == 0) {
    bool cut = false;
    for (std::size_t k = 0; k < count_; ++k) cut = cut || reader_.cell_cut(k);
    if (!cut) header_subset_ = match_header(reader_, cells_, count_, headers);
  }
  pending_ = header_subset_ == 0;
}

CsvRecordReader::Next CsvRecordReader::next(std::string& out) {
  if (!error_.what.empty()) return Next::error;
  // The first row, read as a record because it is no header the data file knows.
  const bool first_row = pending_;
  // Too many columns in that row is most likely a header of another program's.
  std::string too_many(kTooManyColumns);
  if (first_row) too_many.append(kUnknownHeaderHint);
  if (pending_)
    pending_ = false;
  else if (last_ == CsvReader::Next::row)
    last_ = reader_.next_row(cells_, count_);
  if (last_ == CsvReader::Next::end) return Next::end;
  if (last_ == CsvReader::Next::not_utf8) return Next::not_utf8;
  error_.line = reader_.line();
  if (last_ == CsvReader::Next::open_quote) {
    error_.what = "a quoted field is not closed";
    return Next::error;
  }
  for (std::size_t k = 0; k < count_; ++k) {
    std::string_view cell = without_formula_mark(cells_[k], reader_.cell_quoted(k));
    error_.column = static_cast<long>(k + 1);
    if (k >= static_cast<std::size_t>(kFieldCount)) {
      if (reader_.cell_cut(k) || cell.find_first_not_of(' ') != std::string_view::npos) {
        error_.what = too_many;
        return Next::error;
      }
      continue;
    }
    if (reader_.cell_cut(k)) {
      error_.what = "a field of " + std::to_string(reader_.cell_characters(k)) +
                    " characters (at most 50 fit)";
      return Next::error;
    }
    const std::size_t start = out.size();
    append_latin_text(cell, error_.line, out, tally_);
    std::size_t length = out.size() - start;
    if (length > static_cast<std::size_t>(kFieldWidth)) {
      // Trailing blanks past the field's width are only filling.
      std::size_t end = out.find_last_not_of(' ');
      std::size_t text_length = end == std::string::npos || end < start ? 0 : end + 1 - start;
      if (text_length > static_cast<std::size_t>(kFieldWidth)) {
        error_.what = "a field of " + std::to_string(text_length) + " characters (at most 50 fit)";
        return Next::error;
      }
      out.resize(start + kFieldWidth);
    } else {
      out.append(kFieldWidth - length, ' ');
    }
  }
  if (reader_.filled_column_past_kept() != 0) {
    error_.column = static_cast<long>(reader_.filled_column_past_kept());
    error_.what = too_many;
    return Next::error;
  }
  for (std::size_t k = count_; k < static_cast<std::size_t>(kFieldCount); ++k)
    out.append(kFieldWidth, ' ');
  error_.column = 0;
  return Next::record;
}

}  // namespace recordia
