// Peak memory of a long printout through a PDF printer: LABELS standard labels of six lines
// (eleven to a 66-line page of continuous forms), each as the program sends it, through the
// destination DEST (for example "pdf:/tmp/x/L.pdf" or "pdf|cat >/dev/null") and, when SHEET
// is given, onto that label sheet. Prints the peak resident memory before and after the
// printout, the processor and wall seconds it took. bench/pdf_memory.sh runs it.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpu_seconds.h"
#include "platform/jumps.h"
#include "printers/printer_destination.h"

namespace {

long peak_kb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace recordia;
  if (argc < 3) {
    std::fprintf(stderr, "usage: pdf_memory LABELS DEST [SHEET]\n");
    return 2;
  }
  const int labels = std::atoi(argv[1]);
  std::string problem;
  auto sink = make_printer_sink(argv[2], argc > 3 ? argv[3] : "", problem);
  if (!sink) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  const long before = peak_kb();
  const double c = cpu_seconds(), w = wall_seconds();
  try {
    sink->begin_job();
    for (int n = 1; n <= labels; ++n) {
      sink->mark_label();
      sink->write("CUSTOMER " + std::to_string(n) + "\r\nATTN: PURCHASING DEPARTMENT\r\n" +
                  std::to_string(100 + n % 900) + " WEST INDUSTRIAL PARKWAY\r\nSUITE " +
                  std::to_string(n % 50) + "\r\nDENVER, CO 80202\r\n\r\n");
    }
    sink->end_job();
  } catch (const BasicError& error) {
    std::fprintf(stderr, "printer error %d\n", error.number);
    return 1;
  }
  std::printf("%d labels: peak %ld KB before, %ld KB after; cpu s %.2f, wall s %.2f\n", labels,
              before, peak_kb(), cpu_seconds() - c, wall_seconds() - w);
  return 0;
}
