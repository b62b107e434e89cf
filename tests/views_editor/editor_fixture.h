// The editor pages' tests: a view fixture in English over the profiles bench, with the native
// library loaded once for the whole program, the host that shows the page, and a YAML profile
// of the benchmarks' shape.
#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <vector>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"

namespace tw::test {

inline std::unique_ptr<ViewFixture> editorFixture(ProfilesBench& bench,
                                                  std::vector<state::Override> more = {}) {
  using namespace std::chrono_literals;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  std::vector<state::Override> overrides = bench.overrides();
  for (auto& o : more) overrides.push_back(std::move(o));
  auto f = std::make_unique<ViewFixture>(std::move(overrides), QSize{900, 640});
  if (!quor::isQuorLibInitialized()) {
    auto init = quor::QuorLib::init();
    f->pumpUntil([&] { return init.isReady(); }, 10s);
  }
  return f;
}

// A navigator whose home holds the editor's host, and a popup layer over it.
inline constexpr char kEditorHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Editor\nimport Tarnwick.Views.Profiles\nimport Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    objectName: 'nav'; anchors.fill: parent\n"
    "    initialPage: Component { Item { objectName: 'home'; EditorHost {} } }\n"
    "  }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// A YAML profile of the benchmark's shape: about 40 bytes a line, nested, some non-ASCII.
inline QString yamlProfile(int lines) {
  QString text;
  text.reserve(lines * 42);
  for (int i = 0; i < lines; ++i) {
    switch (i % 5) {
      case 0:
        text += QStringLiteral("proxy-group-%1:  # generated group\n").arg(i);
        break;
      case 1:
        text += QStringLiteral("  - name: 香港 🚀 node %1 (backup)\n").arg(i);
        break;
      case 2:
        text += QStringLiteral("    type: ss  # plain shadowsocks, no plugin\n");
        break;
      case 3:
        text += QStringLiteral("    server: host%1.example.org\n").arg(i);
        break;
      default:
        text += QStringLiteral("    cipher: { a: [1, 2] }  # comment\n");
        break;
    }
  }
  return text;
}

}  // namespace tw::test
