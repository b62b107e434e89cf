// The built pages in every catalog language: each page is laid out in each language (Arabic
// mirrored by the same binding the root window uses), the texts that are cut short or broken
// inside a word are listed (a failure on the pages that fit), and a review screenshot is saved
// per page and language.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <functional>
#include <iostream>
#include <QtQml/qqmlextensionplugin.h>

#include "../views_gate/gate_fixture.h"
#include "../views_gate/view_bench.h"
#include "../views_home/home_fixture.h"
#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/state/proxies/selection_providers.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "ui/kit/texts_base.h"
#include "ui/text/glyph_coverage.h"
#include "views/home/site_table.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)
#include "views/view_plugins.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

struct Language {
  const char* name;
  l10n::Locale locale;
};

const Language kLanguages[] = {
    {"en", {"en", "", ""}}, {"zh_CN", {"zh", "", "CN"}}, {"ru", {"ru", "", ""}},
    {"ko", {"ko", "", ""}}, {"fr", {"fr", "", ""}},      {"es", {"es", "", ""}},
    {"ar", {"ar", "", ""}},
};

// Every visible text of the view that the layout had to cut short.
QStringList elidedTexts(ViewFixture& f) {
  QStringList cut;
  f.findWhere([&](QQuickItem* item) {
    for (QQuickItem* p = item; p; p = p->parentItem())
      if (!p->isVisible() || p->opacity() == 0) return false;
    if (item->property("truncated").toBool())
      cut << QStringLiteral("%1 \"%2\"").arg(item->objectName(), item->property("text").toString());
    return false;
  });
  return cut;
}

// Every visible wrapping text with a word wider than its box: the layout breaks that word.
QStringList brokenWords(ViewFixture& f) {
  QStringList broken;
  f.findWhere([&](QQuickItem* item) {
    for (QQuickItem* p = item; p; p = p->parentItem())
      if (!p->isVisible() || p->opacity() == 0) return false;
    const QVariant wrap = item->property("wrapMode");
    const QString text = item->property("text").toString();
    if (!wrap.isValid() || wrap.toInt() == 0 || text.isEmpty() || item->width() <= 0) return false;
    // A text set to shrink to its width draws smaller than its font says, and breaks no word.
    if (item->property("fontSizeMode").toInt() != 0) return false;
    const QFontMetricsF metrics(item->property("font").value<QFont>());
    // The pieces between line-break opportunities: words in most scripts, single characters in
    // Chinese and Japanese, which break between any two.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0;
         from = to, to = breaks.toNextBoundary()) {
      const QString word = text.mid(from, to - from).trimmed();
      if (!word.isEmpty() && metrics.horizontalAdvance(word) > item->width() + 0.5) {
        broken << QStringLiteral("%1 \"%2\"").arg(item->objectName(), word);
        break;
      }
    }
    return false;
  });
  return broken;
}

// Every visible text drawn with an empty box for some character, or in bold from a regular face:
// the fonts on the machine, not the layout, decide these, so they fail on every page.
QStringList undrawn(ViewFixture& f) {
  QStringList out;
  f.findWhere([&](QQuickItem* item) {
    for (QQuickItem* p = item; p; p = p->parentItem())
      if (!p->isVisible() || p->opacity() == 0) return false;
    QString text = item->property("text").toString();
    const QVariant font = item->property("font");
    if (text.isEmpty() || !font.canConvert<QFont>()) return false;
    // Styled text draws its characters, not its markup.
    if (item->property("textFormat").toInt() != Qt::PlainText && Qt::mightBeRichText(text))
      text = QTextDocumentFragment::fromHtml(text).toPlainText();
    const ui::GlyphCoverage drawn = ui::glyphCoverage(text, font.value<QFont>());
    if (!drawn.missing.isEmpty())
      out << QStringLiteral("%1 \"%2\" draws boxes for \"%3\"")
                 .arg(item->objectName(), text, drawn.missing);
    if (!drawn.regularFaces.isEmpty())
      out << QStringLiteral("%1 \"%2\" is bold in %3")
                 .arg(item->objectName(), text, drawn.regularFaces.join(", "));
    return false;
  });
  return out;
}

