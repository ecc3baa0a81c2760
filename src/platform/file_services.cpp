#include "platform/file_services.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/conversions.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

struct ErrnoMapping {
  int err;
  int number;
};

// errno values and the error numbers the system reports for them.
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, 53}, {ENOTDIR, 76}, {ENAMETOOLONG, 64}, {EACCES, 70}, {EPERM, 70},
    {EROFS, 70},  {ENOSPC, 61},  {EDQUOT, 61},       {EFBIG, 61},  {EMFILE, 67},
    {ENFILE, 67}, {EIO, 72},     {ENXIO, 68},        {ENODEV, 68}, {EBUSY, 71},
    {EAGAIN, 71}, {EISDIR, 75},  {EEXIST, 75},       {EINVAL, 75}, {ELOOP, 76},
};

bool is_separator(char ch) { return ch == '/' || ch == '\\'; }

// A settings, field-name or count file that is no regular file, or a huge one.
constexpr int kNotAFile = 75;
// 64 MiB, or 67,108,864 bytes; a file of exactly this size is still accepted.
constexpr std::uint64_t kSettingsFileLimit = 64u << 20;

// The entry of directory dir whose name equals name regardless of case, if any.
std::optional<std::string> find_regardless_of_case(FileSystem& fs, const std::string& dir,
                                                   const std::string& name) {
  // An empty dir means the current folder, and the root gets no second slash: "X", "/X" or
  // "DATA/X".
  std::string exact = dir.empty() ? name : dir == "/" ? "/" + name : dir + "/" + name;
  FileStatus st;
  // An exact spelling wins over other case variants and saves listing the folder. The final link
  // is not followed, so a link whose target is gone still counts as an existing name.
  if (fs.status_of(exact, st, false) == 0) return name;
  std::vector<std::string> names;
  // A folder that cannot be listed counts as having no match, so resolve_path() falls back to the
  // upper-case name.
  if (fs.list_folder(dir.empty() ? "." : dir, names) != 0) return std::nullopt;
  const std::string wanted = upper_case(name);
  // When several names differ only in case, the first in the folder's order is taken.
  for (const std::string& candidate : names)
    if (upper_case(candidate) == wanted) return candidate;
  return std::nullopt;
}

}  // namespace

// The result is a view into the caller's characters and must not outlive them.
std::string_view without_drive(std::string_view dos_name) {
  if (dos_name.size() < 2 || dos_name[1] != ':') return dos_name;
  const char drive = dos_name[0];
  // Only a single ASCII letter counts as a drive, so "1:X" comes back unchanged.
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'))) return dos_name;
  dos_name.remove_prefix(2);
  while (!dos_name.empty() && is_separator(dos_name.front())) dos_name.remove_prefix(1);
  return dos_name;
}

