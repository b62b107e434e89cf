// A log card as a screen reader meets it: the line's own text is its name, and its level, time
// and tag are its description, for a plain line and for a routed connection.
#include <gtest/gtest.h>

#include <QAccessible>

// The QML plugins come with the folder's view tests, linked into the same program.
#include "support/view_fixture.h"

namespace tw::test {
namespace {

struct Line {
  const char* what;
  QVariantMap props;
  QString name;         // what the card is called
  QStringList details;  // each inside its description
};

QVariantMap card(bool route, const QString& text, const QString& tag) {
  return {{"rowId", "1"},
          {"level", "warning"},
          {"tone", "warning"},
          {"dateTime", "10:00:01"},
          {"tag", tag},
          {"text", text},
          {"hasRoute", route},
          {"target", "example.com:443"},
          {"match", "DOMAIN"},
          {"policy", "Proxy"},
          {"routeError", route ? "dial refused" : ""},
          {"sourceText", "curl"}};
}

TEST(LogCardAccess, TheLinesTextIsWhatAScreenReaderHears) {
  ViewFixture f;
  const std::vector<Line> lines = {
      {"a plain line",
       card(false, "proxy HK refused: bad cipher", "core"),
       "proxy HK refused: bad cipher",
       {"warning", "10:00:01", "core"}},
      {"a routed connection",
       card(true, "", ""),
       "example.com:443 dial refused",
       {"warning", "10:00:01"}},
  };
  for (const Line& line : lines) {
    QQuickItem* view = f.load(
        "import QtQuick\nimport Tarnwick.Views.Monitoring\n"
        "Item { property var p\n"
        "  LogCard { rowId: p.rowId; level: p.level; tone: p.tone;\n"
        "    dateTime: p.dateTime; tag: p.tag; text: p.text; hasRoute: p.hasRoute;\n"
        "    target: p.target; match: p.match; policy: p.policy; routeError: p.routeError;\n"
        "    sourceText: p.sourceText }\n"
        "}\n",
        {{"p", line.props}});
    ASSERT_TRUE(view) << line.what;
    QQuickItem* item =
        f.findWhere([](QQuickItem* i) { return i->objectName().startsWith("logCard_"); });
    ASSERT_TRUE(item) << line.what;
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(item);
    ASSERT_TRUE(access) << line.what;
    EXPECT_EQ(access->text(QAccessible::Name), line.name) << line.what;
    const QString description = access->text(QAccessible::Description);
    for (const QString& detail : line.details)
      EXPECT_TRUE(description.contains(detail)) << line.what << ": " << description.toStdString();
    f.unload();
  }
}

}  // namespace
}  // namespace tw::test