// Every visible text inside `box` that reaches out of it.
QStringList overflowing(QQuickItem* box) {
  QStringList out;
  const QRectF bounds = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    if (!item->isVisible() || item->opacity() == 0) return;
    const QString text = item->property("text").toString();
    if (!text.isEmpty() && item->property("truncated").isValid()) {
      const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      if (!bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
        out << QStringLiteral("%1 \"%2\" out of the card").arg(item->objectName(), text);
    }
    for (QQuickItem* child : item->childItems()) visit(child);
  };
  visit(box);
  return out;
}

// Loads the catalog, tells the views (the texts follow the published locale) and mirrors the view
// as the root window does for a right-to-left language.
void useLanguage(ViewFixture& f, const Language& language) {
  AppLocalizations::load(language.locale);
  f.container().notifier(loadedLocaleProvider).setValue(std::string(language.name));
  f.setRightToLeft(ui::TextsBase::rightToLeft(QString::fromLatin1(language.name)));
  f.advance(300ms);
}

enum class Cuts { listed, fail };

// Elided texts and words broken by the wrap are listed beside the screenshot. Pages whose every
// text fits in every language fail on a cut; on the others some labels elide by design, so which
// cut is a fault is judged by looking.
void review(ViewFixture& f, const QString& page, const Language& language, Cuts cuts) {
  f.settle();
  const QStringList cut = elidedTexts(f) + brokenWords(f);
  if (!cut.isEmpty())
    std::cout << page.toStdString() << " in " << language.name
              << ", cut: " << cut.join(", ").toStdString() << "\n";
  if (cuts == Cuts::fail) {
    EXPECT_TRUE(cut.isEmpty()) << page.toStdString() << " in " << language.name << ": "
                               << cut.join(", ").toStdString();
  }
  const QStringList boxes = undrawn(f);
  EXPECT_TRUE(boxes.isEmpty()) << page.toStdString() << " in " << language.name << ": "
                               << boxes.join(", ").toStdString();
  EXPECT_FALSE(f.screenshot(page + "-" + language.name).isEmpty());
  // The scripts with faces of their own, in the dark theme too.
  const std::string name = language.name;
  if (name == "ko" || name == "zh_CN" || name == "ar") {
    f.setDark(true);
    f.advance(300ms);
    EXPECT_TRUE(undrawn(f).isEmpty()) << page.toStdString() << " dark in " << name;
    EXPECT_FALSE(f.screenshot(page + "-" + language.name).isEmpty());
    f.setDark(false);
    f.advance(300ms);
  }
}

TEST(LocaleDirection, OnlyArabicIsRightToLeft) {
  for (const Language& language : kLanguages)
    EXPECT_EQ(ui::TextsBase::rightToLeft(QString::fromLatin1(language.name)),
              std::string(language.name) == "ar")
        << language.name;
  EXPECT_FALSE(ui::TextsBase::rightToLeft(QString()));
}

struct HomePages : ::testing::Test {
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  std::shared_ptr<FakeNeighbours> n = std::make_shared<FakeNeighbours>();
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  std::shared_ptr<FakeExitIps> exits = std::make_shared<FakeExitIps>();
  std::shared_ptr<std::vector<std::string>> dismissed =
      std::make_shared<std::vector<std::string>>();

  std::unique_ptr<ViewFixture> open(QSize size) {
    auto o = homeOverrides(n, core, exits, dismissed);
    o.push_back(home::faviconLookupProvider.overrideWithValue(
        [](const std::string&) { return std::string(); }));
    auto f = std::make_unique<ViewFixture>(std::move(o), size);
    ShellRoot::Parts parts;
    parts.tipDialog = &dialogs;
    root = std::make_unique<ShellRoot>(f->container(), parts);
    ShellRoot::install(&f->engine(), root.get());
    signedIn(*f);
    return f;
  }
  TipDialog dialogs;
  std::unique_ptr<ShellRoot> root;

