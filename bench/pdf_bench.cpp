// The PDF printer: 10,000 standard labels of a print run rendered to one PDF on plain Letter
// and A4 pages and on 5160 label sheets, and one label printed by the record screen's PL command
// through "pdf|cat >/dev/null", from the command to the command's exit. Each figure is
// measured RUNS times in one process; the driver prints processor seconds (user and system)
// and wall seconds as min/median/max, and the size of the PDF. bench/pdf_bench.sh runs it.
//   pdf_bench [OUT [RUNS [LABELS]]]    the PDFs go to the folder OUT (/tmp); LABELS: 10,000
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "cpu_seconds.h"
#include "grouped_count.h"
#include "pdf/job_pdf.h"
#include "pdf/label_sheets.h"
#include "print/print_commands.h"
#include "printers/printer_destination.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

void set_fields(State& s, int n) {
  const std::string lines[] = {"CUSTOMER " + std::to_string(n),
                               "ATTN: PURCHASING DEPARTMENT",
                               std::to_string(100 + n % 900) + " WEST INDUSTRIAL PARKWAY",
                               "SUITE " + std::to_string(n % 50),
                               "DENVER, CO 8020" + std::to_string(n % 10),
                               "03-05-1993"};
  for (int k = 1; k <= kFieldCount; ++k) {
    std::string field = lines[k - 1];
    field.resize(kFieldWidth, ' ');
    s.working_field(k) = field;
  }
}

// The job of a print run of labels standard labels, as the sort-print run sends it.
PrinterJob label_run(int labels) {
  MemoryPrinterSink sink;
  PrinterPort port(sink);
  ScriptedTerminal terminal;
  Console console(terminal);
  App app(console, port);
  Printout run(port);
  for (int n = 1; n <= labels; ++n) {
    set_fields(app.state, n);
    print_standard_label(app.printer, app.state);
  }
  run.finish();
  return sink.jobs().at(0);
}

}  // namespace
}  // namespace recordia

int main(int argc, char** argv) {
  using namespace recordia;
  const std::string out = argc > 1 ? argv[1] : "/tmp";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const int labels = argc > 3 ? std::atoi(argv[3]) : 10000;
  const std::string run_of = grouped_count(labels) + " labels, ";
  const PrinterJob job = label_run(labels);
  std::string pdf;
  {
    // The font is looked up once per program; the first label below pays for it.
    ScriptedTerminal terminal;
    Console console(terminal);
    auto sink = make_printer_sink("pdf|cat >/dev/null");
    PrinterPort port(*sink);
    App app(console, port);
    set_fields(app.state, 1);
    const double c = cpu_seconds(), w = wall_seconds();
    print_with_layout_key(app.printer, app.state, "01-01-2027", 'L');
    std::printf("%-34s cpu s %.3f | wall s %.3f\n", "first PL label, pdf|cat (cold)",
                cpu_seconds() - c, wall_seconds() - w);
    measure("PL label, pdf|cat, key to exit", runs * 4,
            [&] { print_with_layout_key(app.printer, app.state, "01-01-2027", 'L'); });
  }
  const PaperSetting letter{letter_paper(), kDefaultMargin};
  const PaperSetting a4{a4_paper(), kDefaultMargin};
  measure((run_of + "Letter plain pages").c_str(), runs, [&] {
    pdf = render_job_pdf(job, RenderOptions{letter, nullptr})->pdf;
  });
  std::ofstream(out + "/labels.pdf", std::ios::binary) << pdf;
  std::printf("  PDF size %zu bytes\n", pdf.size());
  measure((run_of + "A4 plain pages").c_str(), runs, [&] {
    pdf = render_job_pdf(job, RenderOptions{a4, nullptr})->pdf;
  });
  std::ofstream(out + "/labels-a4.pdf", std::ios::binary) << pdf;
  std::printf("  PDF size %zu bytes\n", pdf.size());
  SheetChoice sheet{find_label_sheet("5160"), 1};
  measure((run_of + "5160 sheets").c_str(), runs, [&] {
    pdf = render_job_pdf(job, RenderOptions{letter, &sheet})->pdf;
  });
  std::ofstream(out + "/sheets.pdf", std::ios::binary) << pdf;
  std::printf("  PDF size %zu bytes\n", pdf.size());
  return 0;
}
