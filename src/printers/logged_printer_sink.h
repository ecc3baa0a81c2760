// A printer destination whose every job gets its line in the print log: it passes the job on
// to the destination and, when the job is over (taken, or failed), writes down what it was,
// where it went and how it ended, with the destination's own words and the notes made for it.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_port.h"
#include "printers/job_description.h"
#include "printers/job_receipt.h"
#include "printers/print_log.h"

namespace recordia {

class LoggedPrinterSink : public PrinterSink {
 public:
  // Logs the jobs of destination to the log at log_path (empty: none is written, the entries
  // are still kept). A destination that keeps no receipt is logged without its place.
  LoggedPrinterSink(std::unique_ptr<PrinterSink> destination, std::string log_path);

  void begin_job() override;
  void describe_job(const JobDescription& description) override;
  void write(std::string_view bytes) override;
  void mark_label() override;
  void mark_plain() override;
  void mark_set_condensed() override { destination_->mark_set_condensed(); }
  void end_job() override;

  // The entry of the last job that sent something or failed; its time is 0 before any.
  const PrintLogEntry& last_entry() const { return last_; }
  // True when the last entry reached the log.
  bool last_entry_logged() const { return logged_; }
  // Why the last entry did not reach the log.
  const std::string& log_problem() const { return log_problem_; }
  const std::string& log_path() const { return log_path_; }

 private:
  // Makes the job's entry with the error number (0: printed) and logs it.
  void log(int error);

  std::unique_ptr<PrinterSink> destination_;
  const ReceiptSink* receipts_;  // the destination, when it keeps receipts
  std::string log_path_;
  JobDescription description_;
  int labels_ = 0;  // labels, or envelope inserts (text marked as no label)
  long long line_feeds_ = 0;
  bool sent_ = false;        // a byte of the job was written
  bool logged_job_ = false;  // this job's line is written (a failed write ends the job)
  PrintLogEntry last_;
  bool logged_ = false;
  std::string log_problem_;
};

}  // namespace recordia
