// Names that are no data file, and destinations that are a file of one, are refused before
// anything is written: in the modes (exit 2) and on the screens (error 64). Each case checks
// the bytes of every file of the folder before and after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/command_line.h"
#include "app/modes/export_mode.h"
#include "app/modes/import_mode.h"
#include "app/modes/printer_file_guard.h"
#include "app/modes/restore_mode.h"
#include "printers/printer_destination.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

int import_into(FileSystem& fs, const std::vector<std::string>& args, const std::string& dir) {
  return import_mode(fs, args, dir);
}
int export_from(FileSystem& fs, const std::vector<std::string>& args, const std::string& dir) {
  return export_mode(fs, args, dir);
}
// The PDF modes as the command line runs them.
int command_mode(std::string_view name, const std::vector<std::string>& args) {
  for (const CommandLineMode& m : command_line_modes())
    if (m.long_name == name) return m.run(args);
  return -1;
}
int pdf_onto(FileSystem&, const std::vector<std::string>& args, const std::string&) {
  return command_mode("pdf", args);
}
int sheet_test_onto(FileSystem&, const std::vector<std::string>& args, const std::string&) {
  return command_mode("sheet-test", args);
}

// Every entry of the folder: its kind and, for a regular file, its bytes.
using Folder = std::map<std::string, std::string>;

