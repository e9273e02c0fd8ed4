// Helpers shared by the core tests: a temporary program directory, file writing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ionaras::test {

/// A fresh temporary folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

/// A temporary program directory installed as the program's, with the shipped data
/// folder of the source tree behind it; the previous paths come back at the end.
class TempProgramDir : public TempDir {
 public:
  TempProgramDir();
  ~TempProgramDir();
};

void writeBytes(const std::filesystem::path& path, std::string_view bytes);
std::string readBytes(const std::filesystem::path& path);

/// A file of tests/data.
std::filesystem::path testData(std::string_view name);

}  // namespace ionaras::test
