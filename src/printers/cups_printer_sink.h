// The printer destination cups:QUEUE (cups: alone for the default queue): each printout one
// job of the print system, sent through libcups without a command. The job is named after the
// data file and what it prints ("CLIENTS: 30 labels"). A queue with a driver gets the PDF that
// the PDF destinations draw (on the paper; labels on the label sheet when one is set, from
// its next cell), with the paper as the job's media and print scaling off for a sheet (the
// cells must stay where they are) and fit for plain pages (nothing cropped); a queue without
// one gets the printer's own codes unchanged, with the paper as its media.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "printers/cups_connection.h"
#include "printers/job_description.h"
#include "printers/pdf_printer_sink.h"

namespace recordia {

class CupsPrinterSink : public PdfPrinterSink {
 public:
  // queue empty: the server's default queue. The server must answer within timeout_ms.
  CupsPrinterSink(std::string queue, std::optional<SheetChoice> sheet,
                  int timeout_ms = kPrinterTimeoutMs, PaperSetting paper = {},
                  SheetPositions positions = SheetPositions(""));

  void begin_job() override {
    description_ = {};
    PdfPrinterSink::begin_job();
  }
  void describe_job(const JobDescription& description) override { description_ = description; }
  // Sends the job. A job of no bytes, or one with nothing to draw for a PDF queue (only paper
  // feeds), sends nothing. Raises BasicError (cups_error_number): no server, no such queue, a
  // queue that does not accept jobs or a job the server refuses 57, no answer in time 24; the
  // receipt keeps the server's reason. A stopped queue takes the job and holds it: the
  // receipt's warning says so.
  void end_job() override;

 protected:
  // Sends the PDF as the job, on the sheet's paper unscaled or on the paper fitted.
  void deliver(SpoolFile& pdf, const RenderedPrintout& rendered) override;

 private:
  // The queue a job is being sent to, while end_job() runs.
  struct Sending {
    CupsConnection* connection = nullptr;
    CupsQueue queue;
    int labels = 0;
  };

  // Creates the job, sends the document and checks that the server has it; a stopped queue's
  // hold is noted in the receipt. Raises BasicError with the server's reason in the receipt.
  // The document comes from read_pieces, which hands it to its argument piece by piece (until
  // that returns false) and returns 0 or a printer error number.
  using DocumentPieces = std::function<int(const std::function<bool(std::string_view)>&)>;
  void send(const DocumentPieces& read_pieces, const char* format, const std::string& media,
            const char* scaling);
  // Keeps the reason in the receipt and raises the error number.
  [[noreturn]] void fail(int number, std::string reason);

  std::string queue_;
  JobDescription description_;
  Sending sending_;
};

}  // namespace recordia