class RefusedNamesTest : public ProgramTest {
 protected:
  void SetUp() override {
    make_data_file("DEMO", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
    make_data_file("CLIENTS", {{"C1", "", "", "", "", ""}});
    write("DEMO.BAK", read("DEMO"));
    write("DEMO.CNT.BAK", read("DEMO.CNT"));
    write("DEMO.JNL", "");  // a planted one: it must not be taken for a data file either
    write("DEMO.SYN", "RECORDIA-SYNC 1\n");  // the state of a sync with a server
    for (const char* name : {"DEMO.FLD", "CLIENTS.FLD"})
      write(name, "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n1\r\n");
    write("contacts.vcf", "BEGIN:VCARD\r\nFN:Ann\r\nEND:VCARD\r\n");  // 33 bytes
    write("one.csv", "x,y\r\n");
    // Files of lines that happen to be whole records long, and a copy of a record file
    // without its companions.
    write("c300.vcf", vcard_of_length(300));
    write("rows.csv", csv_of_length(600));
    write("OLD", read("DEMO"));
  }
  // A vCard file of exactly length bytes (its note filled out).
  static std::string vcard_of_length(std::size_t length) {
    const std::string head = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nNOTE:";
    const std::string tail = "\r\nEND:VCARD\r\n";
    return head + std::string(length - head.size() - tail.size(), 'n') + tail;
  }
  // A CSV file of exactly length bytes: a header and rows, CR LF each.
  static std::string csv_of_length(std::size_t length) {
    const std::string row = "Ann Lee,DENVER    \r\n";
    std::string text = "NAME,CITY\r\n";
    while (text.size() + row.size() <= length) text += row;
    text.insert(text.size() - 2, std::string(length - text.size(), ' '));
    return text;
  }
  Folder folder() const {
    Folder out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      out[name] = e.is_regular_file() ? "file:" + read(name) : "other";
    }
    return out;
  }
  using Mode = int (*)(FileSystem&, const std::vector<std::string>&, const std::string&);
  int mode(Mode run_mode, const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    const int status = run_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // Links to files of data files, which are refused as those files are: BK and HB name the
  // safety copy DEMO.BAK (a symbolic and a hard link), CNTLINK the count file DEMO.CNT,
  // FLDLINK the field-name file DEMO.FLD; clients.csv is a symbolic link to the record file
  // CLIENTS, setup.csv a hard link of RCPR.DAT.
  void plant_links() const {
    fs::create_symlink("DEMO.BAK", dir + "/BK");
    fs::create_hard_link(dir + "/DEMO.BAK", dir + "/HB");
    fs::create_symlink(dir + "/DEMO.CNT", dir + "/CNTLINK");
    fs::create_symlink("DEMO.FLD", dir + "/FLDLINK");
    fs::create_symlink("CLIENTS", dir + "/clients.csv");
    fs::create_hard_link(dir + "/RCPR.DAT", dir + "/setup.csv");
  }
  std::string messages;
};

TEST_F(RefusedNamesTest, TheModesRefuseWithStatus2AndWriteNothing) {
  struct Case {
    const char* what;
    Mode run_mode;
    std::vector<std::string> args;
    std::string says;
  };
  auto restore = [](FileSystem& fs, const std::vector<std::string>& args, const std::string&) {
    return restore_mode(fs, args, RestoreOptions{true, {}});
  };
  const Case cases[] = {
      {"import into a setup file",
       import_into,
       {"DEMO.DAT", "one.csv"},
       "DEMO.DAT names a file of a data file, not a data file"},
      {"import into a field-name file",
       import_into,
       {"demo.fld", "one.csv"},
       "demo.fld names a file of a data file"},
      {"import into a count file",
       import_into,
       {"DEMO.CNT", "one.csv"},
       "DEMO.CNT names a file of a data file"},
      {"import into a safety copy",
       import_into,
       {"DEMO.BAK", "one.csv"},
       "DEMO.BAK names a file of a data file"},
      {"import into a count copy",
       import_into,
       {"DEMO.CNT.BAK", "one.csv"},
       "DEMO.CNT.BAK names a file of a data file"},
      {"import into a journal",
       import_into,
       {"DEMO.JNL", "one.csv"},
       "DEMO.JNL names a file of a data file"},
      {"import into a history",
       import_into,
       {"DEMO.HIS", "one.csv"},
       "DEMO.HIS names a file of a data file"},
      {"import into a sync state",
       import_into,
       {"DEMO.SYN", "one.csv"},
       "DEMO.SYN names a file of a data file"},
      {"import into the default setup file",
       import_into,
       {"RCPR.DAT", "one.csv"},
       "RCPR.DAT names a file of a data file"},
      {"import into RCPR, whose settings are the default setup file",
       import_into,
       {"rcpr", "one.csv"},
       "rcpr names a file of a data file"},
      {"the words swapped: import into a vCard file",
       import_into,
       {"contacts.vcf", "one.csv"},
       "contacts.vcf is not a data file; nothing imported"},
      {"the words swapped: a vCard file of exactly one record's length",
       import_into,
       {"c300.vcf", "one.csv"},
       "c300.vcf is not a data file; nothing imported"},
      {"the words swapped: a CSV file of whole records' length",
       import_into,
       {"rows.csv", "one.csv"},
       "rows.csv is not a data file; nothing imported"},
      {"export of a vCard file of whole records' length",
       export_from,
       {"c300.vcf", "out.csv"},
       "c300.vcf is not a data file; nothing exported"},
      {"restore of a CSV file of whole records' length",
       restore,
       {"rows.csv"},
       "rows.csv is not a data file; nothing restored"},
      {"export over a record file without its companions",
       export_from,
       {"DEMO", "OLD"},
       "OLD is a file of a data file; export to another file"},
      {"export over another data file's record file",
       export_from,
       {"DEMO", "CLIENTS"},
       "CLIENTS is a file of a data file; export to another file"},
      {"export over a safety copy",
       export_from,
       {"DEMO", "DEMO.BAK"},
       "DEMO.BAK is a file of a data file"},
      {"export over another data file's count file",
       export_from,
       {"DEMO", "clients.cnt"},
       "clients.cnt is a file of a data file"},
      {"export over a journal",
       export_from,
       {"CLIENTS", "DEMO.JNL"},
       "DEMO.JNL is a file of a data file"},
      {"export over a sync state",
       export_from,
       {"CLIENTS", "DEMO.SYN"},
       "DEMO.SYN is a file of a data file"},
      {"export over the default setup file",
       export_from,
       {"DEMO", "RCPR.DAT"},
       "RCPR.DAT is a file of a data file"},
      {"export of a file that is no data file",
       export_from,
       {"contacts.vcf", "out.csv"},
       "contacts.vcf is not a data file; nothing exported"},
      {"export of a setup file",
       export_from,
       {"DEMO.DAT", "out.csv"},
       "DEMO.DAT names a file of a data file"},
      {"restore of a count file", restore, {"DEMO.CNT"}, "DEMO.CNT names a file of a data file"},
      {"import into a safety copy through a symbolic link",
       import_into,
       {"BK", "one.csv"},
       "BK names a file of a data file, not a data file: error 64 (bad file name); nothing "
       "imported"},
      {"import into a safety copy through a hard link",
       import_into,
       {"hb", "one.csv"},
       "hb names a file of a data file"},
      {"import into a count file through a symbolic link",
       import_into,
       {"CNTLINK", "one.csv"},
       "CNTLINK names a file of a data file"},
      {"export of a field-name file through a symbolic link",
       export_from,
       {"FLDLINK", "out.csv"},
       "FLDLINK names a file of a data file"},
      {"export over a symbolic link to another data file's record file",
       export_from,
       {"DEMO", "clients.csv"},
       "clients.csv is a file of a data file; export to another file"},
      {"export over a hard link of the default setup file",
       export_from,
       {"DEMO", "setup.csv"},
       "setup.csv is a file of a data file"},
      {"a PDF over a record file",
       pdf_onto,
       {"one.csv", "DEMO"},
       "DEMO is a file of a data file; write the PDF to another file"},
      {"a PDF over a count file through a symbolic link",
       pdf_onto,
       {"one.csv", "CNTLINK"},
       "CNTLINK is a file of a data file"},
      {"a PDF over the default setup file",
       pdf_onto,
       {"one.csv", "RCPR.DAT"},
       "RCPR.DAT is a file of a data file"},
      {"a PDF over a record file without its companions",
       pdf_onto,
       {"one.csv", "OLD"},
       "OLD is a file of a data file"},
      {"a sheet's test page over a count file",
       sheet_test_onto,
       {"5160", "DEMO.CNT"},
       "DEMO.CNT is a file of a data file; write the PDF to another file"},
  };
  plant_links();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder before = folder();
    EXPECT_EQ(mode(c.run_mode, c.args), 2) << messages;
    EXPECT_NE(messages.find(c.says), std::string::npos) << messages;
    EXPECT_EQ(folder(), before);
  }
}

