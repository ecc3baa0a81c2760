// The command-line modes --export and --import over whole data files: the round trip of the
// bundled demo data file, contacts into a new data file, and the all-or-nothing append.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/modes/export_mode.h"
#include "app/modes/import_mode.h"
#include "data/data_file_lock.h"
#include "support/program_fixture.h"
#include "support/temporary_files.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

class ExchangeModesTest : public ProgramTest {
 protected:
  // Runs a mode as the command line would, with its standard error kept in messages.
  int export_csv(const std::vector<std::string>& args, FileSystem& fs = posix_file_system()) {
    ::testing::internal::CaptureStderr();
    int status = export_mode(fs, args, RECORDIA_SOURCE_DATA_DIR);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // Runs the program on a data file until its keys run out, then lets it go as a program that
  // ended would: its data file's lock is given up.
  void run_to_end(const std::string& tail) {
    run(tail);
    app.data_file.lock.reset();
  }
  int import(const std::vector<std::string>& args, FileSystem& fs = posix_file_system(),
             const ImportOptions& options = {}) {
    ::testing::internal::CaptureStderr();
    int status = import_mode(fs, args, RECORDIA_SOURCE_DATA_DIR, options);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  void copy_demo() {
    for (const char* name : {"DEMO", "DEMO.DAT", "DEMO.FLD", "DEMO.CNT"})
      fs::copy_file(fs::path(RECORDIA_SOURCE_DATA_DIR) / name, fs::path(dir) / name);
  }
  // The files of a data file, to compare before and after.
  std::vector<std::string> data_file(const std::string& name) {
    return {read(name), read(name + ".CNT"), read(name + ".DAT"), read(name + ".FLD")};
  }
  std::vector<std::array<std::string, 6>> cards(int n) {
    std::vector<std::array<std::string, 6>> out;
    for (int i = 1; i <= n; ++i) out.push_back({std::to_string(i), "Card", "", "", "", ""});
    return out;
  }

  std::string messages;
};

TEST_F(ExchangeModesTest, TheDemoDataFileRoundTripsByteForByte) {
  copy_demo();
  ASSERT_EQ(export_csv({"demo", "demo.csv"}), 0) << messages;
  EXPECT_EQ(messages, "recordia: exported 30 records of DEMO to demo.csv\n");
  const std::string csv = read("demo.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "ACCT.NO.,NAME/CO.,ADDRESS,\"CITY,ST.\",ZIP CODE,LAST NM.\r\n");
  EXPECT_TRUE(temporary_files_in(dir).empty());

  // The same rows on standard output.
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(export_csv({"DEMO"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), csv);

  ASSERT_EQ(import({"COPY", "demo.csv"}), 0) << messages;
  EXPECT_EQ(messages, "recordia: imported 30 records into COPY as records 1 to 30\n");
  EXPECT_EQ(read("COPY"), read("DEMO"));
  EXPECT_EQ(read("COPY.CNT"), "31\r\n");
  // The header named sub-set 1, MAIL-1, which the new data file takes.
  EXPECT_EQ(read("COPY.FLD").substr(read("COPY.FLD").rfind('"') + 1), "\r\n1\r\n");

  // Imported again, the rows are appended after the records there are, once asked for: the
  // history knows the file's content was imported before.
  EXPECT_EQ(import({"COPY", "demo.csv"}), 1);
  EXPECT_NE(messages.find("demo.csv was imported into COPY before"), std::string::npos) << messages;
  EXPECT_EQ(read("COPY"), read("DEMO"));
  ImportOptions again;
  again.again = true;
  ASSERT_EQ(import({"COPY", "demo.csv"}, posix_file_system(), again), 0) << messages;
  // The import says that every one of them is there already (the first twenty named, one line
  // each) before its summary.
  EXPECT_EQ(messages.substr(0, messages.find('\n') + 1),
            "recordia: demo.csv: 30 records look like records already in COPY "
            "(--skip-duplicates leaves them out):\n");
  EXPECT_EQ(messages.substr(messages.rfind('\n', messages.size() - 2) + 1),
            "recordia: imported 30 records into COPY as records 31 to 60\n");
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1 + 20 + 1 + 1);
  EXPECT_EQ(read("COPY"), read("DEMO") + read("DEMO"));
  EXPECT_EQ(read("COPY.CNT"), "61\r\n");

  // The program opens the imported data file as any other.
  run("COPY");
  EXPECT_TRUE(screen_has("Number of records: 60"));
}

TEST_F(ExchangeModesTest, DeletedRecordsAndEveryPrintableByteRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != '"') all += static_cast<char>(b);
  make_data_file("ODD", {{"1", "  leading blanks", "Z\x81rich, \xC4\xC4", "", "", "\xFF"},
                         {"", "", "", "", "", ""},
                         {all.substr(0, 50), all.substr(50, 50), all.substr(100, 50),
                          all.substr(150, 50), all.substr(200, 50), all.substr(250)}});
  write("ODD.DAT", read("RCPR.DAT"));
  ASSERT_EQ(export_csv({"ODD", "odd.csv"}), 0) << messages;
  ASSERT_EQ(import({"ODD2", "odd.csv"}), 0) << messages;
  EXPECT_EQ(read("ODD2"), read("ODD"));
  EXPECT_EQ(read("ODD2.CNT"), "4\r\n");
}

TEST_F(ExchangeModesTest, OwnFieldNamesAreAHeaderOnlyToADataFileWithThoseNames) {
  // Names that are no address book's headers (those make a header to any data file).
  const std::string names =
      "\"KDNR    \"\r\n\"KUNDE   \"\r\n\"STRASSE \"\r\n\"ORT     \"\r\n\"PLZ     \"\r\n"
      "\"ZUNAME  \"\r\n6\r\n";
  make_data_file("OWN", cards(2));
  run_to_end("OWN");  // writes its setup file
  write("OWN.FLD", names);
  ASSERT_EQ(export_csv({"OWN", "own.csv"}), 0) << messages;
  EXPECT_EQ(read("own.csv").substr(0, read("own.csv").find('\n') + 1),
            "KDNR,KUNDE,STRASSE,ORT,PLZ,ZUNAME\r\n");

  // A new data file has no names of its own: the row is a record, and the import says so.
  ASSERT_EQ(import({"BARE", "own.csv"}), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: own.csv, line 1: not the captions of a field-name sub-set; imported as "
            "record 1\n"
            "recordia: imported 3 records into BARE as records 1 to 3\n");
  EXPECT_EQ(read("BARE"),
            record({"KDNR", "KUNDE", "STRASSE", "ORT", "PLZ", "ZUNAME"}) + read("OWN"));

  // With the settings and field names put beside it first, the row is the header.
  write("NAMED.DAT", read("OWN.DAT"));
  write("NAMED.FLD", names);
  ASSERT_EQ(import({"NAMED", "own.csv"}), 0) << messages;
  EXPECT_EQ(messages, "recordia: imported 2 records into NAMED as records 1 to 2\n");
  EXPECT_EQ(read("NAMED"), read("OWN"));
  EXPECT_EQ(read("NAMED.FLD"), names);

  // The data file itself takes its own export back as more records.
  ASSERT_EQ(import({"OWN", "own.csv"}), 0) << messages;
  EXPECT_EQ(messages, "recordia: imported 2 records into OWN as records 3 to 4\n");
}

TEST_F(ExchangeModesTest, ContactsBecomeAMail2DataFileWithEveryChangeReported) {
  write("contacts.vcf",
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pell \xC5\x81"
        "ardmore\r\nN:Ardmore;Pell;;;\r\n"
        "ADR;TYPE=WORK:;;900 Dockside Way;Port Ellery;WA;98221;\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" +
            std::string(55, 'x') + "\r\nEND:VCARD\r\n");
  ASSERT_EQ(import({"PEOPLE", "contacts.vcf"}), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: contacts.vcf, 1 character written with the Latin letters of code page 437\n"
            "recordia: contacts.vcf, line 7, field 1: cut to 50 characters (it had 55)\n"
            "recordia: imported 2 records into PEOPLE as records 1 to 2\n");
  EXPECT_EQ(read("PEOPLE"), record({"Pell Lardmore", "", "900 Dockside Way", "Port Ellery, WA",
                                    "98221", "Ardmore"}) +
                                record({std::string(50, 'x'), "", "", "", "", ""}));
  EXPECT_EQ(read("PEOPLE.CNT"), "3\r\n");
  EXPECT_EQ(read("PEOPLE.FLD").substr(read("PEOPLE.FLD").rfind('"') + 1), "\r\n2\r\n");
  EXPECT_NE(read("PEOPLE.DAT").find("\"MAIL-2\""), std::string::npos);
}

TEST_F(ExchangeModesTest, AFaultAnywhereInTheFileAppendsNothing) {
  make_data_file("CARDS", cards(3));
  write("CARDS.DAT", read("RCPR.DAT"));
  ASSERT_EQ(import({"CARDS", "none.csv"}), 1);
  EXPECT_EQ(messages.rfind("recordia: cannot read none.csv: ", 0), 0u) << messages;
  run_to_end("CARDS");  // writes the field-name file, so that every file is there to compare
  const std::vector<std::string> before = data_file("CARDS");

  write("bad.csv", "4,Four\r\n5,Five\r\n6,Six,,,,,x\r\n7,Seven\r\n");
  EXPECT_EQ(import({"CARDS", "bad.csv"}), 1);
  EXPECT_EQ(messages,
            "recordia: bad.csv, line 3, column 7: more than 6 columns (a record has 6 fields); "
            "nothing imported\n");
  EXPECT_EQ(data_file("CARDS"), before);

  // Into a new data file: not a file of it is created.
  EXPECT_EQ(import({"FRESH", "bad.csv"}), 1);
  EXPECT_FALSE(exists("FRESH"));
  EXPECT_FALSE(exists("FRESH.DAT"));
  EXPECT_FALSE(exists("FRESH.CNT"));
  EXPECT_FALSE(exists("FRESH.FLD"));
}

TEST_F(ExchangeModesTest, AByteNotUtf8AfterRecordsWereWrittenImportsTheWholeFileAsWindows1252) {
  make_data_file("CARDS", cards(3));
  write("CARDS.DAT", read("RCPR.DAT"));
  run_to_end("CARDS");
  // More records than one write takes, then a Windows-1252 letter: the records written as
  // UTF-8 are taken back and the file is read again from its start.
  std::string rows;
  for (int i = 1; i <= 9000; ++i) rows += std::to_string(i) + ",Caf\xC3\xA9\r\n";
  rows += "9001,Ren\xE9\r\n";
  write("late.csv", rows);
  ASSERT_EQ(import({"CARDS", "late.csv"}), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: late.csv, read as Windows-1252, as it is not UTF-8 (saved as \"CSV UTF-8\" "
            "it reads as it stands)\n"
            "recordia: late.csv, 18000 characters written with the Latin letters of code page "
            "437\n"
            "recordia: imported 9001 records into CARDS as records 4 to 9004\n");
  const std::string records = read("CARDS");
  ASSERT_EQ(records.size(), 9004u * 300);
  EXPECT_EQ(read("CARDS.CNT"), "9005\r\n");
  // Read as Windows-1252, the two bytes of the UTF-8 letter are two characters (A and the
  // copyright sign, written "(C)"), each counted once: nothing of the first reading is kept.
  EXPECT_EQ(records.substr(3 * 300 + 50, 8), "CafA(C) ");
  EXPECT_EQ(records.substr(9003 * 300 + 50, 5), "Ren\x82 ");
  EXPECT_FALSE(exists("CARDS.JNL"));
}

TEST_F(ExchangeModesTest, AFailedWriteCutsTheRecordFileBack) {
  make_data_file("CARDS", cards(3));
  write("CARDS.DAT", read("RCPR.DAT"));
  run_to_end("CARDS");
  std::string rows;
  for (int i = 1; i <= 10; ++i) rows += std::to_string(i) + ",New\r\n";
  write("new.csv", rows);
  const std::vector<std::string> before = data_file("CARDS");

  // The disk fills after the fourth new record: files may not grow past 2100 bytes.
  struct rlimit old_limit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  small.rlim_cur = 2100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int status = import({"CARDS", "new.csv"});
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(messages, "recordia: CARDS: error 61; nothing imported\n");
  EXPECT_EQ(data_file("CARDS"), before);

  // The records are written but the count file cannot be written: they are taken back.
  FaultyFileSystem no_count_file(posix_file_system(),
                                 [](const std::string& op, const std::string& path) {
                                   return op == "truncate" && path.ends_with("CARDS.CNT") ? EIO : 0;
                                 });
  EXPECT_EQ(import({"CARDS", "new.csv"}, no_count_file), 1);
  EXPECT_EQ(data_file("CARDS"), before);
  EXPECT_TRUE(temporary_files_in(dir).empty());
  EXPECT_EQ(import({"CARDS", "new.csv"}), 0);
  EXPECT_EQ(read("CARDS").size(), 13u * 300);
  EXPECT_EQ(read("CARDS.CNT"), "14\r\n");
}

// An input that is a device and no terminal (which may never end, as /dev/zero) is refused
// at once; a named pipe is still read to its end.
TEST_F(ExchangeModesTest, ADeviceIsRefusedAtOnceAndANamedPipeIsRead) {
  make_data_file("CARDS", cards(1));
  write("CARDS.DAT", read("RCPR.DAT"));
  const std::string fifo = dir + "/rows.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    const std::string rows = "2,Two\r\n";
    EXPECT_EQ(::write(fd, rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    ::close(fd);
  });
  const std::string one = read("CARDS");
  EXPECT_EQ(import({"CARDS", "rows.fifo"}), 0) << messages;
  // Should the import have failed before it opened the pipe, the writer is let go.
  const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  ::close(unblock);
  EXPECT_EQ(read("CARDS").size(), one.size() + 300) << "one record more";

  // A device node made here (the machine's own /dev/zero only where no node can be made).
  const std::string before = read("CARDS");
  std::string device = "zero";
  if (::mknod((dir + "/zero").c_str(), S_IFCHR | 0600, ::makedev(1, 5)) != 0) device = "/dev/zero";
  EXPECT_EQ(import({"CARDS", device}), 1);
  EXPECT_EQ(messages,
            "recordia: cannot import from " + device + ": a device, not a file or a pipe\n");
  EXPECT_EQ(read("CARDS"), before);
}

// A pipe is read through a copy in the folder for temporary files: when that copy cannot be
// made, the message names the folder, not the pipe.
TEST_F(ExchangeModesTest, APipeWhoseCopyCannotBeMadeNamesTheFolder) {
  make_data_file("CARDS", cards(1));
  write("CARDS.DAT", read("RCPR.DAT"));
  const std::string fifo = dir + "/in.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved = old_tmpdir ? old_tmpdir : "";
  ::setenv("TMPDIR", (dir + "/nope").c_str(), 1);
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    EXPECT_GE(::write(fd, "2,Two\r\n", 7), 0);
    ::close(fd);
  });
  const std::string before = read("CARDS");
  EXPECT_EQ(import({"CARDS", "in.csv"}), 1);
  const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  ::close(unblock);
  if (old_tmpdir)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(messages,
            "recordia: cannot import from in.csv: a copy of it (it is not a regular "
            "file) cannot be made in " +
                dir + "/nope (TMPDIR): No such file or directory\n");
  EXPECT_EQ(read("CARDS"), before);
}

