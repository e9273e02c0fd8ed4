#include "ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

namespace ionaras::ui {

SingleInstance::SingleInstance(const QString& programDir) {
  const QByteArray key =
      QCryptographicHash::hash(QDir(programDir).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  path_ = QDir::temp().filePath(QStringLiteral("Ionaras-%1.lock").arg(QString::fromLatin1(key)));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
  lock_ = std::make_unique<QLockFile>(path_);
  lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
  return lock_->tryLock(100);
}

}  // namespace ionaras::ui
