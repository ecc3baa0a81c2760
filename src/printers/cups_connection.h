// The print system (CUPS) as the printer destination cups:QUEUE sees it: a connection to its
// server that gives up when the server stops answering or a key is pressed, what a queue is
// like (its state, whether it takes jobs, whether it takes PDF or the printer's own codes), and
// the printer error number of each way a request can fail.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace recordia {

// A connection to the print server of the environment (CUPS_SERVER, client.conf, else the
// local one). Every request goes over this one connection (never one that libcups opens by
// itself), and every wait on it is limited: a server that does not answer for timeout_ms,
// while connecting or during a request, makes the request fail with timed_out() set, and a
// key (printer_wait.h) makes it fail at once with stopped() set. A server that asks for a
// password is given none (nothing is asked on the terminal): its request fails.
class CupsConnection {
 public:
  explicit CupsConnection(int timeout_ms);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The connection, or nullptr when the server could not be reached.
  http_t* http() const { return http_; }
  // Starts the time-out afresh; called before each request and each piece of a document, so
  // that the limit is on a wait, not on the whole job.
  void begin_wait();
  bool timed_out() const { return timed_out_; }
  bool stopped() const { return stopped_; }
  // The server did not answer in time or the wait was stopped: nothing more is asked of it.
  bool gave_up() const { return timed_out_ || stopped_; }
  // Why a wait gave up: "the print server did not answer for 10 s", "stopped by a key while
  // waiting for the print server"; empty when none did.
  std::string gave_up_reason() const;
  // The server's name as the connection was asked for it ("localhost", "/run/cups/cups.sock").
  const std::string& server() const { return server_; }
  // Why the connection could not be made (when http() is nullptr).
  const std::string& problem() const { return problem_; }

 private:
  static int on_timeout(http_t* http, void* self);

  http_t* http_ = nullptr;
  int timeout_ms_;
  std::chrono::steady_clock::time_point wait_began_;
  bool timed_out_ = false;
  bool stopped_ = false;
  std::string server_;
  std::string problem_;
};

// What a queue is like, from the attributes its server sends with it.
struct CupsQueue {
  std::string name;
  bool is_default = false;
  bool accepting = true;      // printer-is-accepting-jobs
  bool stopped = false;       // printer-state 5: jobs wait until it is started again
  bool printing = false;      // printer-state 4
  bool raw = false;           // no driver: it takes the printer's own codes, not PDF
  std::string media;          // media-default, "-" when it names none
  std::string state_message;  // printer-state-message: why it is stopped or rejects jobs
};

// The queue of the attributes a server sent for it. A queue with no driver (the server names
// its model "Local Raw Printer", or knows no paper size for it) passes the bytes it is sent
// to the printer unchanged, so it is sent the printer's own codes; any other queue is sent
// PDF, which the print system converts for its printer.
CupsQueue cups_queue_of(ipp_t* attributes);

// Asks the server for the queue named (empty: the default queue). nullopt when it cannot be
// had: then *reason says why ("... has no default queue", the server's reason, or why the wait
// gave up) and *number is its printer error number (cups_error_number()).
std::optional<CupsQueue> cups_find_queue(CupsConnection& connection, const std::string& name,
                                         std::string* reason, int* number);

// The names of the server's queues and classes, in its order; nullopt when it cannot tell,
// with *reason and *number as cups_find_queue() sets them.
std::optional<std::vector<std::string>> cups_queue_names(CupsConnection& connection,
                                                         std::string* reason, int* number);

// The name of the server's default queue; empty when it has none or cannot tell.
std::string cups_default_queue(CupsConnection& connection);

// The reason the queue's server gives for its state now (printer-state-message: what was said
// when it was stopped or set to reject jobs); empty when it gives none or cannot be asked.
std::string cups_queue_state_message(CupsConnection& connection, const std::string& queue);

// The state as --printers shows it: "idle", "printing", "stopped", with ", not accepting
// jobs" after it where the queue rejects them.
std::string cups_queue_state_text(const CupsQueue& queue);

// The printer error number of a failed request: 24 when the server did not answer in time
// (or a key stopped the wait); 70 when it refused the user (forbidden, not authorized,
// authentication needed or cancelled); 27 when the job was too large for it to take (as a
// printer out of paper); 57 for anything else (no server, no such queue, a queue not accepting
// jobs, ...).
int cups_error_number(ipp_status_t status, bool gave_up);

// The reason of the last failed request on the connection: why its wait gave up, else the
// server's reason as libcups keeps it for this thread. Never "successful-ok" or "Success":
// a failure that libcups gave no words for is "the print server gave no answer".
std::string cups_failure_reason(const CupsConnection& connection);

// The PWG media name of a paper of width x height points: na_letter_8.5x11in,
// iso_a4_210x297mm, na_legal_8.5x14in, ... (a size within half a millimetre of a known one),
// else a custom size ("custom_105.83x105.83mm_105.83x105.83mm").
std::string cups_media_name(double width, double height);

}  // namespace recordia