TEST_F(ExchangeModesTest, AnImportThatFailsLeavesNoNewDataFileBehind) {
  write("new.csv", "1,One\r\n2,Two\r\n3,Three\r\n4,Four\r\n");
  auto expect_no_fresh = [&](const char* why) {
    for (const char* name : {"FRESH", "FRESH.DAT", "FRESH.FLD", "FRESH.CNT"})
      EXPECT_FALSE(exists(name)) << name << " after " << why;
  };

  // No default setup file to make the new data file from.
  const std::string defaults = read("RCPR.DAT");
  fs::remove(dir + "/RCPR.DAT");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(import_mode(posix_file_system(), {"FRESH", "new.csv"}, ""), 1);
  messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages, "recordia: FRESH: error 53; nothing imported\n");
  expect_no_fresh("a missing RCPR.DAT");
  write("RCPR.DAT", defaults);

  // The disk fills while the records are written: the settings are there, the records not.
  struct rlimit old_limit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  small.rlim_cur = 600;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int status = import({"FRESH", "new.csv"});
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(messages, "recordia: FRESH: error 61; nothing imported\n");
  expect_no_fresh("a full disk");

  // A data file that was there keeps its files, records and all.
  make_data_file("CARDS", cards(1));
  ::setrlimit(RLIMIT_FSIZE, &small);
  status = import({"CARDS", "new.csv"});
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read("CARDS"), record({"1", "Card", "", "", "", ""}));
  EXPECT_TRUE(exists("CARDS.DAT"));
  EXPECT_TRUE(exists("CARDS.FLD"));
}

