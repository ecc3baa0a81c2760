// A data file, open: its name, count, settings and field names (a DataFileState), its record
// file and, when it is open to be changed, its lock. It knows nothing of screens: the screens
// and the command-line modes both work through it.
//
// A data file NAME is the record file NAME with its setup file NAME.DAT, field-name file
// NAME.FLD and count file NAME.CNT.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/data_file_lock.h"
#include "data/data_file_state.h"
#include "data/history.h"
#include "data/record_file.h"
#include "platform/file_system.h"

namespace recordia {

// How a data file is opened.
enum class OpenMode {
  // Takes no lock and writes nothing, ever: a count that disagrees with the record file is
  // corrected in memory only; a damaged setup or field-name file is an error. A record file
  // with a journal (a change under way or cut short) is seen as it was before that change,
  // as the read-write open rolls it back.
  read_only,
  // The program's own way: the lock is held by the caller; a missing or damaged setup,
  // field-name or count file is written afresh from what is known.
  read_write,
};

// An error as a value: the error number the screens show and a message for the modes.
struct DataFileError {
  int number = 0;
  std::string message;
};

class DataFile {
 public:
  // A data file over fs whose values live in state (the program's State, or a mode's own).
  DataFile(FileSystem& fs_, DataFileState& state_) : fs(fs_), state(state_), records(fs_) {}
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Loads the data file state.current_file_name: settings, field names and the record count.
  // read_write: the count file is checked against the record file and rewritten whenever it
  // says other than the complete records plus one (missing, damaged, behind or ahead), so an
  // append always lands right after the last complete record; before_counting is called
  // when the records have to be counted. read_only: the same values, nothing written.
  // Raises BasicError (64 without a name; 62 for a damaged file in read_only), and
  // JournalNotReadable (read_only) for a journal that cannot be read.
  void load(OpenMode mode, const std::function<void()>& before_counting = {});
  // The same without the settings: the field names and the record count only (what a reader
  // of the records needs, whatever state the setup file is in).
  void load_names_and_count(OpenMode mode, const std::function<void()>& before_counting = {});

  // Appends fields as record next_record_number, advances the next record number and
  // rewrites the count file. Raises BasicError; when the record cannot be written, the next
  // record number is unchanged and the record file keeps its length. When only the count
  // file cannot be written, the record is saved and the next record number advanced: the
  // error is a CountNotWritten, so that the message says the record is saved.
  void append_record(const RecordFields& fields);

  // Writes the count file from state.next_record_number. Raises BasicError.
  void write_count_file();

  // Writes companion file NAME + extension (".CNT", ".DAT", ".FLD") with bytes, as part of
  // the history step under way, or as a step of its own labelled what. The count file is
  // rewritten in place (the history holds its old content), the others replaced whole.
  // Raises BasicError.
  void write_companion(const std::string& extension, const std::string& bytes,
                       const std::string& what);

  // The history of the data file's record file (data/history.h); nothing while the record
  // file does not exist. Raises BasicError.
  History* history();
  // The record file's length now (0 when it does not exist). Raises BasicError.
  std::uint64_t record_file_length();

  // Closes every file held open (the record file; settings files are never left open) and
  // drops the record file's cached bytes.
  void close_all_files() {
    records.close();
    records.forget_cache();  // no command reads the cached bytes of another
  }

  FileSystem& fs;
  DataFileState& state;
  RecordFile records;
  // The lock of the data file, held from its opening until another data file becomes
  // current or the program quits; closing all files leaves it alone.
  std::optional<DataFileLock> lock;
  // Folder of the installed data files; RCPR.DAT is looked for here when the current
  // directory has none.
  std::string data_dir;
};

// A data file with values of its own, for the command-line modes.
struct StandaloneDataFile {
  StandaloneDataFile(FileSystem& fs, const std::string& name, const std::string& data_dir)
      : file(fs, state) {
    state.current_file_name = name;
    file.data_dir = data_dir;
  }
  DataFileState state;
  DataFile file;
};

// Runs an operation that may raise BasicError and returns its error as a value instead.
std::optional<DataFileError> error_of(const std::function<void()>& operation);

}  // namespace recordia
