/*
 * Decodes loosely typed channel values into menu trees and bitmaps without throwing for a wrong
 * type it tests for. readMenu and readEntry call each other, one level of submenu per round. A bad
 * scalar falls back to a default, while a list of the wrong shape or an icon without a usable
 * bitmap gives no result.
 */
#include "plugins/tray/tray_host_menu.h"

#include <QByteArray>

namespace tw::tray {

namespace {

std::string textOr(const channels::Value& v, std::string fallback = {}) {
  return v.isString() ? v.asString() : fallback;
}

bool boolOr(const channels::Value& v, bool fallback) { return v.isBool() ? v.asBool() : fallback; }

HostMenuEntry readEntry(const channels::Value& m) {
  HostMenuEntry e;
  const std::string type = textOr(m["type"]);
  e.id = m["id"].isInt() ? m["id"].asInt() : 0;
  // A separator returns early, so label, state and children keep their defaults whatever else the
  // map holds.
  if (type == "separator") {
    e.kind = HostMenuEntry::Kind::separator;
    return e;
  }
  e.kind = type == "checkbox"  ? HostMenuEntry::Kind::checkbox
           : type == "submenu" ? HostMenuEntry::Kind::submenu
                               : HostMenuEntry::Kind::action;
  e.label = textOr(m["label"]);
  if (m["detail"].isString() && !m["detail"].asString().empty()) e.detail = m["detail"].asString();
  e.enabled = boolOr(m["enabled"], true);
  // A stray "checked" on another kind is ignored, so it cannot make two otherwise equal entries
  // compare as different.
  e.checked = e.kind == HostMenuEntry::Kind::checkbox && boolOr(m["checked"], false);
  // An unreadable child list costs only the children: the submenu stays in its parent's list,
  // empty.
  if (e.kind == HostMenuEntry::Kind::submenu)
    e.children = readMenu(m["items"]).value_or(std::vector<HostMenuEntry>{});
  return e;
}

}  // namespace

std::optional<std::vector<HostMenuEntry>> readMenu(const channels::Value& value) {
  if (!value.isList()) return std::nullopt;
  // The shape is checked in full before any entry is converted.
  for (const channels::Value& item : value.asList())
    if (!item.isMap()) return std::nullopt;
  std::vector<HostMenuEntry> out;
  for (const channels::Value& item : value.asList()) out.push_back(readEntry(item));
  return out;
}

std::optional<HostIcon> readIcon(const channels::Value& icon) {
  HostIcon out;
  // A size sent as 22.5 is not an integer and becomes 18.
  out.size = icon["size"].isInt() ? int(icon["size"].asInt()) : 18;
  out.isTemplate = boolOr(icon["isTemplate"], false);
  out.trailing = textOr(icon["position"], "leading") == "trailing";
  if (icon["reps"].isList()) {
    for (const channels::Value& rep : icon["reps"].asList()) {
      if (!rep["bytes"].isString()) continue;
      const QByteArray text = QByteArray::fromStdString(rep["bytes"].asString());
      // Qt's decoder skips characters outside the alphabet in this mode.
      const QByteArray data = QByteArray::fromBase64(text, QByteArray::Base64Encoding);
      QImage image;
      // A bitmap that fails to decode is skipped and the rest still count. The "scale" sent with
      // it is not read here.
      if (data.isEmpty() || !image.loadFromData(data)) continue;
      out.images.push_back(std::move(image));
    }
  }
  if (out.images.empty()) return std::nullopt;
  return out;
}

}  // namespace tw::tray
