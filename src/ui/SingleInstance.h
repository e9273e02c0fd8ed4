// One running program per program directory: a second process started meanwhile ends
// at once, silently. A lock file in the temporary folder, named after the program
// directory, stands for the system-wide mutex; the lock of a process that died is
// taken over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace ionaras::ui {

class SingleInstance {
 public:
  explicit SingleInstance(const QString& programDir);
  ~SingleInstance();
  /// True when this process is the only one; false for a second instance.
  bool acquire();
  QString lockPath() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace ionaras::ui
