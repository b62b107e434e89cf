// The mark drawn for a group without an icon: its first letter or digit of any script,
// upper-cased, else its first whole character (an emoji stays whole), else nothing.
#pragma once

#include <QString>

namespace tw {

QString groupMonogram(const QString& name);

}  // namespace tw