TEST_F(ExchangeModesTest, ADataFileInUseByAnotherProgramTakesNoImport) {
  make_data_file("CARDS", cards(3));
  write("CARDS.DAT", read("RCPR.DAT"));
  write("new.csv", "4,Four\r\n");
  const std::string before = read("CARDS");
  {
    const std::optional<DataFileLock> held = lock_data_file(posix_file_system(), "CARDS");
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(import({"CARDS", "new.csv"}), 1);
    EXPECT_EQ(messages,
              "recordia: data file CARDS is in use by another program; nothing imported\n");
    EXPECT_EQ(read("CARDS"), before);
  }
  EXPECT_EQ(import({"CARDS", "new.csv"}), 0) << messages;
  EXPECT_EQ(read("CARDS").size(), 4u * 300);
}

// Names that stand for something else than a file of that name.
TEST_F(ExchangeModesTest, ADashIsStandardOutputAndAnArchiveIsNoDataFile) {
  make_data_file("CARDS", {{"=cmd|' /C calc'!A0", "+1", "-2", "@SUM(A1)", "'=x", "a=b"}});
  write("CARDS.DAT", read("RCPR.DAT"));
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(export_csv({"CARDS", "-"}), 0) << messages;
  const std::string rows = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(messages, "recordia: exported 1 record of CARDS to standard output\n");
  EXPECT_FALSE(exists("-"));
  EXPECT_EQ(rows.substr(rows.find('\n') + 1),
            "\"'=cmd|' /C calc'!A0\",\"'+1\",\"'-2\",\"'@SUM(A1)\",\"''=x\",a=b\r\n");
  // A file of that name is still written by its path.
  ASSERT_EQ(export_csv({"CARDS", "./-"}), 0) << messages;
  EXPECT_EQ(read("-"), rows);
  // The export read back gives the record byte for byte.
  ASSERT_EQ(import({"BACK", "./-"}), 0) << messages;
  EXPECT_EQ(read("BACK"), read("CARDS"));

  // A tar archive is 512-byte blocks in units of 10,240 bytes, so often whole records long.
  std::string tar = "backup/CARDS";
  tar.resize(153600, '\0');
  tar.replace(257, 5, "ustar");
  write("backup.tar", tar);
  EXPECT_EQ(import({"backup.tar", "./-"}), 2);
  EXPECT_EQ(messages, "recordia: backup.tar is not a data file; nothing imported\n");
  EXPECT_EQ(read("backup.tar"), tar);
  for (const char* companion : {"backup.tar.DAT", "backup.tar.FLD", "backup.tar.CNT"})
    EXPECT_FALSE(exists(companion)) << companion;
}

