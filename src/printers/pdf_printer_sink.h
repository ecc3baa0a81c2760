// The PDF printer destinations: each printout rendered as PDF (on the paper; its labels onto a
// label sheet when one is set, from the cell after the last one used) and written to a
// numbered file of its own (pdf:PATH.pdf) or piped to a run of a command (pdf|COMMAND).
#pragma once

#include <optional>
#include <string>

#include "pdf/job_pdf.h"
#include "pdf/label_sheets.h"
#include "pdf/paper.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "printers/command_job.h"
#include "printers/job_receipt.h"
#include "printers/sheet_position.h"
#include "printers/spool_file.h"
#include "printers/spooled_job.h"

namespace recordia {

// Where a rendered PDF printout goes.
struct PdfOutput {
  std::string file_pattern;  // pdf:PATH.pdf (empty when piped)
  std::string command;       // pdf|COMMAND
};

// What the last job of a PDF destination became, for the print log.
struct PdfJobReport {
  bool printed = false;       // a PDF was made and taken by its file or command
  std::string file;           // the numbered file written (pdf:PATH), or empty
  RenderedPrintout rendered;  // without its PDF bytes
  std::string notes;          // why the labels print small; a sheet position not kept
};

// Keeps a job's bytes (in a spool) and label marks; at its end renders them as PDF and writes the
// PDF to a new numbered file or pipes it to a command. Plain pages are on the paper; labels, when a
// sheet is set, go on it from the sheet's next cell in positions (or from the cell the
// setting names, for the first printout with labels on the sheet), and the cell after the
// last one used is kept there once the PDF has been taken. A job that prints nothing (only
// paper feeds) makes no PDF. end_job() raises BasicError: 57 when the PDF cannot be drawn
// (no font) or the command fails, 24 when the command takes nothing, 76, 70, 27 or 57 when
// the file cannot be written. Its receipt holds where the PDF went, its pages, what the
// command said; the reasons of labels on plain pages are noted for the print log.
class PdfPrinterSink : public ReceiptSink {
 public:
  PdfPrinterSink(PdfOutput output, std::optional<SheetChoice> sheet,
                 int timeout_ms = kPrinterTimeoutMs, PaperSetting paper = {},
                 SheetPositions positions = SheetPositions(""),
                 FileSystem& fs = posix_file_system());

  const PdfJobReport& last_job() const { return last_job_; }

  void begin_job() override {
    job_ = SpooledJob(fs_);
    receipt_ = {};
  }
  // These raise BasicError (a printer error number) when the job's spool cannot be written.
  void write(std::string_view bytes) override {
    spooling([&] { job_.write(bytes); });
  }
  void mark_label() override {
    spooling([&] { job_.mark_label(); });
  }
  void mark_plain() override {
    spooling([&] { job_.mark_plain(); });
  }
  void mark_set_condensed() override { job_.mark_set_condensed(); }
  void end_job() override;

 protected:
  // The job as it was written, taken out of the sink (which starts afresh).
  SpooledJob take_job();
  // Renders the job (labels from the sheet's next cell) into a spool, hands it to deliver()
  // and keeps the sheet's next cell once it is taken. Raises as end_job().
  void render_and_deliver(const SpooledJob& job);
  // Sends the PDF of the job where it goes: the numbered file or the command. Sets the
  // receipt's place and what the command said; raises BasicError when it cannot.
  virtual void deliver(SpoolFile& pdf, const RenderedPrintout& rendered);

  const std::optional<SheetChoice>& sheet() const { return sheet_; }
  const PaperSetting& paper() const { return paper_; }
  int timeout_ms() const { return timeout_ms_; }
  FileSystem& file_system() const { return fs_; }

 private:
  // Runs a step of spooling the job; a failure is the spool's, which the receipt says (the
  // printer error number alone would blame the destination).
  template <typename Step>
  void spooling(Step step) {
    try {
      step();
    } catch (const BasicError&) {
      receipt_.detail = "the printout could not be spooled in " + spool_folder();
      throw;
    }
  }

  FileSystem& fs_;
  PdfOutput output_;
  std::optional<SheetChoice> sheet_;
  int timeout_ms_;
  PaperSetting paper_;
  SheetPositions positions_;
  std::optional<int> start_given_;  // NAME@N, until a printout has put labels on the sheet
  SpooledJob job_;
  PdfJobReport last_job_;
  int next_number_ = 0;  // 0: not looked for yet
};

// The name of job number n of pdf:PATH: "LABELS.pdf" and 1 give "LABELS-0001.pdf"; a PATH
// without ".pdf" gets "-0001.pdf" appended.
std::string numbered_pdf_name(const std::string& pattern, int n);

// Gives the PDF of the spool (made in the folder of pattern) a new name of pattern and the
// first free number from *next on (looked for in the folder when *next is 0): a link, so a
// reader sees a whole file and no file is overwritten. Sets *next past the number used and
// returns the file's name. Raises BasicError (70, 27, 57).
std::string name_numbered_pdf(FileSystem& fs, const std::string& pattern, SpoolFile& pdf,
                              int* next);

// The folder a numbered PDF file of pattern goes in.
std::string numbered_pdf_folder(const std::string& pattern);

}  // namespace recordia
