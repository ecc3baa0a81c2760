// Whole-file copies that a crash never leaves half done. The copy is written to a temporary
// file beside the target (atomic_file.h), as a reflink clone where the file system can share
// blocks (btrfs, XFS), else by copy_file_range inside the kernel, else by reads and writes; it
// is flushed to disk and then renamed over the target, so the target is always its old content
// or a whole copy. The copy keeps the source's permission bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

// Copies the file of DOS-style name from over the file of DOS-style name to (created when
// absent). Returns the number of bytes copied. Raises BasicError (53 when from is missing);
// on failure the temporary file is removed and the target is as it was.
std::uint64_t copy_file_atomically(FileSystem& fs, std::string_view from, std::string_view to);

}  // namespace recordia
