// The print system (CUPS) as the printer destination cups:QUEUE sees it: a connection to its
// server that gives up when the server stops answering, what a queue is like (its state,
// whether it takes jobs, whether it takes PDF or the printer's own codes), and the printer
// error number of each way a request can fail.
#pragma once

#include <cups/cups.h>

#include <string>
#include <vector>

namespace recordia {

// A connection to the print server of the environment (CUPS_SERVER, client.conf, else the
// local one). A server that does not answer for timeout_ms, while connecting or during a
// request, makes the request fail with timed_out() set. A server that asks for a password is
// given none (nothing is asked on the terminal): its request fails.
class CupsConnection {
 public:
  explicit CupsConnection(int timeout_ms);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The connection, or nullptr when the server could not be reached.
  http_t* http() const { return http_; }
  bool timed_out() const { return timed_out_; }
  // The server's name as the connection was asked for it ("localhost", "/run/cups/cups.sock").
  const std::string& server() const { return server_; }
  // Why the connection could not be made (when http() is nullptr).
  const std::string& problem() const { return problem_; }

 private:
  static int on_timeout(http_t* http, void* self);

  http_t* http_ = nullptr;
  bool timed_out_ = false;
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
};

// The queue of a dest as the server described it. A queue with no driver (the server names
// its model "Local Raw Printer", or knows no paper size for it) passes the bytes it is sent
// to the printer unchanged, so it is sent the printer's own codes; any other queue is sent
// PDF, which the print system converts for its printer.
CupsQueue cups_queue_of(const cups_dest_t& dest);

// The reason the queue's server gives for its state (printer-state-message: what was said
// when it was stopped or set to reject jobs); empty when it gives none or cannot be asked.
std::string cups_queue_state_message(http_t* http, const std::string& queue);

// The state as --printers shows it: "idle", "printing", "stopped", with ", not accepting
// jobs" after it where the queue rejects them.
std::string cups_queue_state_text(const CupsQueue& queue);

// The printer error number of a failed request: 24 when the server did not answer in time;
// 70 when it refused the user (forbidden, not authorized, authentication needed or
// cancelled); 27 when the job was too large for it to take (as a printer out of paper); 57
// for anything else (no server, no such queue, a queue not accepting jobs, ...).
int cups_error_number(ipp_status_t status, bool timed_out);

// The server's reason for the last failed request on this thread, as libcups keeps it.
std::string cups_last_reason();

// The PWG media name of a paper of width x height points: na_letter_8.5x11in,
// iso_a4_210x297mm, na_legal_8.5x14in, ... (a size within half a millimetre of a known one),
// else a custom size ("custom_105.83x105.83mm_105.83x105.83mm").
std::string cups_media_name(double width, double height);

}  // namespace recordia
