/*
 * Routes output bytes one of two ways, fixed in the constructor: into an open descriptor, or into
 * an AtomicFile that commit() puts in place.
 */
#include "platform/output_file.h"

#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

OutputFile::OutputFile(FileSystem& fs, const std::string& path, unsigned mode) : fs_(fs) {
  FileStatus st;
  if (fs.status_of(path, st) == 0 && st.kind != FileKind::regular &&
      st.kind != FileKind::directory && st.kind != FileKind::missing) {
    // Opened without a create flag, as the node exists already.
    device_ = fs.open(path, kOpenWrite);
    if (device_ < 0) raise_errno(-device_);
    return;
  }
  // A path whose status call fails also comes here.
  file_ = std::make_unique<AtomicFile>(fs, path);
  if (mode != 0) file_->set_mode(mode);
}

OutputFile::~OutputFile() {
  if (device_ >= 0) fs_.close(device_);
}

void OutputFile::write(std::string_view bytes) {
  if (file_) {
    file_->write(bytes);
    return;
  }
  if (const int error = write_all(fs_, device_, bytes.data(), bytes.size()); error != 0)
    raise_errno(-error);
}

void OutputFile::commit() {
  if (file_) file_->commit();
}

}  // namespace recordia
