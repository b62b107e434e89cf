// The empty-state kinds for QML, where enumeration keys start with a capital.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tw::ui::NullStatusIllustrationQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(NullStatusIllustration)
enum Value {
  Data,
  Logs,
  Proxies,
  Profile,
  Scripts,
  Rules,
  Connections,
  Requests,
  Dns,
  Ntp,
  Sniffer,
  Tun,
  Wifi,
  Icons,
  Fonts,
  Error,
  Search
};
Q_ENUM_NS(Value)
}  // namespace tw::ui::NullStatusIllustrationQml
