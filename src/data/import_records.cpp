#include "data/import_records.h"

#include "data/exchange_text.h"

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
                                          : utf8 ? TextEncoding::utf8 : TextEncoding::windows_1252;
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
      note_ = "read as Windows-1252, as it is not UTF-8 (saved as \"CSV UTF-8\" it reads as it "
              "stands)";
  } else {
    text_ = bytes;
  }

  // A layout that holds no contacts (GENERIC, INVENTORY) takes them as MAIL-2 does.
  target_roles_ = layout_roles(target.captions);
  roles_ = holds_contacts(target_roles_) ? target_roles_ : kMail2Roles;

  if (looks_like_vcard(text_)) {
    if (!target.mapping.empty()) {
      error_ = "--map is for CSV files; a vCard file is read by its properties";
      return;
    }
    vcard_ = std::make_unique<VcardReader>(text_);
    preset_ = kMail2;
    return;
  }

  // A first row of captions: the columns are fields 1 to 6.
  if (target.mapping.empty()) {
    positional_ = std::make_unique<CsvRecordReader>(text_, target.headers);
    if (positional_->header_subset() != 0) {
      preset_ = positional_->header_subset();
      had_header_ = true;
      return;
    }
  }
  // Else the header row's roles, or the hand mapping.
  rows_ = std::make_unique<CsvReader>(text_, separator_of_header_row(text_));
  CsvReader::Next first = rows_->next_row(cells_, count_);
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
      case CsvRecordReader::Next::record: return Next::record;
      case CsvRecordReader::Next::end: return Next::end;
      case CsvRecordReader::Next::error: return fail(positional_->error().message());
    }
  }
  if (vcard_) {
    long line = 0;
    switch (vcard_->next_contact(contact_, line)) {
      case VcardReader::Next::record: break;
      case VcardReader::Next::end: return Next::end;
      case VcardReader::Next::error: return fail(vcard_->error().message());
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
      case CsvReader::Next::row: break;
      case CsvReader::Next::end: return Next::end;
      case CsvReader::Next::open_quote:
        return fail("line " + std::to_string(rows_->line()) + ": a quoted field is not closed");
    }
  }
  first_row_pending_ = false;
  contacts_->read_row(cells_, count_, contact_);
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
      std::string text = "not imported:";
      for (std::size_t k = 0; k < names.size(); ++k) text += (k ? ", " : " ") + names[k];
      lines.push_back(text);
    }
  }
  if (vcard_)
    for (const VcardNotice& notice : vcard_->notices()) lines.push_back(notice.message());
  const ContactTally& tally = positional_ ? positional_->tally() : tally_;
  for (std::string& line : tally.summary()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace recordia
