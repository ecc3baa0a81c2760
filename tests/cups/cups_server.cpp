#include "cups/cups_server.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/file_text.h"

namespace recordia::cups_test {

namespace fs = std::filesystem;

using recordia::testing::read_file_text;
using recordia::testing::write_file_text;

namespace {

// An absolute path, as the same string is given to access() and to execl(), neither of which
// searches PATH.
constexpr const char* kCupsd = "/usr/sbin/cupsd";

// A driver for a printer that takes PDF: the document goes through unchanged.
constexpr const char* kPdfPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTPDF.PPD"
*Manufacturer: "Test"
*Product: "(Test PDF)"
*ModelName: "Test PDF Printer"
*ShortNickName: "Test PDF Printer"
*NickName: "Test PDF Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Legal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Legal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Legal/US Legal: "18 18 594 990"
*DefaultPaperDimension: A4
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension Legal/US Legal: "612 1008"
)PPD";

// The whole delay goes into the nanoseconds, which must stay below one second: 50 ms is 50,000,000
// ns, but 1000 ms would make nanosleep fail at once without waiting.
void sleep_ms(int ms) {
  timespec ts{0, static_cast<long>(ms) * 1000000L};
  ::nanosleep(&ts, nullptr);
}

}  // namespace

// Each early return leaves ready_ false and a text in problem_. folder_ and pid_ are set only once
// there is a folder or a process, so the destructor can tell from them what there is to undo.
CupsServer::CupsServer() {
  if (::access(kCupsd, X_OK) != 0) {
    problem_ = std::string(kCupsd) + " is not installed (package cups-daemon)";
    return;
  }
  if (std::system("command -v lpadmin >/dev/null 2>&1") != 0) {
    problem_ = "lpadmin is not installed (package cups-client)";
    return;
  }
  // A short folder: a socket's path has room for about 100 bytes.
  char pattern[] = "/tmp/rcups-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array. The folder
  // is made with mode 0700, which is why it is opened up below.
  if (::mkdtemp(pattern) == nullptr) {
    problem_ = "no scratch folder";
    return;
  }
  folder_ = pattern;
  // The server's own user (lp, when it runs as root) reads the drivers it finds here.
  ::chmod(folder_.c_str(), 0755);
  // 17 characters of folder and 10 of "/cups.sock" make 27, well inside the limit.
  socket_ = folder_ + "/cups.sock";
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  // The variable reaches the programs started from here, while this call sets the server for
  // libcups in this process, which may already hold one from an earlier lookup.
  cupsSetServer(socket_.c_str());
  ready_ = start();
  if (!ready_) return;
  const std::string h = " -h " + socket_;
  // The order matters: a queue must exist before it can be the default, reject jobs or be stopped,
  // and the chain ends at the first command that fails. -E after -p enables the queue and lets it
  // accept jobs. The reasons contain blanks, hence the quotes for the shell.
  const bool made =
      run("lpadmin" + h + " -p pdfq -E -v file:///dev/null -P " + folder_ + "/pdf.ppd") == 0 &&
      run("lpadmin" + h + " -p rawq -E -v file:///dev/null") == 0 &&
      run("lpadmin" + h + " -p closedq -E -v file:///dev/null -P " + folder_ + "/pdf.ppd") == 0 &&
      run("lpadmin" + h + " -p stoppedq -E -v file:///dev/null -P " + folder_ + "/pdf.ppd") == 0 &&
      run("lpadmin" + h + " -d pdfq") == 0 &&
      run("cupsreject" + h + " -r '" + kRejectReason + "' closedq") == 0 &&
      run("cupsdisable" + h + " -r '" + kStopReason + "' stoppedq") == 0;
  if (!made) {
    // cupsd is running at this point; pid_ stays set, so the destructor still stops it.
    ready_ = false;
    problem_ = "the queues could not be made: " + read_file_text(folder_ + "/setup.log");
  }
}

