// The file-system seam: every file operation of the program (record, count, settings and
// field-name files, the lock, the safety copy, import and export files, printer files) goes
// through one FileSystem. The program runs on the POSIX one; tests run it on an in-memory one
// (testing/memory_file_system.h) or through one that fails or loses power at a chosen
// operation (testing/faulty_file_system.h). A file system that changes only some operations of
// another derives from ForwardingFileSystem (forwarding_file_system.h).
//
// Paths are host paths (the DOS name rules live in file_services.h, over this interface).
// Errors are errno values: an operation returns 0 (or a count, or a descriptor) on success and
// a negative errno value on failure, so that callers can map them to the system's error
// numbers in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recordia {

// Flags of FileSystem::open, combined with |.
enum OpenFlag : unsigned {
  kOpenRead = 1u << 0,   // read only
  kOpenWrite = 1u << 1,  // write only
  kOpenReadWrite = kOpenRead | kOpenWrite,
  kOpenCreate = 1u << 2,     // create the file when absent
  kOpenExclusive = 1u << 3,  // with kOpenCreate: fail with EEXIST when the name exists
  kOpenTruncate = 1u << 4,   // empty the file
  kOpenAppend = 1u << 5,     // every write goes to the end
  kOpenNoFollow = 1u << 6,   // fail with ELOOP when the last component is a symbolic link
  kOpenNonBlock = 1u << 7,   // never wait on a named pipe or device at the open
};

enum class FileKind { missing, regular, directory, fifo, device, symlink, other };

struct FileStatus {
  FileKind kind = FileKind::missing;
  std::uint64_t size = 0;
  unsigned mode = 0;  // the permission bits
  // Which file it is: two statuses with the same device and inode are the same file.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  // How many names (hard links) the file has; 0 where the file system does not tell.
  std::uint64_t links = 0;
  // When the content and the status last changed, in nanoseconds since the epoch; 0 where the
  // file system does not tell. A cache of a file's bytes holds only while they stay the same.
  std::uint64_t modified = 0;
  std::uint64_t changed = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens a file; returns a descriptor (>= 0) or -errno. A new file gets the permission bits
  // of mode less the umask.
  virtual int open(const std::string& path, unsigned flags, unsigned mode = 0644) = 0;
  // Closes a descriptor (its lock goes with it). Returns 0 or -errno.
  virtual int close(int fd) = 0;
  // Reads or writes at an offset; returns the bytes moved (fewer at the end of the file) or
  // -errno.
  virtual long long pread(int fd, char* buffer, std::size_t length, std::uint64_t offset) = 0;
  virtual long long pwrite(int fd, const char* buffer, std::size_t length,
                           std::uint64_t offset) = 0;
  // Reads or writes at the descriptor's own position (pipes, terminals, appends).
  virtual long long read(int fd, char* buffer, std::size_t length) = 0;
  virtual long long write(int fd, const char* buffer, std::size_t length) = 0;
  // Makes the file's content durable. Returns 0 or -errno.
  virtual int sync(int fd) = 0;
  // Sets the file's length. Returns 0 or -errno.
  virtual int truncate(int fd, std::uint64_t length) = 0;
  // Sets the file's permission bits. Returns 0 or -errno.
  virtual int change_mode(int fd, unsigned mode) = 0;
  // The status of an open file, or of a path (follow: through a final symbolic link).
  // Returns 0 or -errno (ENOENT gives kind missing as well).
  virtual int status(int fd, FileStatus& out) = 0;
  virtual int status_of(const std::string& path, FileStatus& out, bool follow = true) = 0;
  // The absolute path of an existing file with every symbolic link along it resolved (so its
  // last part is the name the links end at). Returns 0 or -errno.
  virtual int real_path(const std::string& path, std::string& out) = 0;
  // An exclusive, non-waiting lock on the open file: 0, -EWOULDBLOCK when another open file
  // holds it, or -errno.
  virtual int lock(int fd) = 0;
  // The same lock, waiting while another open file holds it: 0, or -errno (-EINTR when a
  // signal came first, so that a program asked to end is not held up). A file system that
  // cannot wait takes the lock as lock() does.
  virtual int lock_waiting(int fd) { return lock(fd); }
  // Waits until an open file (a device or a named pipe opened with kOpenNonBlock) can take
  // more bytes: 1 when it can, 0 when timeout_ms passed first, or -errno (EIO for a hang-up).
  virtual int wait_writable(int fd, int timeout_ms) = 0;
  // Gives the file from a second name to, never replacing a file there (-EEXIST). Returns 0
  // or -errno.
  virtual int link(const std::string& from, const std::string& to) = 0;
  // Renames from over to (atomic); removes a name. Return 0 or -errno.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  // Makes the folder's entries (names created, renamed or removed) durable.
  virtual int sync_folder(const std::string& path) = 0;
  // The names in a folder, without "." and "..", in the folder's order. Returns 0 or -errno.
  virtual int list_folder(const std::string& path, std::vector<std::string>& names) = 0;
  // Copies the whole content of from_fd (from offset 0) to the end of to_fd, inside the kernel
  // where it can. Returns the bytes copied or -errno.
  virtual long long copy_content(int from_fd, int to_fd);
  // Free bytes on the disk that holds path (0 when unknown).
  virtual unsigned long long free_bytes(const std::string& path) = 0;
  // True when the open file is a terminal (a file system without terminals has none).
  virtual bool is_terminal(int fd);
};

// The program's file system: the host's, through POSIX calls. It holds no state.
FileSystem& posix_file_system();

// Writes all of bytes at offset (pwrite until done). Returns 0 or -errno.
int write_all_at(FileSystem& fs, int fd, const char* bytes, std::size_t length,
                 std::uint64_t offset);
// Writes all of bytes at the descriptor's position. Returns 0 or -errno.
int write_all(FileSystem& fs, int fd, const char* bytes, std::size_t length);

// The folder part of a path ("." for a bare name).
std::string folder_of(const std::string& path);

}  // namespace recordia
