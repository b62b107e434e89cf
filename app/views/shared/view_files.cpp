#include "views/shared/view_files.h"

#include <QFile>

namespace tw::views {

namespace {
constexpr char kRoot[] = ":/qt/qml/Tarnwick/Views/";
}

QUrl viewFileUrl(const QString& file) { return QUrl(QStringLiteral("qrc") + kRoot + file); }

bool viewFileBuilt(const QString& file) { return QFile::exists(kRoot + file); }

void ViewFile::setFile(const QString& file) {
  if (file == file_) return;
  file_ = file;
  built_ = viewFileBuilt(file);
  emit changed();
}

}  // namespace tw::views