TEST_F(RefusedNamesTest, TheScreensRefuseWithError64AndWriteNothing) {
  plant_links();
  run("DEMO");
  for (const std::string name :
       {"DEMO.DAT", "DEMO.FLD", "DEMO.CNT", "DEMO.BAK", "DEMO.JNL", "DEMO.SYN", "RCPR.DAT", "RCPR",
        "CONTACTS.VCF", "C300.VCF", "ROWS.CSV", "BK", "HB", "CNTLINK", "FLDLINK"}) {
    SCOPED_TRACE(name);
    const Folder before = folder();
    terminal.type("3" + name + "\r");
    resume();
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    EXPECT_EQ(folder(), before);
    terminal.type("");
    run(name);
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    EXPECT_EQ(folder(), before);
  }
}

TEST_F(RefusedNamesTest, APrinterThatIsAFileOfTheOpenDataFileByAnyNameGetsNoByte) {
  // RECORDIA_PRINTER naming a link to the record file, the count file or the safety copy
  // (symbolic, hard, or a hard link in another folder), guarded as the program guards it: a
  // form feed (keys 8, 6) is error 64 and no file changes. A file of no data file takes the
  // feed.
  terminal.type("");
  run("DEMO");  // takes the planted journal away, so the folder stays as it is from here on
  fs::create_directory(dir + "/spool");
  fs::create_symlink("DEMO", dir + "/lp.prn");
  fs::create_hard_link(dir + "/DEMO", dir + "/lp-hard.prn");
  fs::create_symlink("DEMO.CNT", dir + "/cnt.prn");
  fs::create_hard_link(dir + "/DEMO.BAK", dir + "/spool/bak.prn");
  // Links to files of the data file that do not exist yet: a count copy and a journal. The
  // open would make them; they are taken away again (an empty count copy or safety copy
  // would be restored over the records).
  fs::remove(dir + "/DEMO.CNT.BAK");
  fs::create_symlink("DEMO.CNT.BAK", dir + "/q.prn");
  fs::create_symlink(dir + "/DEMO.JNL", dir + "/j.prn");
  for (const std::string destination :
       {"lp.prn", "lp-hard.prn", "cnt.prn", "spool/bak.prn", "q.prn", "j.prn"}) {
    SCOPED_TRACE(destination);
    PathPrinterSink sink(dir + "/" + destination, kPrinterTimeoutMs, posix_file_system(),
                         data_file_guard());
    printer.set_sink(sink);
    const Folder before = folder();
    terminal.type("86");
    run("DEMO");
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    EXPECT_EQ(folder(), before);
    printer.set_sink(printer_sink);
  }
  PathPrinterSink sink(dir + "/plain.prn", kPrinterTimeoutMs, posix_file_system(),
                       data_file_guard());
  printer.set_sink(sink);
  terminal.type("86");
  run("DEMO");
  printer.set_sink(printer_sink);
  EXPECT_EQ(read("plain.prn"), " \r\n");
}

