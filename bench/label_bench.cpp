// The label benchmark driver: 10,000 standard labels printed to a file destination, as a
// searched or sorted print run sends them, against the floor of 10,000 plain write() calls of
// the same bytes to a file opened the same way. bench/search_bench.sh runs both and compares
// the processor time of the two processes.
//
//   label_bench labels FILE    10,000 labels through the printer port to FILE (appended)
//   label_bench writes FILE    the bytes of one label written 10,000 times to FILE
//
// Each prints "loop_cpu SECONDS": the user and system time of the loop alone.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "core/app.h"
#include "cpu_seconds.h"
#include "print/print_commands.h"
#include "printers/printer_destination.h"
#include "testing/scripted_terminal.h"
#include "typical_address.h"

namespace {

using namespace recordia;

constexpr int kLabels = 10000;

// A program over the scripted terminal whose working record is a typical address.
struct LabelProgram {
  explicit LabelProgram(PrinterSink& sink)
      : console(terminal), printer(sink), app(console, printer) {
    set_typical_address(app.state);
  }
  ScriptedTerminal terminal;
  Console console;
  PrinterPort printer;
  App app;
};

int print_labels(const std::string& path) {
  PathPrinterSink file(path);
  LabelProgram program(file);
  const double start = cpu_seconds();
  {
    // One printout, as a search or sort-print run is: one job, one write per label.
    Printout printout(program.printer);
    for (int i = 0; i < kLabels; ++i) print_standard_label(program.app.printer, program.app.state);
    printout.finish();
  }
  std::cout << "loop_cpu " << cpu_seconds() - start << "\n";
  return 0;
}

int write_plainly(const std::string& path) {
  MemoryPrinterSink memory;
  LabelProgram program(memory);
  print_standard_label(program.app.printer, program.app.state);
  const std::string bytes = memory.bytes();
  // Opened as the file destination opens its file.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    return 1;
  }
  const double start = cpu_seconds();
  for (int i = 0; i < kLabels; ++i) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror("write");
      return 1;
    }
  }
  std::cout << "loop_cpu " << cpu_seconds() - start << "\n";
  ::close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command == "labels") return print_labels(argv[2]);
  if (command == "writes") return write_plainly(argv[2]);
  std::cerr << "usage: label_bench labels FILE | writes FILE\n";
  return 2;
}
