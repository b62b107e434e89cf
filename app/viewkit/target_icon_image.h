// TargetIconImage: draws an icon text (an http(s) URL of a raster or SVG file, or a data URI)
// through the icon store and its caches. Any other text, an empty one, a failed download or
// bytes that do not decode leave it in the fallback state, where TargetIcon.qml shows the
// name's monogram or the picture placeholder.
#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

namespace tw::state {
class Container;
}

namespace tw::ui {

class TargetIconImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged FINAL)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString monogram READ monogram NOTIFY nameChanged FINAL)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)

 public:
  enum class Status { Fallback, Loading, Ready };
  Q_ENUM(Status)

  explicit TargetIconImage(QQuickItem* parent = nullptr);
  ~TargetIconImage() override;

  QString icon() const { return icon_; }
  void setIcon(const QString& icon);
  QString name() const { return name_; }
  void setName(const QString& name);
  QString monogram() const;
  Status status() const { return status_; }
  // The decoded picture while Ready.
  const QImage& image() const { return image_; }

  void paint(QPainter* painter) override;
  void componentComplete() override;

  // An item made in C++ (a test, an owner) is given its container and loads from then on;
  // one made in QML takes the nearest ContainerScope's when its component completes.
  void setContainer(state::Container* container);

 signals:
  void iconChanged();
  void nameChanged();
  void statusChanged();

 private:
  void load();
  void show(const QByteArray& bytes, bool remote);
  void setStatus(Status status);

  QString icon_;
  QString name_;
  Status status_ = Status::Fallback;
  QImage image_;
  state::Container* container_ = nullptr;
  bool complete_ = false;
  bool gotBytes_ = false;
  std::shared_ptr<int> load_ = std::make_shared<int>(0);  // the current load's number
};

// Fetches the remote icons of `texts` and decodes their raster pictures ahead of their first
// showing; completes when the downloads have ended. Never fails.
void precacheTargetIcons(state::Container& container, const std::vector<std::string>& texts);

}  // namespace tw::ui
