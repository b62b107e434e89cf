#include "desktop_identity.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace tw::host {

namespace {

QString iconFile() { return QString::fromLatin1(kDesktopName) + QStringLiteral(".png"); }

// "<n>x<n>/apps/tarnwick.png" for each bundled size.
QStringList bundledSizes(const QString& iconsDir) {
  QStringList out;
  const QDir hicolor(iconsDir + QStringLiteral("/hicolor"));
  for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString relative = size + QStringLiteral("/apps/") + iconFile();
    if (QFile::exists(hicolor.filePath(relative))) out.push_back(relative);
  }
  return out;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QIcon bundledIcon(const QString& iconsDir) {
  QIcon icon;
  for (const QString& relative : bundledSizes(iconsDir))
    icon.addFile(iconsDir + QStringLiteral("/hicolor/") + relative);
  return icon;
}

bool installThemeIcons(const QString& iconsDir, const QString& dataHome) {
  bool ok = true;
  for (const QString& relative : bundledSizes(iconsDir)) {
    const QByteArray bytes = contentOf(iconsDir + QStringLiteral("/hicolor/") + relative);
    const QString target = dataHome + QStringLiteral("/icons/hicolor/") + relative;
    if (bytes.isEmpty() || contentOf(target) == bytes) continue;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      std::fprintf(stderr, "[APP] the icon %s was not installed: %s\n", qPrintable(target),
                   qPrintable(out.errorString()));
      ok = false;
    }
  }
  return ok;
}

QString userDataHome() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (xdg.startsWith(QLatin1Char('/'))) return xdg;
  return QDir::homePath() + QStringLiteral("/.local/share");
}

}  // namespace tw::host
