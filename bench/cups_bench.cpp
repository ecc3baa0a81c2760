// A print queue: 10,000 standard labels of one print run sent to a PDF queue of a cupsd of
// the benchmark's own (the tests' scratch server, tests/cups/cups_server.h), from the start
// of the run to the server's answer that it has the job, on continuous forms and on 5160
// sheets; and one label. Each figure is measured RUNS times in one process; the driver prints
// this process's processor seconds (user and system; the server's are not in them) and wall
// seconds as min/median/max. bench/cups_bench.sh runs it.
//   cups_bench [RUNS [LABELS]]    LABELS: 10,000
// Exits 77 (skipped) when the scratch server cannot start here.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "cpu_seconds.h"
#include "cups/cups_server.h"
#include "grouped_count.h"
#include "pdf/label_sheets.h"
#include "print/print_commands.h"
#include "printers/cups_printer_sink.h"
#include "printers/job_description.h"
#include "printers/logged_printer_sink.h"
#include "testing/scripted_terminal.h"
#include "typical_address.h"

namespace recordia {
namespace {

// One print run of labels standard labels of DEMO to the sink, as a sort-print run sends it.
void print_run(PrinterSink& sink, int labels) {
  ScriptedTerminal terminal;
  Console console(terminal);
  PrinterPort port(sink);
  App app(console, port);
  app.state.current_file_name = "DEMO";
  Printout run(port, {"DEMO", PrintoutKind::Labels});
  set_typical_address(app.state);
  for (int n = 1; n <= labels; ++n) print_standard_label(app.printer, app.state);
  run.finish();
}

}  // namespace
}  // namespace recordia

int main(int argc, char** argv) {
  using namespace recordia;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const int labels = argc > 2 ? std::atoi(argv[2]) : 10000;
  const std::string run_of = grouped_count(labels) + " labels, cups:pdfq, ";
  cups_test::CupsServer server;
  if (!server.ready()) {
    std::fprintf(stderr, "cups_bench: %s\n", server.problem().c_str());
    return 77;
  }
  const std::string log = server.folder() + "/print.log";
  LoggedPrinterSink plain(std::make_unique<CupsPrinterSink>("pdfq", std::nullopt), log);
  print_run(plain, 1);  // the font is looked up once per program
  measure("1 label, cups:pdfq, key to accepted", runs * 4, [&] { print_run(plain, 1); });
  measure((run_of + "plain pages").c_str(), runs, [&] { print_run(plain, labels); });
  std::printf("  %s, %zu bytes of PDF\n", plain.last_entry().what.c_str(),
              server.job_document(server.newest_job()).size());
  LoggedPrinterSink sheets(
      std::make_unique<CupsPrinterSink>("pdfq", SheetChoice{find_label_sheet("5160"), 1}), log);
  measure((run_of + "5160 sheets").c_str(), runs, [&] { print_run(sheets, labels); });
  std::printf("  %s\n", sheets.last_entry().what.c_str());
  const int job = server.newest_job();
  std::printf("  last job %d: %zu bytes of PDF, %s\n", job, server.job_document(job).size(),
              server.job_attributes(job)["job-name"].c_str());
  return 0;
}