CupsServer::~CupsServer() {
  // pid_ is -1 when no server was started or it was already reaped, and kill(-1, ...) would signal
  // every process this user may signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    bool gone = false;
    // Up to 500 polls of 20 ms. With WNOHANG waitpid gives 0 while the server still runs and its
    // pid once it is reaped.
    for (int waited = 0; waited < 10000 && !gone; waited += 20) {
      gone = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!gone) sleep_ms(20);
    }
    if (!gone) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  if (!folder_.empty()) {
    // With an error_code remove_all reports a failed deletion there instead of throwing out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

int CupsServer::run(const std::string& command) const {
  const std::string line = command + " >>" + folder_ + "/setup.log 2>&1";
  const int status = std::system(line.c_str());
  // -1 stands for a shell that could not be started or was ended by a signal, so it is never taken
  // for the 0 of success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CupsServer::start() {
  const bool root = ::geteuid() == 0;
  for (const char* sub : {"spool", "cache", "state", "log"})
    fs::create_directory(folder_ + "/" + sub);
  write_file_text(folder_ + "/pdf.ppd", kPdfPpd);
  write_file_text(folder_ + "/cupsd.conf", "Listen " + socket_ +
                                               "\n"
                                               "LogLevel info\n"
                                               "WebInterface No\n"
                                               "Browsing No\n"
                                               "DefaultAuthType None\n"
                                               "PreserveJobFiles Yes\n"
                                               "PreserveJobHistory Yes\n"
                                               "MaxJobs 0\n"
                                               "DirtyCleanInterval 0\n"
                                               "<Policy default>\n"
                                               "  <Limit All>\n"
                                               "    Order allow,deny\n"
                                               "    Allow all\n"
                                               "  </Limit>\n"
                                               "</Policy>\n");
  std::string files = "ServerRoot " + folder_ + "\n" + "RequestRoot " + folder_ + "/spool\n" +
                      "CacheDir " + folder_ + "/cache\n" + "StateDir " + folder_ + "/state\n" +
                      "TempDir " + folder_ + "/spool\n" + "ErrorLog " + folder_ +
                      "/log/error_log\n" + "AccessLog " + folder_ + "/log/access_log\n" +
                      "PageLog " + folder_ + "/log/page_log\n" +
                      "ServerBin /usr/lib/cups\n"
                      "DataDir /usr/share/cups\n"
                      "FileDevice Yes\n";
  // As root the server runs its filters as lp; otherwise as the user who started it.
  if (root) files += "User lp\nGroup lp\nSystemGroup root\n";
  write_file_text(folder_ + "/cups-files.conf", files);

  pid_ = ::fork();
  if (pid_ < 0) {
    problem_ = "fork failed";
    return false;
  }
  if (pid_ == 0) {
    const std::string out = folder_ + "/log/cupsd.out";
    std::FILE* log = std::freopen(out.c_str(), "w", stdout);
    if (log != nullptr) ::dup2(::fileno(stdout), STDERR_FILENO);
    const std::string conf = folder_ + "/cupsd.conf";
    const std::string files_conf = folder_ + "/cups-files.conf";
    ::execl(kCupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files_conf.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (wait_until_answering()) return true;
  problem_ = "cupsd did not start: " + read_file_text(folder_ + "/log/cupsd.out") +
             read_file_text(folder_ + "/log/error_log");
  return false;
}

bool CupsServer::wait_until_answering() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // A server that ends early stops the wait at once. It is reaped here, so pid_ must be cleared,
    // or the destructor could signal a process that was given the same id later.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;  // it has ended already
      return false;
    }
    if (http_t* http = httpConnect2(socket_.c_str(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
      // A response of any status will do, since no queue exists yet that could be the default.
      // cupsDoRequest frees the request; the response is the caller's to delete.
      ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
      const bool answered = response != nullptr;
      ippDelete(response);
      httpClose(http);
      if (answered) return true;
    }
    sleep_ms(50);
  }
  return false;
}

std::map<std::string, std::string> CupsServer::job_attributes(int id) const {
  std::map<std::string, std::string> attributes;
  http_t* http = httpConnect2(socket_.c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER,
                              1, 5000, nullptr);
  if (http == nullptr) return attributes;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  ipp_t* response = cupsDoRequest(http, request, "/");
  if (response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
      if (ippGetName(a) == nullptr || ippGetGroupTag(a) != IPP_TAG_JOB) continue;
      char text[2048];
      ippAttributeString(a, text, sizeof text);
      attributes[ippGetName(a)] = text;
    }
  }
  ippDelete(response);
  httpClose(http);
  return attributes;
}

std::string CupsServer::job_document(int id) const {
  char name[32];
  // cupsd numbers the documents of a job from 001; job 7 gives /spool/d00007-001, and only that
  // first document is read.
  std::snprintf(name, sizeof name, "/spool/d%05d-001", id);
  return read_file_text(folder_ + name);
}

int CupsServer::newest_job() const {
  int newest = 0;
  http_t* http = httpConnect2(socket_.c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER,
                              1, 5000, nullptr);
  if (http == nullptr) return 0;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "job-id");
  ipp_t* response = cupsDoRequest(http, request, "/");
  for (ipp_attribute_t* a = response ? ippFirstAttribute(response) : nullptr; a;
       a = ippNextAttribute(response))
    if (ippGetName(a) != nullptr && std::string(ippGetName(a)) == "job-id")
      newest = std::max(newest, ippGetInteger(a, 0));
  ippDelete(response);
  httpClose(http);
  return newest;
}

}  // namespace recordia::cups_test
