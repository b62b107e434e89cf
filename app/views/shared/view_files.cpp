#include "views/shared/view_files.h"

#include <QDir>
#include <QFile>

namespace tw::views {

namespace {

constexpr char kRoot[] = ":/qt/qml/Tarnwick/Views/";

// The resource path of a file of one of the view modules (each a folder below the root), or
// empty when none has it.
QString pathOf(const QString& file) {
  if (file.isEmpty()) return {};
  if (QFile::exists(kRoot + file)) return kRoot + file;
  const QDir root(QString::fromLatin1(kRoot));
  for (const QString& module : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString path = kRoot + module + QLatin1Char('/') + file;
    if (QFile::exists(path)) return path;
  }
  return {};
}

}  // namespace

QUrl viewFileUrl(const QString& file) {
  const QString path = pathOf(file);
  return QUrl(QStringLiteral("qrc") + (path.isEmpty() ? kRoot + file : path));
}

bool viewFileBuilt(const QString& file) { return !pathOf(file).isEmpty(); }

void ViewFile::setFile(const QString& file) {
  if (file == file_) return;
  file_ = file;
  built_ = viewFileBuilt(file);
  emit changed();
}

}  // namespace tw::views

#include "moc_view_files.cpp"