  // An account two days from the end of its plan with most of its traffic used, and four lines.
  static void signedIn(ViewFixture& f) {
    GatewaySessionState s;
    s.ready = s.signedIn = true;
    gateway::GatewayAccount account;
    account.planName = "Premium";
    account.expiresAt = kTestNow + 48h;
    s.account = account;
    f.container().notifier(gatewaySessionProvider).setValue(s);
    gateway::AccountCard card;
    card.planName = "Premium";
    card.expiresAt = kTestNow + 2 * 24h;
    card.traffic = {8LL << 30, 10LL << 30, 2LL << 30, false};
    card.resetPeriod = gateway::ResetPeriod::monthly;
    card.nextResetAt = kTestNow + 20 * 24h;
    f.container().notifier(testCardProvider).setValue(card);
    std::vector<Proxy> members{{"Auto", "URLTest", std::nullopt, std::nullopt}};
    gateway::LineList list;
    const char* regions[] = {"JP", "US", "DE", "SG"};
    for (int i = 0; i < 4; ++i) {
      const std::string proxy = "node-" + std::to_string(i);
      members.push_back(Proxy{proxy, "Trojan", std::nullopt, std::nullopt});
      gateway::GatewayLine line;
      line.proxyName = proxy;
      line.name = std::string(regions[i]) + " " + std::to_string(i + 1);
      line.region = regions[i];
      line.rate = 1;
      if (i == 0) line.tags = {gateway::LineTag::recommended};
      list.lines.push_back(line);
    }
    Group selector;
    selector.name = "Proxy";
    selector.type = GroupType::Selector;
    selector.all = members;
    selector.now = "node-1";
    f.container().notifier(groupsProvider).setValue({selector});
    f.container().notifier(testLinesProvider).setValue(list);
  }
};

TEST_F(HomePages, HomeLinesAndServicesInEveryLanguage) {
  struct Page {
    const char* type;
    QSize size;
    Cuts cuts;
  };
  for (const Page& page :
       {Page{"HomeView", {1000, 700}, Cuts::listed}, Page{"HomeView", {420, 860}, Cuts::listed},
        Page{"LinesView", {900, 640}, Cuts::fail},
        Page{"ServiceStatusSheet", {900, 640}, Cuts::fail}}) {
    for (const Language& language : kLanguages) {
      auto f = open(page.size);
      useLanguage(*f, language);
      ASSERT_TRUE(f->load(QByteArray("import QtQuick\nimport Tarnwick.Ui\nimport "
                                     "Tarnwick.Views.Home\nimport Tarnwick.Views.Lines\nimport "
                                     "Tarnwick.Views.Profiles\nimport Tarnwick.Views.Services\n"
                                     "Rectangle { color: Theme.colors.surface\n  ") +
                          page.type + " { anchors.fill: parent } }\n"));
      f->advance(600ms);
      review(*f, QString::fromLatin1(page.type) + (page.size.width() < 600 ? "-compact" : ""),
             language, page.cuts);
      f->unload();
    }
  }
}

