// What a printer destination tells of the job it took last: where it went, what the
// destination said, and whether it printed at once. The print log writes it down.
#pragma once

#include <string>

#include "platform/printer_port.h"

namespace recordia {

struct JobReceipt {
  std::string
      where;  // "file LPT1.PRN", "command 'lp'", "queue Office, job 17"; empty: nothing sent
  std::string detail;   // the destination's own words: a command's output, the server's reason
  std::string warning;  // taken, but not printed yet (a stopped queue holds it)
  int pages = 0;        // the pages drawn, where the destination drew them (0: not known)
};

// A destination that keeps a receipt of its job. The receipt of a job is made afresh at its
// begin_job() and is complete when its end_job() returns or raises, or its write() raises.
class ReceiptSink : public PrinterSink {
 public:
  const JobReceipt& receipt() const { return receipt_; }

 protected:
  JobReceipt receipt_;
};

}  // namespace recordia