TEST_F(ExchangeModesTest, UsageErrorsAndMissingDataFiles) {
  struct Case {
    bool import;
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {false, {}, 2, "recordia: usage: recordia --export NAME [FILE]\n"},
      {false, {"A", "a.csv", "b.csv"}, 2, "recordia: usage: recordia --export NAME [FILE]\n"},
      {false, {" "}, 2, "recordia: usage: recordia --export NAME [FILE]\n"},
      {false, {"NOPE", "x.csv"}, 1, "recordia: no data file NOPE\n"},
      {true, {"A"}, 2, "recordia: usage: recordia --import NAME FILE\n"},
      {true, {"", "x.csv"}, 2, "recordia: usage: recordia --import NAME FILE\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.import ? import(c.args) : export_csv(c.args), c.status);
    EXPECT_EQ(messages, c.message);
  }

  // A data file's own files are never written over by an export nor read as an import.
  copy_demo();
  const std::vector<std::string> demo = data_file("DEMO");
  EXPECT_EQ(export_csv({"demo", "DEMO"}), 2);
  EXPECT_EQ(messages, "recordia: DEMO is a file of data file DEMO; export to another file\n");
  EXPECT_EQ(export_csv({"DEMO", "DEMO.CNT"}), 2);
  EXPECT_EQ(import({"DEMO", "DEMO"}), 2);
  EXPECT_EQ(messages, "recordia: DEMO is a file of data file DEMO; nothing imported\n");
  EXPECT_EQ(data_file("DEMO"), demo);
  EXPECT_FALSE(exists("NOPE"));
  EXPECT_FALSE(exists("x.csv"));
}

}  // namespace
}  // namespace recordia::testing

