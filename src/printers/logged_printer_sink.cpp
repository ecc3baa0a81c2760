#include "printers/logged_printer_sink.h"

#include <algorithm>

#include "platform/jumps.h"

namespace recordia {

namespace {
// Plain printouts are counted in pages of continuous forms, 66 lines each.
constexpr long long kFormLines = 66;
}  // namespace

LoggedPrinterSink::LoggedPrinterSink(std::unique_ptr<PrinterSink> destination, std::string log_path)
    : destination_(std::move(destination)),
      receipts_(dynamic_cast<const ReceiptSink*>(destination_.get())),
      log_path_(std::move(log_path)) {}

void LoggedPrinterSink::begin_job() {
  description_ = {};
  labels_ = 0;
  line_feeds_ = 0;
  sent_ = false;
  logged_job_ = false;
  take_print_job_notes();  // notes of an earlier job that never ended are not this job's
  destination_->begin_job();
}

void LoggedPrinterSink::describe_job(const JobDescription& description) {
  description_ = description;
  destination_->describe_job(description);
}

void LoggedPrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  sent_ = true;
  line_feeds_ += std::count(bytes.begin(), bytes.end(), '\n');
  try {
    destination_->write(bytes);
  } catch (const BasicError& error) {
    log(error.number);
    throw;
  }
}

void LoggedPrinterSink::mark_label() {
  ++labels_;
  destination_->mark_label();
}

void LoggedPrinterSink::mark_plain() {
  if (description_.kind == PrintoutKind::EnvelopeInserts) ++labels_;
  destination_->mark_plain();
}

void LoggedPrinterSink::end_job() {
  try {
    destination_->end_job();
  } catch (const BasicError& error) {
    log(error.number);
    throw;
  }
  if (sent_) log(0);
}

void LoggedPrinterSink::log(int error) {
  if (logged_job_) return;
  logged_job_ = true;
  PrintLogEntry entry;
  entry.time = std::time(nullptr);
  entry.data_file = description_.data_file;
  int pages = receipts_ ? receipts_->receipt().pages : 0;
  if (pages == 0 && line_feeds_ > 0)
    pages = static_cast<int>((line_feeds_ + kFormLines - 1) / kFormLines);
  entry.what = printout_summary(description_.kind, labels_, pages);
  if (receipts_) {
    entry.where = receipts_->receipt().where;
    entry.detail = receipts_->receipt().detail;
    entry.warning = receipts_->receipt().warning;
  }
  entry.error = error;
  entry.notes = take_print_job_notes();
  last_ = std::move(entry);
  log_problem_.clear();
  logged_ = append_print_log(log_path_, last_, posix_file_system(), &log_problem_);
  // What the log alone would keep from the user.
  if (!last_.warning.empty()) show_printout_notice("Printout held: " + last_.warning);
  if (!logged_ && !log_path_.empty())
    show_printout_notice("The print log was not written: " + log_problem_);
}

}  // namespace recordia
