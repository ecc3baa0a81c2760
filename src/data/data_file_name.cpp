#include "data/data_file_name.h"

#include <array>
#include <string>
#include <vector>

#include "data/record_file_look.h"
#include "platform/conversions.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr int kBadFileName = 64;

// The extensions of the files a data file has besides its record file.
constexpr std::array<std::string_view, 7> kOwnExtensions = {".DAT", ".FLD", ".CNT", ".BAK",
                                                            ".JNL", ".HIS", ".SYN"};
constexpr std::array<std::string_view, 3> kCompanionExtensions = {".DAT", ".FLD", ".CNT"};
constexpr std::string_view kDefaultSetupName = "RCPR.DAT";
constexpr std::string_view kDefaultSetupStem = "RCPR";

bool is_separator(char ch) { return ch == '/' || ch == '\\'; }

std::string_view last_part(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The extension of kOwnExtensions that an upper-case name ends in, or empty.
std::string_view own_extension(std::string_view upper_name) {
  for (std::string_view extension : kOwnExtensions)
    if (ends_with(upper_name, extension)) return extension;
  return {};
}

bool exists(FileSystem& fs, const std::string& path, FileStatus& st) {
  return fs.status_of(path, st) == 0 && st.kind != FileKind::missing;
}

// True when an upper-case last part of a name is refused as a data file's name: a name of
// one of a data file's own files, or RCPR (RCPR.DAT).
bool is_refused_name(std::string_view upper_name) {
  return !own_extension(upper_name).empty() || upper_name == kDefaultSetupStem ||
         upper_name == kDefaultSetupName;
}

// The other names of the regular file at host path, so that a check by name cannot be passed
// by a link: the name its symbolic links end at, and, for a file of more than one hard link,
// the other names of that file in the folder of that name (the folder is read only then).
std::vector<std::string> other_names_of(FileSystem& fs, const std::string& path) {
  std::vector<std::string> names;
  FileStatus st;
  if (fs.status_of(path, st, false) != 0) return names;
  std::string target = path;
  if (st.kind == FileKind::symlink) {
    if (fs.status_of(path, st) != 0 || fs.real_path(path, target) != 0) return names;
    names.push_back(target);
  }
  if (st.kind != FileKind::regular || st.links <= 1) return names;
  const std::string folder = folder_of(target);
  const std::string_view own_name = last_part(target);
  std::vector<std::string> entries;
  if (fs.list_folder(folder, entries) != 0) return names;
  for (const std::string& entry : entries) {
    if (entry == own_name) continue;
    const std::string other = folder == "/" ? "/" + entry : folder + "/" + entry;
    FileStatus named;
    if (fs.status_of(other, named, false) == 0 && named.kind == FileKind::regular &&
        named.device == st.device && named.inode == st.inode)
      names.push_back(other);
  }
  return names;
}

// True when the record file at DOS-style name has any companion file.
bool has_companion(FileSystem& fs, const std::string& name) {
  FileStatus st;
  for (std::string_view extension : kCompanionExtensions)
    if (exists(fs, resolve_path(fs, name + std::string(extension)), st)) return true;
  return false;
}

}  // namespace

NameFault data_file_name_fault(FileSystem& fs, std::string_view name) {
  const std::string_view path = without_drive(name);
  if (path.empty() || is_separator(path.back())) return NameFault::bad_name;
  const std::string_view last = last_part(path);
  if (last == "." || last == "..") return NameFault::bad_name;
  FileStatus st;
  const std::string host = resolve_path(fs, path);
  if (exists(fs, host, st) && st.kind == FileKind::directory) return NameFault::bad_name;
  if (is_refused_name(upper_case(last))) return NameFault::file_of_a_data_file;
  // The same for the names a link gives the file (BK -> DEMO.BAK, a hard link of DEMO.CNT).
  for (const std::string& other : other_names_of(fs, host))
    if (is_refused_name(upper_case(last_part(other)))) return NameFault::file_of_a_data_file;
  if (exists(fs, host, st) && st.kind == FileKind::regular &&
      !has_companion(fs, std::string(path)) && !holds_records(fs, host))
    return NameFault::not_a_data_file;
  return NameFault::none;
}

void check_data_file_name(FileSystem& fs, std::string_view name) {
  if (data_file_name_fault(fs, name) != NameFault::none) throw BasicError{kBadFileName};
}

std::string name_fault_message(NameFault fault, std::string_view name) {
  const std::string shown(name);
  switch (fault) {
    case NameFault::none:
      return {};
    case NameFault::bad_name:
      return shown + " cannot name a data file: error 64 (bad file name)";
    case NameFault::file_of_a_data_file:
      return shown + " names a file of a data file, not a data file: error 64 (bad file name)";
    case NameFault::not_a_data_file:
      return shown + " is not a data file";
  }
  return {};
}

namespace {

// is_file_of_a_data_file by the name of the path alone.
bool named_as_file_of_a_data_file(FileSystem& fs, const std::string& path) {
  const std::string upper = upper_case(last_part(path));
  if (upper == kDefaultSetupName) return true;
  FileStatus st;
  // A record file: the path itself has a companion.
  if (exists(fs, resolve_path(fs, path), st) && st.kind == FileKind::regular &&
      has_companion(fs, path))
    return true;
  // A file named after a record file: NAME.DAT, NAME.CNT.BAK, ...
  std::string stem = path;
  std::string_view rest = upper;
  for (int cut = 0; cut < 2; ++cut) {
    const std::string_view extension = own_extension(rest);
    if (extension.empty()) break;
    stem.resize(stem.size() - extension.size());
    rest.remove_suffix(extension.size());
    if (!stem.empty() && exists(fs, resolve_path(fs, stem), st) && st.kind == FileKind::regular &&
        has_companion(fs, stem))
      return true;
  }
  return false;
}

}  // namespace

bool is_file_of_a_data_file(FileSystem& fs, const std::string& path) {
  if (named_as_file_of_a_data_file(fs, path)) return true;
  for (const std::string& other : other_names_of(fs, path))
    if (named_as_file_of_a_data_file(fs, other)) return true;
  return false;
}

bool is_one_of_the_files_of(FileSystem& fs, const FileStatus& file, std::string_view dos_name) {
  const std::string name(dos_name);
  for (const char* extension :
       {"", ".DAT", ".FLD", ".CNT", ".BAK", ".CNT.BAK", ".JNL", ".HIS", ".SYN"}) {
    FileStatus own;
    if (fs.status_of(resolve_path(fs, name + extension), own) == 0 &&
        own.kind != FileKind::missing && own.device == file.device && own.inode == file.inode)
      return true;
  }
  return false;
}

bool is_lone_record_file(FileSystem& fs, const std::string& path) {
  FileStatus st;
  return fs.status_of(path, st) == 0 && st.kind == FileKind::regular && st.size > 0 &&
         !has_companion(fs, path) && holds_records(fs, path);
}

}  // namespace recordia