TEST_F(RefusedNamesTest, AFileOfWholeRecordsOrWithACompanionIsADataFile) {
  // A file of whole records without companions, and a torn one that has its settings: both
  // open (the second counts its complete records).
  write("PLAIN", std::string(600, 'p'));
  write("TORN", std::string(610, 't'));
  write("TORN.DAT", read("RCPR.DAT"));
  // Record files without companions that hold what records may hold: none at all, deleted
  // (blank) records, the glyphs of 10 and 13 inside a field or as the very last byte, and a
  // line end in a record between the first 16 and the last 16. NUL bytes are none of a
  // record's characters: a file with them (an archive, say) is refused below.
  write("EMPTY", "");
  write("BLANKS", std::string(900, ' '));
  write("NULS", std::string(300, '\0'));
  write("GLYPHS", record({"A\nB", "C\rD", "", "", "", ""}) + record({"", "", "", "", "", "E"}));
  write("LASTLF", record({"", "", "", "", "", std::string(49, 'x') + "\n"}));
  std::string many;
  for (int k = 1; k <= 40; ++k) many += record({k == 20 ? "X\r\nY" : "R", "", "", "", "", ""});
  write("MANY", many + record({"", "", "", "", "", std::string(49, 'z') + "\n"}));
  for (const auto& [name, records] :
       {std::pair{"PLAIN", 2}, std::pair{"TORN", 2}, std::pair{"EMPTY", 0}, std::pair{"BLANKS", 3},
        std::pair{"GLYPHS", 2}, std::pair{"LASTLF", 1}, std::pair{"MANY", 41}}) {
    terminal.type("");
    run(name);
    EXPECT_TRUE(screen_has("Number of records: " + std::to_string(records))) << name;
  }
  terminal.type("");
  run("NULS");
  EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
  EXPECT_EQ(read("NULS"), std::string(300, '\0'));
  EXPECT_FALSE(exists("NULS.DAT"));
  // The modes agree: the copy of a record file imports into it and is never exported over.
  const std::string old_records = read("OLD");
  EXPECT_EQ(mode(import_into, {"OLD", "one.csv"}), 0) << messages;
  EXPECT_EQ(read("OLD").substr(0, old_records.size()), old_records);
  EXPECT_EQ(read("OLD").size(), old_records.size() + 300);
}

TEST_F(RefusedNamesTest, AnOldExportStaysReplaceable) {
  // A CSV file whole records long, an export made before and an empty file are no data file:
  // an export replaces them.
  write("empty.csv", "");
  for (const char* target : {"rows.csv", "empty.csv", "c300.vcf"}) {
    SCOPED_TRACE(target);
    const std::string old = read(target);
    ASSERT_EQ(mode(export_from, {"DEMO", target}), 0) << messages;
    EXPECT_NE(read(target), old);
    EXPECT_NE(read(target).find("ONE"), std::string::npos) << read(target);
  }
  const std::string exported = read("rows.csv");
  ASSERT_EQ(mode(export_from, {"DEMO", "rows.csv"}), 0) << messages;
  EXPECT_EQ(read("rows.csv"), exported);
}

