// Where the views' page files live, and whether this build has one: a page that is not built is
// not offered.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tw::views {

// "qrc:/qt/qml/Tarnwick/Views/<Module>/<file>", in whichever view module holds the file.
QUrl viewFileUrl(const QString& file);
bool viewFileBuilt(const QString& file);

// For QML: whether a page file is built, and its URL. A row that opens a page it says is not
// built is not shown.
class ViewFile : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString file READ file WRITE setFile NOTIFY changed)
  Q_PROPERTY(bool built READ built NOTIFY changed)
  Q_PROPERTY(QUrl url READ url NOTIFY changed)

 public:
  using QObject::QObject;
  QString file() const { return file_; }
  void setFile(const QString& file);
  bool built() const { return built_; }
  QUrl url() const { return viewFileUrl(file_); }

 signals:
  void changed();

 private:
  QString file_;
  bool built_ = false;
};

}  // namespace tw::views
