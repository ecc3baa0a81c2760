// A print server of the test's own: cupsd started in a scratch folder with its own
// configuration, listening only on a socket in that folder, with the queues the tests print
// to. CUPS_SERVER points the test process (and the programs it starts) at it.
//
//   pdfq      a queue with a driver that takes PDF as it is (the default queue)
//   rawq      a queue without a driver: bytes go to the printer unchanged
//   closedq   rejects jobs, with a reason
//   stoppedq  takes jobs but holds them, stopped with a reason
// Every device is file:///dev/null; what a queue was sent is read from its spool folder,
// where the server keeps each job's document.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace recordia::cups_test {

constexpr const char* kRejectReason = "paper jam in tray 2";
constexpr const char* kStopReason = "toner low";

class CupsServer {
 public:
  // Starts cupsd and makes the queues; ready() tells whether it worked, problem() why not.
  CupsServer();
  // Stops the server (SIGTERM, then SIGKILL after 10 s) and removes the scratch folder.
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  bool ready() const { return ready_; }
  const std::string& problem() const { return problem_; }
  const std::string& socket() const { return socket_; }
  const std::string& folder() const { return folder_; }

  // The attributes of job id as the server keeps them, by name, each as text (values of a
  // set joined by ","); empty when there is no such job.
  std::map<std::string, std::string> job_attributes(int id) const;
  // The document of job id as the server received it.
  std::string job_document(int id) const;
  // The id of the newest job on the server, 0 when there is none.
  int newest_job() const;

 private:
  // Runs a command (argv words joined by blanks, no shell quoting needed) and returns its
  // exit status; its output is appended to the folder's setup log.
  int run(const std::string& command) const;
  bool start();
  bool wait_until_answering();

  std::string folder_;
  std::string socket_;
  pid_t pid_ = -1;
  bool ready_ = false;
  std::string problem_;
};

}  // namespace recordia::cups_test