namespace recordia::testing {
namespace {

// An export only reads: whatever state the data file's files are in, and while another program
// has the data file open, it writes its output and nothing else.
TEST_F(ExchangeModesTest, AnExportWritesNothingButItsOutput) {
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"a count file behind the records", "CARDS.CNT", "2\r\n"},
      {"a damaged count file", "CARDS.CNT", "?"},
      {"a damaged setup file", "CARDS.DAT", "\"only"},
      {"a short record at the end", "CARDS", record({"1", "Card", "", "", "", ""}) + "TORN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_data_file("CARDS", cards(1));
    write("CARDS.DAT", read("RCPR.DAT"));
    run_to_end("CARDS");  // the setup and field-name files as the program writes them
    write(c.file, c.bytes);
    const std::optional<DataFileLock> other_program = lock_data_file(posix_file_system(), "CARDS");
    ASSERT_TRUE(other_program);
    const std::vector<std::string> before = data_file("CARDS");
    ASSERT_EQ(export_csv({"CARDS", "out.csv"}), 0) << messages;
    EXPECT_EQ(data_file("CARDS"), before);
    EXPECT_NE(read("out.csv").find("1,Card"), std::string::npos) << read("out.csv");
    EXPECT_EQ(read("out.csv").find("TORN"), std::string::npos) << "complete records only";
  }
}

// A journal an export cannot read (another program's change under way, or one cut short) is
// refused: the records as they stand may hold a part of that change.
TEST_F(ExchangeModesTest, AnExportRefusesAJournalItCannotRead) {
  make_data_file("CARDS", cards(2));
  run_to_end("CARDS");
  write("CARDS", read("CARDS") + record({"PART", "", "", "", "", ""}));
  fs::create_directory(dir + "/CARDS.JNL");
  const std::vector<std::string> before = data_file("CARDS");
  EXPECT_EQ(export_csv({"CARDS", "out.csv"}), 1);
  EXPECT_EQ(messages,
            "recordia: CARDS: a change is under way or was cut short, and its journal CARDS.JNL "
            "cannot be read (not a regular file); out.csv is left as it was\n");
  EXPECT_FALSE(exists("out.csv"));
  EXPECT_EQ(data_file("CARDS"), before);
  EXPECT_TRUE(fs::is_directory(dir + "/CARDS.JNL"));
}

}  // namespace
}  // namespace recordia::testing