std::string resolve_path(FileSystem& fs, std::string_view dos_name) {
  std::string name(without_drive(dos_name));
  std::string result;
  // Only a name without a drive can be absolute, since without_drive() also strips the separators
  // after the colon: "\X" starts at the root, "C:\X" does not.
  bool absolute = !name.empty() && is_separator(name[0]);
  std::vector<std::string> parts;
  std::string part;
  for (char ch : name) {
    if (is_separator(ch)) {
      // Empty parts are dropped, so doubled and trailing separators have no effect.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  if (!part.empty()) parts.push_back(part);
  std::string dir = absolute ? "/" : "";
  bool missing = false;
  for (const std::string& p : parts) {
    std::string component = p;
    if (p != "." && p != "..") {
      std::optional<std::string> found;
      // Once one component is missing, nothing below it is looked up. With a folder "Data" that
      // has no "new" in any case, "data\new\x" becomes "Data/NEW/X".
      if (!missing) found = find_regardless_of_case(fs, dir, p);
      if (found) {
        component = *found;
      } else {
        missing = true;
        component = upper_case(p);
      }
    }
    if (dir.empty())
      dir = component;
    else if (dir == "/")
      dir = "/" + component;
    else
      dir += "/" + component;
  }
  // Empty when the name had no parts and was not absolute, as for "C:"; a lone "\" gives "/".
  result = dir;
  return result;
}

int error_number_for_errno(int err) {
  for (const ErrnoMapping& m : kErrnoTable)
    if (m.err == err) return m.number;
  // An errno outside the table gets the same number as EINVAL.
  return 75;
}

void raise_errno(int err) { throw BasicError{error_number_for_errno(err), err}; }

void raise_create_errno(int err) { raise_errno(err == ENOENT ? ENOTDIR : err); }

mode_t new_file_mode() {
  // umask() reveals the current mask only by replacing it, so the old one is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 027 gives 0640.
  return static_cast<mode_t>(0644 & ~mask);
}

std::optional<std::string> read_host_file(FileSystem& fs, const std::string& path,
                                          std::size_t limit, int* error) {
  const int fd = fs.open(path, kOpenRead);
  if (fd < 0) {
    if (error) *error = -fd;
    return std::nullopt;
  }
  std::string content;
  FileStatus st;
  // The size serves only to reserve memory. If the status fails or the file is not regular,
  // reading goes on and the loop finds the end by itself.
  if (fs.status(fd, st) == 0 && st.kind == FileKind::regular)
    content.reserve(std::min(static_cast<std::size_t>(st.size), limit) + 1);
  constexpr std::size_t kStep = 1 << 16;
  // The result can exceed limit by up to one step, so a caller recognises an oversized file by
  // size() > limit. With a limit of 100,000 and full reads, the content grows to 65,536 and then
  // 131,072 bytes, and reading stops.
  while (content.size() <= limit) {
    std::size_t have = content.size();
    content.resize(have + kStep);
    const long long n = fs.read(fd, content.data() + have, kStep);
    if (n < 0) {
      if (error) *error = static_cast<int>(-n);
      fs.close(fd);
      return std::nullopt;
    }
    // Cuts the buffer back to what arrived; at the end of the file this removes the whole unused
    // step.
    content.resize(have + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  fs.close(fd);
  return content;
}

std::optional<std::string> read_settings_file(FileSystem& fs, const std::string& path,
                                              bool follow_link, int* error) {
  // Non-blocking, so a named pipe or a device in the file's place is refused at once instead
  // of waiting for a writer that never comes.
  const int fd = fs.open(path, kOpenRead | kOpenNonBlock | (follow_link ? 0u : kOpenNoFollow));
  if (fd < 0) {
    // A link refused by kOpenNoFollow is thrown instead of returned, so a caller cannot take it
    // for an absent file.
    if (fd == -ELOOP) throw BasicError{kNotAFile};
    if (error) *error = -fd;
    return std::nullopt;
  }
  FileStatus st;
  if (fs.status(fd, st) != 0 || st.kind != FileKind::regular || st.size > kSettingsFileLimit) {
    fs.close(fd);
    throw BasicError{kNotAFile};
  }
  // One byte more than the reported size, to notice growth: for a 10-byte file the buffer holds
  // 11, and filling it proves the file is longer than its status said. An empty file still gives
  // an empty string, not nothing.
  std::string content(static_cast<std::size_t>(st.size) + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    // Short reads are continued from have until the file ends or the buffer is full.
    const long long n = fs.pread(fd, content.data() + have, content.size() - have, have);
    if (n < 0) {
      if (error) *error = static_cast<int>(-n);
      fs.close(fd);
      return std::nullopt;
    }
    have += static_cast<std::size_t>(n);
    if (n == 0 || have == content.size()) break;
  }
  fs.close(fd);
  // A file that grew while it was read past its length is as damaged as a huge one.
  if (have == content.size()) throw BasicError{kNotAFile};
  content.resize(have);
  return content;
}

// A symbolic link as the last component is not followed but raises error 75.
std::optional<std::string> read_file(FileSystem& fs, std::string_view dos_name, int* error) {
  return read_settings_file(fs, resolve_path(fs, dos_name), false, error);
}

void write_file_atomically(FileSystem& fs, std::string_view dos_name, std::string_view bytes) {
  AtomicFile file(fs, resolve_path(fs, dos_name));
  file.write(bytes);
  // The target is replaced only here, so an exception from write() leaves the old content in
  // place.
  file.commit();
}

std::vector<std::string> list_files_without_extension(FileSystem& fs, std::string_view pattern) {
  std::string dos(pattern);
  std::size_t cut = dos.find_last_of("/\\");
  // Only the folder part of the pattern is used: "DATA\*. " is cut to "DATA\", and a pattern
  // without a separator means the current folder.
  std::string dir = cut == std::string::npos ? "." : resolve_path(fs, dos.substr(0, cut + 1));
  // "C:\*. " arrives here empty, because the drive and its separator are dropped.
  if (dir.empty()) dir = ".";
  std::vector<std::string> entries;
  // ENOENT is turned into ENOTDIR so that a missing folder raises 76 and not 53, the number for a
  // missing file.
  if (int rc = fs.list_folder(dir, entries)) raise_errno(rc == -ENOENT ? ENOTDIR : -rc);
  std::vector<std::string> names;
  // A dot anywhere excludes a name, so names that begin with a dot are left out too.
  for (std::string& name : entries)
    if (name.find('.') == std::string::npos) names.push_back(std::move(name));
  // Sorts by character code, so upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

unsigned long long free_disk_bytes(FileSystem& fs) { return fs.free_bytes("."); }

}  // namespace recordia
