// What a replacement by rename leaves in a folder when it goes wrong: its temporary files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace recordia {

// The names in folder dir that are temporary files of a replacement (they hold ".tmp~").
inline std::vector<std::string> temporary_files_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp~") != std::string::npos) names.push_back(name);
  }
  return names;
}

}  // namespace recordia
