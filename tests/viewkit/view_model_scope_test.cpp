// Which container a view model made in QML runs on: the nearest ContainerScope's, read when it
// completes or once its root lands in a scoped tree. With no scope above it binds to nothing and
// says so; it never takes the application's container instead.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <memory>
#include <string>

#include "providers/app/runtime_providers.h"
#include "providers/global_state.h"
#include "support/view_fixture.h"
#include "viewkit/container_scope.h"
#include "viewkit/view_model.h"

namespace tw::ui {
namespace {

class ScopeProbe : public ViewModel {
  Q_OBJECT
  Q_PROPERTY(double width READ width NOTIFY widthChanged)

 public:
  explicit ScopeProbe(QObject* parent = nullptr) : ViewModel(nullptr, parent) {
    watch(viewSizeProvider,
          [this](const ViewSize& s) { assign(width_, s.width, &ScopeProbe::widthChanged); });
  }
  double width() const { return width_; }
  bool live() const { return liveContainer() != nullptr; }

 signals:
  void widthChanged();

 private:
  double width_ = 0;
};

constexpr char kProbe[] =
    "import QtQuick\n"
    "import Tarnwick.ViewKit\n"
    "import ScopeProbeTest\n"
    "Item {\n"
    "  property ScopedContainer own\n"
    "  property alias probe: probe\n"
    "  Item { ContainerScope.container: own; ScopeProbe { id: probe } }\n"
    "}\n";

struct Scopes : ::testing::Test {
  test::ViewFixture f;
  Scopes() {
    qmlRegisterType<ScopeProbe>("ScopeProbeTest", 1, 0, "ScopeProbe");
    // The fixture's container is also the application's: a probe that fell back would read 111.
    f.container().notifier(viewSizeProvider).setValue(ViewSize{111, 100});
    f.scheduler().runUntilIdle();
  }
  static ScopeProbe* probeOf(QObject* root) {
    return qobject_cast<ScopeProbe*>(root->property("probe").value<QObject*>());
  }
};

TEST_F(Scopes, AViewModelRunsOnTheNearestScopeAndNeverOnTheApplicationsWithoutOne) {
  ASSERT_EQ(globalState().container, &f.container());
  ScopedContainer child(f.container(), {viewSizeProvider.overrideWithValue(ViewSize{222, 100})});
  struct Case {
    const char* name;
    ScopedContainer* own;  // the inner item's own scope
    bool placedInScope;    // under the fixture's window (scoped) or a bare window
    double width;          // 0: never bound
    bool softAssert;
  };
  const Case cases[] = {
      {"the window's scope", nullptr, true, 111, false},
      {"a child scope on the way", &child, true, 222, false},
      {"a child scope in an unscoped window", &child, false, 222, false},
      {"no scope at all", nullptr, false, 0, true},
  };
  QQuickWindow bare;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQmlComponent component(&f.engine());
    component.setData(kProbe, QUrl(QStringLiteral("qrc:/tw_view_test/Probe.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // Placed before it completes, as a Loader or a list places its items.
    std::unique_ptr<QObject> root(component.beginCreate(f.engine().rootContext()));
    ASSERT_TRUE(root);
    root->setProperty("own", QVariant::fromValue<QObject*>(c.own));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    item->setParentItem(c.placedInScope ? f.window().contentItem() : bare.contentItem());
    component.completeCreate();
    f.settle();
    ScopeProbe* probe = probeOf(root.get());
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->width(), c.width);
    EXPECT_EQ(probe->bound(), c.width != 0);
    EXPECT_EQ(probe->live(), c.width != 0);
    const QStringList warnings = f.warnings().take();
    EXPECT_EQ(warnings.join('\n').contains(QStringLiteral("soft assert")), c.softAssert)
        << warnings.join('\n').toStdString();
  }
}

// A root made without a parent (a test's view, a sheet made by a flow) binds once it is placed:
// in a scoped tree to that scope, elsewhere to nothing, and loudly.
TEST_F(Scopes, ARootMadeApartBindsWhereItIsPlaced) {
  QQuickWindow bare;
  for (const bool scoped : {true, false}) {
    SCOPED_TRACE(scoped ? "placed in the window's scope" : "placed in a bare window");
    QQmlComponent component(&f.engine());
    component.setData(kProbe, QUrl(QStringLiteral("qrc:/tw_view_test/Probe.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    ScopeProbe* probe = probeOf(root.get());
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->bound()) << "nothing above it yet";
    EXPECT_EQ(probe->width(), 0);
    qobject_cast<QQuickItem*>(root.get())
        ->setParentItem(scoped ? f.window().contentItem() : bare.contentItem());
    f.settle();
    EXPECT_EQ(probe->width(), scoped ? 111 : 0);
    f.container().notifier(viewSizeProvider).setValue(ViewSize{112, 100});
    f.scheduler().runUntilIdle();
    EXPECT_EQ(probe->width(), scoped ? 112 : 0) << "it follows its scope's holders";
    f.container().notifier(viewSizeProvider).setValue(ViewSize{111, 100});
    f.scheduler().runUntilIdle();
    const QStringList warnings = f.warnings().take();
    EXPECT_EQ(warnings.join('\n').contains(QStringLiteral("soft assert")), !scoped)
        << warnings.join('\n').toStdString();
  }
}

}  // namespace
}  // namespace tw::ui

#include "view_model_scope_test.moc"
