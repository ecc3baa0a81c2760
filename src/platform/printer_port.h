// The printer port: a byte stream with a print column and a line width. Layouts send texts,
// numbers, tabs, new lines and control bytes; the port applies the column and line-break
// rules and hands the bytes to a sink (a file, a device or a pipe). The bytes of one printout
// (one print command, one print run, one feed) reach the sink as one job.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recordia {

// What a printout is (its data file and kind), as delivery describes its job
// (printers/job_description.h). The port passes it from a printout's beginning to the sink and
// never looks inside, so the printer's byte rules know nothing of what is printed.
struct JobDescription;

// Where printed bytes go, one job per printout: begin_job(), the job's bytes through write()
// (with mark_label() where a label begins), end_job(). write() delivers all bytes or raises
// BasicError with a printer error number (27 out of paper, 57 I/O fault, 24 no answer in
// time, 68 device unavailable); end_job() raises BasicError when the job as a whole failed
// (a print command that exits with an error). After a failed write the job is over: the
// sink has dropped it, and its end_job() reports nothing more.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // A job begins; it is of no description until describe_job().
  virtual void begin_job() {}
  // What the job begun last is; called right after begin_job() for every printout that says
  // what it is.
  virtual void describe_job(const JobDescription&) {}
  virtual void write(std::string_view bytes) = 0;
  // The next byte written begins a label. Sinks that send raw bytes ignore it.
  virtual void mark_label() {}
  // The next byte written begins text that is no label (an envelope insert): it never goes
  // into the cells of a label sheet. Sinks that send raw bytes ignore it.
  virtual void mark_plain() {}
  // The user has set the printer itself to condensed printing for this job (the row-col
  // listing asks for it and sends no pitch code). Sinks that send raw bytes ignore it: the
  // printer knows its own setting.
  virtual void mark_set_condensed() {}
  virtual void end_job() {}
};

// One job as a sink received it: its bytes and the offsets at which labels, and text that is
// no label, begin.
struct PrinterJob {
  std::string bytes;
  std::vector<std::size_t> label_starts;
  std::vector<std::size_t> plain_starts{};
  bool set_condensed = false;  // the printer was set to condensed printing by its user
};

// A sink that keeps every byte, and every job apart; used by tests and benchmarks. Bytes
// written outside a job count as a job of their own; a job of no bytes is no job.
class MemoryPrinterSink : public PrinterSink {
 public:
  void begin_job() override {
    jobs_.emplace_back();
    in_job_ = true;
  }
  void write(std::string_view bytes) override;
  void mark_label() override;
  void mark_plain() override {
    if (in_job_) jobs_.back().plain_starts.push_back(jobs_.back().bytes.size());
  }
  void mark_set_condensed() override {
    if (in_job_) jobs_.back().set_condensed = true;
  }
  void end_job() override {
    if (in_job_ && jobs_.back().bytes.empty()) jobs_.pop_back();
    in_job_ = false;
  }
  const std::string& bytes() const { return bytes_; }
  const std::vector<PrinterJob>& jobs() const { return jobs_; }
  void clear() {
    bytes_.clear();
    jobs_.clear();
  }

 private:
  std::string bytes_;
  std::vector<PrinterJob> jobs_;
  bool in_job_ = false;
};

class PrinterPort {
 public:
  explicit PrinterPort(PrinterSink& sink) : sink_(&sink) {}

  void set_sink(PrinterSink& sink) { sink_ = &sink; }

  // Sends bytes unchanged. Bytes of 32 and above advance the print column. With line width 80
  // a text of at most 80 printable bytes that would run past column 80 starts on a new line,
  // and a new line follows at once whenever column 80 has been printed.
  void print_text(std::string_view text);
  // Sends text that a field holds (a record's field, a company line, a caption, a title) as
  // print_text does, except that its characters at codes 1 to 31 and 127 go inside the
  // printer's command to print data as characters, ESC ( ^ n1 n2 and the n1 + 256 n2 bytes
  // (one command for a run of them), so that they print as their glyphs and none acts as a
  // printer command. Each such character occupies one print column, the one it prints in;
  // a text without them is sent exactly as print_text sends it.
  void print_field(std::string_view text);
  // Print tab to column n: target ((n - 1) mod width) + 1 (n below 1 or above 256 gives 1);
  // a new line first when the target lies left of the print column; then blanks.
  void print_tab(int n);
  // The number form: sign position, digits, one trailing blank.
  void print_number(double value);
  // 13 10; the print column becomes 1.
  void new_line();
  // count bytes of 10 (paper moves, the column does not change).
  void line_feeds(int count);
  // Advance n lines: n - 1 line feeds and a new line (n >= 1).
  void advance_lines(int n);
  // Select ribbon colour n: 27 114 n, n as one byte.
  void ribbon_colour(int n);

  void set_line_width(int width) { line_width_ = width; }
  int line_width() const { return line_width_; }
  int column() const { return column_; }

  // Hands the buffered bytes to the sink; raises BasicError when the sink fails. Called at
  // the end of every label and when the buffer grows large. Bytes flushed outside a printout
  // reach the sink as a job of their own.
  void flush();

  // Marks that the next byte printed begins a label (a standard label, a special or
  // return-address label). Sends no byte; outside a printout it does nothing.
  // Raises BasicError when the buffered bytes cannot be flushed.
  void mark_label_start();
  // The same for text that is no label (an envelope insert), which the PDF renderer keeps off
  // label sheets.
  void mark_plain_start();

  // Marks that the user has set the printer to condensed printing for this printout, as the
  // row-col listing's prompt asks. Sends no byte; outside a printout it does nothing.
  void mark_set_condensed();

  // A printout begins and ends; printouts may nest, and only the outermost one is a job.
  // end_printout() flushes and ends the job, raising BasicError when the flush or the job
  // fails. end_printout_quietly() does the same for a printout left early (a key, an Esc or
  // an error); a failure of the job is kept and raised later by raise_pending_fault().
  // begin_printout() without a description is a printout of no description.
  void begin_printout();
  void begin_printout(const JobDescription& description);
  void end_printout();
  void end_printout_quietly() noexcept;
  bool in_printout() const { return depth_ > 0; }

  // Raises BasicError for a job that failed after it was left early (once); does nothing
  // when there is none. Called at the main-menu entry, so the fault reaches the main error
  // handler after the printout.
  void raise_pending_fault();

 private:
  void send(std::string_view bytes);
  void finish_job();

  PrinterSink* sink_;
  std::string buffer_;
  int column_ = 1;
  int line_width_ = 80;
  int depth_ = 0;
  bool job_failed_ = false;  // a write of the open job failed: the sink has dropped it
  std::optional<int> pending_fault_;
};

// One printout as a scope: the printout begins with the guard and ends with finish(), which
// raises BasicError when the job failed. A guard left early (a key that stops a print run, an
// Esc, an error) ends the printout without raising; a failure of the job then waits in the
// port for the main-menu entry.
class Printout {
 public:
  explicit Printout(PrinterPort& port) : port_(port) { port_.begin_printout(); }
  Printout(PrinterPort& port, const JobDescription& description) : port_(port) {
    port_.begin_printout(description);
  }
  ~Printout() {
    if (!finished_) port_.end_printout_quietly();
  }
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

  void finish() {
    finished_ = true;
    port_.end_printout();
  }

 private:
  PrinterPort& port_;
  bool finished_ = false;
};

}  // namespace recordia
