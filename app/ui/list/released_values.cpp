#include "ui/list/released_values.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

namespace tw::ui {

namespace {
template <class Container>
bool allFreeOnAnyThread(const QVariant& value) {
  for (const QVariant& v : *static_cast<const Container*>(value.constData()))
    if (!freesOnAnyThread(v)) return false;
  return true;
}
}  // namespace

bool freesOnAnyThread(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
      return true;
    case QMetaType::QVariantMap:
      return allFreeOnAnyThread<QVariantMap>(value);
    case QMetaType::QVariantHash:
      return allFreeOnAnyThread<QVariantHash>(value);
    case QMetaType::QVariantList:
      return allFreeOnAnyThread<QVariantList>(value);
    default:
      // Script values and the like belong to the GUI thread; unknown types are treated as such.
      return false;
  }
}

namespace {
template <class Values>
void releaseOnPool(Values values) {
  if (values.empty() || !QCoreApplication::instance()) return;
  // The check reads the values on the pool thread too: data shared with others is only read
  // there, and whoever writes to shared data copies it first.
  QThreadPool::globalInstance()->start([values = std::move(values)]() mutable {
    std::vector<QVariant> guiOnly;
    for (QVariant& v : values)
      if (!freesOnAnyThread(v)) guiOnly.push_back(std::move(v));
    Values().swap(values);  // the values, then their buffer
    if (guiOnly.empty()) return;
    // The application waits for the pool before it goes, so it is still there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [guiOnly = std::move(guiOnly)]() mutable { guiOnly.clear(); },
        Qt::QueuedConnection);
  });
}
}  // namespace

void releaseOffThread(std::vector<QVariant> values) { releaseOnPool(std::move(values)); }

void releaseOffThread(QVariantList values) {
  // A list someone else holds too only loses a reference here: its values stay with the other
  // holder's copy. Only a list of our own goes to the pool, where taking values out of it
  // copies nothing.
  if (!values.isDetached()) return;
  releaseOnPool(std::move(values));
}

}  // namespace tw::ui
