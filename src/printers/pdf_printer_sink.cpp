#include "printers/pdf_printer_sink.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pdf/job_pdf.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "platform/print_job_notes.h"
#include "printers/print_log.h"
#include "printers/printer_io.h"

namespace recordia {

namespace {

bool ends_with_pdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".pdf";
}

// The highest job number of pattern already in its folder, 0 when there is none.
int highest_number_present(FileSystem& fs, const std::string& pattern) {
  const std::size_t slash = pattern.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  const std::string one = numbered_pdf_name(pattern, 1);
  const std::string base = one.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string prefix = base.substr(0, base.size() - 8);  // before "0001.pdf"
  const std::string suffix = base.substr(base.size() - 4);
  std::vector<std::string> names;
  if (fs.list_folder(folder, names) != 0) return 0;
  int highest = 0;
  for (const std::string& name : names) {
    if (name.size() < prefix.size() + suffix.size() + 4) continue;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    highest = std::max(highest, std::stoi(digits));
  }
  return highest;
}

// Notes each line of the text for the print log.
void note_lines(const std::string& text) {
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    if (end > from) note_print_job(text.substr(from, end - from));
    from = end + 1;
  }
}

}  // namespace

PdfPrinterSink::PdfPrinterSink(PdfOutput output, std::optional<SheetChoice> sheet, int timeout_ms,
                               PaperSetting paper, SheetPositions positions, FileSystem& fs)
    : fs_(fs),
      output_(std::move(output)),
      sheet_(sheet),
      timeout_ms_(timeout_ms),
      paper_(std::move(paper)),
      positions_(std::move(positions)),
      job_(fs) {
  if (sheet_ && sheet_->start_cell_given) start_given_ = sheet_->start_cell;
}

SpooledJob PdfPrinterSink::take_job() {
  SpooledJob job = std::move(job_);
  job_ = SpooledJob(fs_);
  return job;
}

void PdfPrinterSink::end_job() { render_and_deliver(take_job()); }

void PdfPrinterSink::deliver(SpoolFile& pdf, const RenderedPrintout&) {
  if (!output_.command.empty()) {
    receipt_.where = "command '" + output_.command + "'";
    std::unique_ptr<CommandJob> command;
    try {
      command = std::make_unique<CommandJob>(output_.command, timeout_ms_);
      if (int error = pdf.read_pieces([&](std::string_view piece) {
            command->write(piece);
            return true;
          }))
        throw BasicError{error};
      command->finish();
    } catch (const BasicError& error) {
      receipt_.detail = command_failure_text(command.get(), error.number);
      throw;
    }
    receipt_.detail = command->output();
    return;
  }
  receipt_.where = file_place(output_.file_pattern);  // where it was to go, if it cannot
  last_job_.file = name_numbered_pdf(fs_, output_.file_pattern, pdf, &next_number_);
  receipt_.where = file_place(last_job_.file);
}

void PdfPrinterSink::render_and_deliver(const SpooledJob& job) {
  last_job_ = PdfJobReport{};
  std::optional<SheetChoice> sheet = sheet_;
  // The sheet's cells are this printout's from the reading of its next cell to the keeping of
  // the one after its labels: another program printing meanwhile waits for them.
  std::optional<SheetPositions::Hold> hold;
  if (sheet) hold.emplace(positions_);
  if (sheet) sheet->start_cell = start_given_ ? *start_given_ : positions_.next_cell(*sheet->sheet);
  std::optional<RenderedPrintout> rendered;
  // The PDF goes into a spool as cairo makes it: beside the numbered files it becomes one of,
  // or in the temporary folder for a command or a queue.
  const bool to_file = !output_.file_pattern.empty();
  if (to_file) receipt_.where = file_place(output_.file_pattern);
  SpoolFile pdf(fs_, to_file ? numbered_pdf_folder(output_.file_pattern) : spool_folder(), "pdf",
                to_file ? SpoolName::kept : SpoolName::removed);
  const PdfSink spool_sink = [&pdf](std::string_view part) { return pdf.write(part); };
  try {
    rendered = render_printout_pdf(job.stream(),
                                   RenderOptions{paper_, sheet ? &*sheet : nullptr, &spool_sink});
  } catch (const BasicError&) {
    receipt_.detail = "the printout could not be read back from its spool";
    throw;
  } catch (const std::exception& error) {
    if (pdf.error() != 0) {
      receipt_.detail = "the PDF could not be written";
      throw BasicError{pdf.error()};
    }
    // No font or no cairo surface: nothing can be printed.
    receipt_.detail = std::string("the PDF could not be drawn: ") + error.what();
    throw BasicError{kIoFault};
  }
  if (!rendered) {
    receipt_.where.clear();  // nothing drawn: no file was made, nothing went anywhere
    return;
  }
  last_job_.rendered = *rendered;
  // Said once the printout is over, on the screen too: the labels are all on the sheet, but
  // small.
  const std::string small = sheet ? rendered->small_text_reason(*sheet->sheet) : std::string();
  if (!small.empty()) last_job_.notes = small + "\n";
  const std::string overprinted = rendered->overprint_reason();
  if (!overprinted.empty()) last_job_.notes += overprinted + "\n";
  receipt_.pages = rendered->plain_pages + rendered->sheet_pages;
  try {
    deliver(pdf, *rendered);
  } catch (const BasicError&) {
    note_lines(last_job_.notes);
    throw;
  }
  last_job_.printed = true;
  if (!small.empty()) show_printout_notice("Labels printed small: " + small);
  if (!overprinted.empty()) show_printout_notice("PDF " + overprinted);
  // The cells are used once the PDF has gone where it was sent.
  if (sheet && rendered->labels_on_sheet > 0) {
    start_given_.reset();
    const std::string error = positions_.set_next_cell(*sheet->sheet, rendered->next_cell);
    if (!error.empty()) last_job_.notes += "the sheet position was not kept: " + error + "\n";
  }
  note_lines(last_job_.notes);
}

std::string numbered_pdf_name(const std::string& pattern, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", n);
  if (ends_with_pdf(pattern))
    return pattern.substr(0, pattern.size() - 4) + number + pattern.substr(pattern.size() - 4);
  return pattern + number + ".pdf";
}

std::string numbered_pdf_folder(const std::string& pattern) {
  const std::size_t slash = pattern.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : pattern.substr(0, slash);
}

std::string name_numbered_pdf(FileSystem& fs, const std::string& pattern, SpoolFile& pdf,
                              int* next) {
  if (*next <= 0) *next = highest_number_present(fs, pattern) + 1;
  // A link never replaces a file: a number taken meanwhile is skipped.
  for (;;) {
    std::string name = numbered_pdf_name(pattern, *next);
    const int rc = pdf.give_name(name);
    if (rc == 0) {
      ++*next;
      return name;
    }
    if (rc != -EEXIST) throw BasicError{rc};
    ++*next;
  }
}

}  // namespace recordia
