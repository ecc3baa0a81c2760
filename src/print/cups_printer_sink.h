// The printer destination cups:QUEUE (cups: alone for the default queue): each printout one
// job of the print system, sent through libcups without a command. The job is named after the
// data file and what it prints ("CLIENTS: 30 labels"); a queue with a driver gets the PDF the
// renderer draws (labels on the label sheet when one is set), with the paper as its media and
// print scaling off for a sheet (the cells must stay where they are) and fit for plain pages
// (nothing cropped); a queue without one gets the printer's own codes unchanged.
#pragma once

#include <optional>
#include <string>

#include "print/command_job.h"
#include "print/job_receipt.h"
#include "pdf/label_sheets.h"
#include "platform/printer_port.h"

namespace recordia {

// The paper of plain pages for a print queue's media: RECORDIA_PAPER (a4, letter or legal,
// any case), else Letter.
std::string plain_paper_name();

class CupsPrinterSink : public ReceiptSink {
 public:
  // queue empty: the server's default queue. The server must answer within timeout_ms.
  CupsPrinterSink(std::string queue, std::optional<SheetChoice> sheet,
                  int timeout_ms = kPrinterTimeoutMs);

  void begin_job() override;
  void describe_job(const JobDescription& description) override { description_ = description; }
  void write(std::string_view bytes) override { job_.bytes.append(bytes); }
  void mark_label() override { job_.label_starts.push_back(job_.bytes.size()); }
  void mark_set_condensed() override { job_.set_condensed = true; }
  // Sends the job. A job of no bytes, or one with nothing to draw for a PDF queue (only paper
  // feeds), sends nothing. Raises BasicError (cups_error_number): no server, no such queue, a
  // queue that does not accept jobs or a job the server refuses 57, no answer in time 24; the
  // receipt keeps the server's reason. A stopped queue takes the job and holds it: the
  // receipt's warning says so.
  void end_job() override;

 private:
  // Keeps the reason in the receipt and raises the error number.
  [[noreturn]] void fail(int number, std::string reason);

  std::string queue_;
  std::optional<SheetChoice> sheet_;
  int timeout_ms_;
  JobDescription description_;
  PrinterJob job_;
};

}  // namespace recordia
