// A scratch folder for a test: made empty under /tmp and removed, with everything in it, when the
// test ends; put() and get() write and read whole files in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace recordia {

class ScratchFolder {
 public:
  // prefix names the folder, /tmp/PREFIX-XXXXXX.
  explicit ScratchFolder(const std::string& prefix) {
    std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
    dir = ::mkdtemp(tmpl.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The path of the file name in the folder.
  std::string file(const std::string& name) const { return dir + "/" + name; }
  // Writes the file name of the folder with exactly these bytes.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out << bytes;
  }
  // The bytes of the file name of the folder; empty when it does not exist.
  std::string get(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  std::string dir;
};

}  // namespace recordia