// Every tab of the desktop sign-in screen, sign-up in both of its modes, in both layouts.
TEST(SignInPages, TheSignInScreenInEveryLanguage) {
  struct Shot {
    const char* name;
    const char* method;
    bool phone;
    QSize size;
  };
  const Shot shots[] = {
      {"sign-in", "account", false, {900, 640}},
      {"sign-in-code", "code", false, {900, 640}},
      {"sign-in-signup", "signup", false, {900, 640}},
      {"sign-in-signup-phone", "signup", true, {900, 640}},
      {"sign-in-compact", "account", false, {420, 860}},
      {"sign-in-signup-compact", "signup", false, {420, 860}},
  };
  for (const Shot& shot : shots) {
    for (const Language& language : kLanguages) {
      AppLocalizations::load(l10n::Locale{"en", "", ""});
      views::test::ScriptedGateway gateway;
      ViewFixture f({gatewaySessionProvider.overrideWithValue(views::test::signedOutState()),
                     views::gatewayScreenServicesProvider.overrideWithValue(gateway.services())},
                    shot.size);
      useLanguage(f, language);
      ASSERT_TRUE(f.load(views::test::kGateHost));
      f.advance(600ms);
      QObject* model = nullptr;
      for (QQuickItem* p = f.find("loginCard"); p && !model; p = p->parentItem())
        model = p->property("model").value<QObject*>();
      ASSERT_TRUE(model);
      QMetaObject::invokeMethod(model, "selectMethod", Q_ARG(QString, shot.method));
      f.advance(600ms);
      if (shot.phone) {
        ASSERT_TRUE(f.find("signupModeButton"));
        f.click(f.find("signupModeButton"));
        f.advance(600ms);
      }
      review(f, shot.name, language, Cuts::fail);
      EXPECT_EQ(overflowing(f.find("loginCard")).join(", ").toStdString(), "")
          << shot.name << " " << language.name;
      f.unload();
    }
  }
}

// A television's sign-in: the code to scan while it waits, then the retry once every code ran out.
TEST(SignInPages, TheTelevisionSignInInEveryLanguage) {
  for (const Language& language : kLanguages) {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    views::test::ScriptedGateway gateway;
    gateway.isTv = true;
    std::unique_ptr<views::test::ScriptedFlow> flow;
    gateway.tvFlow = [&] { return flow->make(); };
    ViewFixture f({gatewaySessionProvider.overrideWithValue(views::test::signedOutState()),
                   views::gatewayScreenServicesProvider.overrideWithValue(gateway.services())},
                  QSize(900, 640));
    flow = std::make_unique<views::test::ScriptedFlow>(f.scheduler());
    useLanguage(f, language);
    ASSERT_TRUE(f.load(views::test::kGateHost));
    f.advance(600ms);
    ASSERT_TRUE(f.find("tvUserCode") && f.find("tvUserCode")->isVisible());
    review(f, "sign-in-tv", language, Cuts::fail);
    f.advance(100s);
    review(f, "sign-in-tv-expired", language, Cuts::fail);
    f.unload();
  }
}

TEST(ProfilePages, TheLibraryInEveryLanguage) {
  for (const Language& language : kLanguages) {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    ProfilesBench bench;
    ViewFixture f(bench.overrides(), QSize(900, 640));
    auto keep = f.container().listen(configProvider, [](const Config*, const Config&) {});
    Profile sub;
    sub.id = 1;
    sub.type = ProfileType::url;
    sub.label = "Subscription";
    sub.url = "https://sub.example/1";
    sub.autoUpdate = false;
    sub.subscriptionInfo = SubscriptionInfo{3LL << 30, 1LL << 30, 50LL << 30, 1893456000};
    sub.lastUpdateDate = Timestamp(nowDateTime() - 3h);
    Profile file = sub;
    file.id = 2;
    file.type = ProfileType::file;
    file.label = "Local file";
    file.url.clear();
    file.subscriptionInfo.reset();
    f.container().notifier(profilesProvider).put(sub);
    f.container().notifier(profilesProvider).put(file);
    f.container().notifier(currentProfileIdProvider).setValue(int64_t{1});
    f.scheduler().runUntilIdle();
    useLanguage(f, language);
    ASSERT_TRUE(f.load(
        "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Home\nimport "
        "Tarnwick.Views.Lines\nimport Tarnwick.Views.Profiles\nimport Tarnwick.Views.Services\n"
        "Item {\n"
        "  Rectangle { anchors.fill: parent; color: "
        "Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
        "  ProfilesView {}\n"
        "  PopupLayer { anchors.fill: parent }\n"
        "}\n"));
    f.advance(600ms);
    review(f, "profiles", language, Cuts::listed);
    f.unload();
    f.scheduler().runUntilIdle();
  }
}

}  // namespace
}  // namespace tw::test