TEST_F(RefusedNamesTest, ARecordFileThatIsNoRegularFileIsError75AtOnce) {
  // A named pipe in the record file's place: nothing waits on it, reads it as no records,
  // rewrites the count file or leaves a journal.
  terminal.type("");
  run("CLIENTS");  // writes what it writes at its first opening, before the folder is taken
  fs::remove(dir + "/DEMO.JNL");
  fs::remove(dir + "/DEMO");
  ASSERT_EQ(::mkfifo((dir + "/DEMO").c_str(), 0600), 0);
  struct Case {
    const char* what;
    Mode run_mode;
    std::vector<std::string> args;
    std::string says;
  };
  auto restore = [](FileSystem& fs, const std::vector<std::string>& args, const std::string&) {
    return restore_mode(fs, args, RestoreOptions{true, {}});
  };
  auto dry_run = [](FileSystem& fs, const std::vector<std::string>& args, const std::string& d) {
    ImportOptions options;
    options.dry_run = true;
    return import_mode(fs, args, d, options);
  };
  const Case cases[] = {
      {"import", import_into, {"DEMO", "one.csv"}, "DEMO: error 75; nothing imported"},
      {"import, dry run", dry_run, {"DEMO", "one.csv"}, "DEMO: error 75; dry run stopped"},
      {"export", export_from, {"DEMO", "out.csv"}, "DEMO: error 75; out.csv is left as it was"},
      {"export to standard output", export_from, {"DEMO"}, "DEMO: error 75; export stopped"},
      {"restore", restore, {"DEMO"}, "cannot restore data file DEMO: error 75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder before = folder();
    EXPECT_EQ(mode(c.run_mode, c.args), 1) << messages;
    EXPECT_NE(messages.find(c.says), std::string::npos) << messages;
    EXPECT_EQ(folder(), before);
  }
  // The screens: at start-up and by Get New File.
  const Folder before = folder();
  terminal.type("");
  run("DEMO");
  EXPECT_EQ(text_at(25, 25, 34), "Error  75 . Press any key for menu");
  EXPECT_EQ(folder(), before);
  terminal.type("3DEMO\r");
  run("CLIENTS");
  EXPECT_EQ(text_at(25, 25, 34), "Error  75 . Press any key for menu");
  EXPECT_EQ(read("DEMO.CNT"), "3\r\n");
  EXPECT_EQ(folder(), before);
}

TEST_F(RefusedNamesTest, ADataFileThatCouldNotBeMadeLeavesNothing) {
  // A named pipe as the default setup file: a new data file cannot take its settings, and
  // none of its files is left, on the screens as in the import.
  terminal.type("");
  run("CLIENTS");
  fs::remove(dir + "/RCPR.DAT");
  ASSERT_EQ(::mkfifo((dir + "/RCPR.DAT").c_str(), 0600), 0);
  const Folder before = folder();
  terminal.type("");
  run("NEWF");
  EXPECT_EQ(text_at(25, 25, 34), "Error  75 . Press any key for menu");
  EXPECT_EQ(folder(), before);
  terminal.type("3NEWG\r");
  run("CLIENTS");
  EXPECT_EQ(text_at(25, 25, 34), "Error  75 . Press any key for menu");
  EXPECT_EQ(folder(), before);
  EXPECT_EQ(mode(import_into, {"NEWH", "one.csv"}), 1) << messages;
  EXPECT_NE(messages.find("NEWH: error 75; nothing imported"), std::string::npos) << messages;
  EXPECT_EQ(folder(), before);
}

TEST_F(RefusedNamesTest, AnExportOntoANamedPipeOrADeviceWritesThroughIt) {
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    // Reads the pipe whole into a file.
    const int in = ::open((dir + "/pipe").c_str(), O_RDONLY);
    const int out = ::open((dir + "/through").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(in, buffer, sizeof buffer)) > 0)
      if (::write(out, buffer, static_cast<std::size_t>(n)) != n) ::_exit(1);
    ::_exit(0);
  }
  ASSERT_EQ(mode(export_from, {"DEMO", "pipe"}), 0) << messages;
  int status = 0;
  ::waitpid(reader, &status, 0);
  EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
  const std::string through = read("through");
  EXPECT_EQ(through.substr(0, 9), "ACCT.NO.,");
  EXPECT_EQ(std::count(through.begin(), through.end(), '\n'), 3);

  // A device node of our own (the null device), made where the system allows it.
  if (::mknod((dir + "/null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    ASSERT_EQ(mode(export_from, {"DEMO", "null"}), 0) << messages;
    struct stat st;
    ASSERT_EQ(::stat((dir + "/null").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

TEST_F(RefusedNamesTest, ACompanionFileThatIsNoRegularFileIsAnErrorAtOnce) {
  // A named pipe in place of the count, settings or field-name file, and a planted link:
  // error 75 at once (never a wait for a writer), and nothing is replaced.
  terminal.type("");
  run("CLIENTS");  // writes its settings, so every companion file is there
  for (const std::string companion : {"CLIENTS.CNT", "CLIENTS.DAT", "CLIENTS.FLD"}) {
    for (const bool link : {false, true}) {
      SCOPED_TRACE(companion + (link ? " as a link" : " as a pipe"));
      const std::string saved = exists(companion) ? read(companion) : "";
      fs::remove(dir + "/" + companion);
      if (link) {
        write("victim", "untouched");
        fs::create_symlink("victim", dir + "/" + companion);
      } else {
        ASSERT_EQ(::mkfifo((dir + "/" + companion).c_str(), 0600), 0);
      }
      const Folder before = folder();
      terminal.type("");
      run("CLIENTS");
      EXPECT_EQ(text_at(25, 25, 34), "Error  75 . Press any key for menu");
      EXPECT_EQ(folder(), before);
      fs::remove(dir + "/" + companion);
      write(companion, saved);
    }
  }
}

}  // namespace
}  // namespace recordia::testing
