#include "data/safety_copy.h"

#include <optional>

#include "data/count_file.h"
#include "data/history_step.h"
#include "data/record_layout.h"
#include "platform/atomic_file.h"
#include "platform/file_copy.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

std::string record_file_copy_name(std::string_view name) { return std::string(name) + ".BAK"; }

std::string count_file_copy_name(std::string_view name) { return count_file_name(name) + ".BAK"; }

void make_safety_copy(DataFile& file) {
  const std::string& name = file.state.current_file_name;
  copy_file_atomically(file.fs, name, record_file_copy_name(name));
  std::optional<std::string> count = read_file(file.fs, count_file_name(name));
  // The copy of the count has the count file's permissions (the record file's when there is
  // no count file), as the copy of the records has the record file's: a private data file
  // keeps private copies.
  FileStatus st;
  if (file.fs.status_of(resolve_path(file.fs, count_file_name(name)), st) != 0 ||
      st.kind != FileKind::regular)
    file.fs.status_of(resolve_path(file.fs, name), st);
  AtomicFile copy(file.fs, resolve_path(file.fs, count_file_copy_name(name)));
  if (st.kind == FileKind::regular) copy.set_mode(st.mode);
  copy.write(count ? *count : count_file_bytes(file.state.next_record_number));
  copy.commit();
}

void restore_safety_copy(DataFile& file, RestoredCopy& done) {
  done = RestoredCopy{};
  const std::string& name = file.state.current_file_name;
  FileSystem& fs = file.fs;
  const std::string copy_path = resolve_path(fs, record_file_copy_name(name));
  FileStatus st;
  if (int rc = fs.status_of(copy_path, st, false)) raise_errno(-rc);
  if (st.kind != FileKind::regular) throw BasicError{75};
  const int copy = fs.open(copy_path, kOpenRead | kOpenNoFollow | kOpenNonBlock);
  if (copy < 0) raise_errno(-copy);
  struct Closer {
    FileSystem& fs;
    int fd;
    ~Closer() { fs.close(fd); }
  } closer{fs, copy};
  const std::optional<std::string> count = read_file(fs, count_file_copy_name(name));

  // One step: the records that differ from the copy are rewritten in place, the file cut or
  // grown to the copy's length, the count put back; so the restore itself can be undone.
  file.records.open(name);
  HistoryStep step(file, "restore from " + record_file_copy_name(name));
  step.expect_many();
  constexpr std::size_t kChunk = 1024 * kRecordLength;
  std::string chunk(kChunk, '\0');
  std::uint64_t at = 0;
  for (;;) {
    const long long got = fs.pread(copy, chunk.data(), kChunk, at);
    if (got < 0) raise_errno(static_cast<int>(-got));
    if (got == 0) break;
    for (std::uint64_t k = 0; k * kRecordLength < static_cast<std::uint64_t>(got); ++k) {
      const long n = static_cast<long>((at / kRecordLength) + k + 1);
      const std::string_view wanted = std::string_view(chunk).substr(
          k * kRecordLength,
          std::min<std::size_t>(kRecordLength, static_cast<std::size_t>(got) - k * kRecordLength));
      file.records.read(n);
      if (file.records.buffer().bytes.substr(0, wanted.size()) == wanted &&
          wanted.size() == kRecordLength)
        continue;
      file.records.write_bytes(n, wanted);
    }
    at += static_cast<std::uint64_t>(got);
  }
  if (static_cast<std::uint64_t>(file.records.length()) != at)
    file.records.cut_to(static_cast<long long>(at));
  file.records.close();
  if (count) file.write_companion(".CNT", *count, "");
  step.commit();
  done.count_file = count.has_value();
  done.record_file_bytes = at;
}

}  // namespace recordia
