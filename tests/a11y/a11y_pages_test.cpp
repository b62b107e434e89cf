// The pages of the real client as a screen reader meets them through AT-SPI: every control and
// text has a name, fields are named by their labels (the hint is the description), a password
// is never readable through the tree, Tab reaches every control, and each control's Press action
// does what a click does. A later page is one more row of kPages.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "a11y_session.h"
#include "atspi_tree.h"

namespace tw::a11y::test {
namespace {

using namespace std::chrono_literals;

class Client;

// A control whose Press must change what a screen reader hears; `undo` puts the page back.
struct PressCase {
  AtspiRole role;
  std::string name;
  // Whether the page after the press shows what the press was for; any change when unset.
  std::function<bool(const Tree&)> shows;
  std::function<void(Client&)> undo;
};

struct PageCase {
  const char* page;
  std::function<bool(Client&)> open;
  std::vector<std::string> fieldNames;  // in tree order
  std::vector<std::string> hints;       // never a field's name
  std::vector<std::string> texts;       // each inside some text's name
  std::vector<PressCase> presses;
};

// The running client with its tree and keyboard.
class Client {
 public:
  explicit Client(A11ySession& session) : session_(session), keys_(session.display()) {}

  // Empty when the client is on the bus with a control showing and its window has the keys.
  std::string attach() {
    atspi_init();
    const bool found = waitFor(
        [&] {
          app_ = findApplication(session_.clientPid());
          return app_ && find(tree(), [](const Node& n) { return n.isControl(); }) != nullptr;
        },
        60s);
    if (!found) return app_ ? "no control showing:\n" + dump(tree()) : "not on the AT-SPI bus";
    if (!keys_.ready()) return "no X display";
    if (!keys_.focusWindowOf(session_.clientPid())) return "no window";
    return {};
  }
  Tree tree() const { return snapshot(app_.get()); }
  bool waitTree(const std::function<bool(const Tree&)>& done, std::chrono::milliseconds limit) {
    Tree last;
    return waitFor([&] { return done(last = tree()); }, limit);
  }
  bool waitShowing(AtspiRole role, const std::string& name) {
    return waitTree([&](const Tree& t) { return findNamed(t, role, name) != nullptr; }, 30s);
  }
  // Focus by key, as a user would, so that this also works where Press is broken.
  bool activateByKey(AtspiRole role, const std::string& name) {
    const Tree t = tree();
    const Node* node = findNamed(t, role, name);
    if (!node || !grabFocus(*node)) return false;
    waitTree([](const Tree& now) { return focusedNode(now) != nullptr; }, 2s);
    keys_.key(XK_space);
    return true;
  }
  bool typeInto(const Node& field, const std::string& text) {
    if (!grabFocus(field)) return false;
    waitTree(
        [](const Tree& t) {
          const Node* f = focusedNode(t);
          return f && f->isField();
        },
        5s);
    keys_.type(text);
    return true;
  }
  Keyboard& keys() { return keys_; }
  A11ySession& session() { return session_; }

 private:
  A11ySession& session_;
  Keyboard keys_;
  std::shared_ptr<AtspiAccessible> app_;
};

std::vector<const Node*> fields(const Tree& tree) {
  std::vector<const Node*> out;
  for (const Node& n : tree)
    if (n.isField()) out.push_back(&n);
  return out;
}

bool openTab(Client& c, const std::string& tab) {
  if (!c.waitTree(
          [&](const Tree& t) {
            return find(t, [&](const Node& n) { return n.name == tab && n.isControl(); }) !=
                   nullptr;
          },
          30s))
    return false;
  const Tree t = c.tree();
  const Node* node = find(t, [&](const Node& n) { return n.name == tab && n.isControl(); });
  return node && c.activateByKey(node->role, tab);
}

// Signs in with the demo account by keys only: the fields, then Return in the password field.
bool signIn(Client& c) {
  if (!c.waitTree([](const Tree& t) { return fields(t).size() == 2; }, 30s)) return false;
  Tree t = c.tree();
  const auto demo = c.session().gateway()["demo"];
  if (!c.typeInto(*fields(t)[0], demo["identifier"].get<std::string>())) return false;
  t = c.tree();
  if (!c.typeInto(*fields(t)[1], demo["password"].get<std::string>())) return false;
  c.keys().key(XK_Return);
  return c.waitTree(
      [](const Tree& now) {
        return fields(now).empty() && find(now, [](const Node& n) {
                                        return n.name == "Home" && n.isControl();
                                      }) != nullptr;
      },
      60s);
}

// Signs in, then opens Me from the sidebar.
bool openMe(Client& c) {
  if (!signIn(c)) return false;
  const Tree t = c.tree();
  const Node* me = findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Me");
  if (!me || !press(*me) || !c.waitShowing(ATSPI_ROLE_PUSH_BUTTON, "Log in a TV")) return false;
  // The page loads its account once shown; its Update is offered again after that.
  waitFor([] { return false; }, 3s);
  return true;
}

bool hasAnnouncement(const Tree& tree, const std::string& text) {
  return find(tree, [&](const Node& n) {
           return (n.role == ATSPI_ROLE_ALERT || n.role == ATSPI_ROLE_NOTIFICATION) &&
                  n.name == text;
         }) != nullptr;
}

const std::vector<PageCase>& pages() {
  static const std::vector<PageCase> cases = {
      {"sign-in",
       [](Client& c) {
         return c.waitTree([](const Tree& t) { return fields(t).size() == 2; }, 60s);
       },
       {"Account", "Password"},
       {"Phone, email or username", "Required"},
       {"Tarnwick",
        "Log in to get your connection. Your store can give you an account or an activation code."},
       {{ATSPI_ROLE_CHECK_BOX, "Show password",
         [](const Tree& t) {
           const Node* n = findNamed(t, ATSPI_ROLE_CHECK_BOX, "Show password");
           return n && n->checked;
         },
         [](Client& c) {
           const Tree t = c.tree();
           if (const Node* n = findNamed(t, ATSPI_ROLE_CHECK_BOX, "Show password")) press(*n);
           c.waitTree(
               [](const Tree& now) {
                 const Node* n = findNamed(now, ATSPI_ROLE_CHECK_BOX, "Show password");
                 return n && !n->checked;
               },
               5s);
         }},
        // Empty fields: the error is shown on the rows and announced.
        {ATSPI_ROLE_PUSH_BUTTON, "Log in",
         [](const Tree& t) { return hasAnnouncement(t, "Account cannot be empty"); }, nullptr},
        {ATSPI_ROLE_PAGE_TAB, "Code", nullptr, [](Client& c) { openTab(c, "Account"); }}}},
      {"code",
       [](Client& c) {
         return openTab(c, "Code") &&
                c.waitTree([](const Tree& t) { return fields(t).size() == 1; }, 30s);
       },
       {"Activation code"},
       {"8 characters"},
       {"A one-time code from your store, valid for 15 minutes. You can also scan its QR code."},
       {{ATSPI_ROLE_PUSH_BUTTON, "Activate",
         [](const Tree& t) {
           return find(t, [](const Node& n) {
                    return n.isLabel() && n.name == "Enter the 8 characters of the code";
                  }) != nullptr;
         },
         nullptr}}},
      {"sign-up",
       [](Client& c) {
         return openTab(c, "Sign up") &&
                c.waitTree([](const Tree& t) { return fields(t).size() == 4; }, 30s);
       },
       {"E-mail", "Code", "Password", "Invite code"},
       {"6 digits from the e-mail", "8 to 64 characters", "Optional"},
       {"Tarnwick"},
       {{ATSPI_ROLE_PUSH_BUTTON, "Send code",
         [](const Tree& t) {
           return hasAnnouncement(t, "That e-mail address doesn\u2019t look right.");
         },
         nullptr},
        {ATSPI_ROLE_PUSH_BUTTON, "No e-mail? Sign up with your phone number",
         [](const Tree& t) { return fields(t).size() == 3; }, nullptr}}},
      {"home",
       [](Client& c) { return signIn(c); },
       {},
       {},
       {"Not connected", "Press the button to connect", "Plan", "Data left", "Expires", "Used",
        "Data resets"},
       // The notice card opens nothing while the notice page is not in this build, by a click
       // as by Press, so its own press is not looked for here; its Close is.
       {{ATSPI_ROLE_PUSH_BUTTON, "Lines", nullptr,
         [](Client& c) {
           const Tree t = c.tree();
           if (const Node* home = findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Home")) press(*home);
           c.waitShowing(ATSPI_ROLE_PUSH_BUTTON, "Close");
         }},
        {ATSPI_ROLE_PUSH_BUTTON, "Close",
         [](const Tree& t) { return !findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "New Tokyo line"); },
         nullptr}}},
  };
  return cases;
}

// A window as tall as the screen: Me holds its plan card above the devices, and its "Log in a
// TV" row must be on screen for the walk to press it.
void seedTallWindow(const std::string& dataDir) {
  const std::string config = R"({"windowGeometry2":{"width":1100,"height":1000}})";
  std::string escaped;
  for (char ch : config) {
    if (ch == '"') escaped += '\\';
    escaped += ch;
  }
  std::ofstream(dataDir + "/shared_preferences.json")
      << "{\"config\":\"" << escaped << "\",\"version\":1}";
}

class A11yClient : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.failure().empty()) << session.failure();
    client = std::make_unique<Client>(session);
    const std::string attached = client->attach();
    ASSERT_EQ(attached, "") << session.clientLog();
  }
  A11ySession session{seedTallWindow};
  std::unique_ptr<Client> client;
};

class AccessiblePages : public A11yClient, public ::testing::WithParamInterface<size_t> {};

TEST_P(AccessiblePages, AScreenReaderFindsHearsAndActsOnEveryControl) {
  const PageCase& page = pages()[GetParam()];
  ASSERT_TRUE(page.open(*client)) << page.page << " did not open\n" << dump(client->tree());
  const Tree tree = client->tree();
  const std::string shown = dump(tree);
  std::filesystem::create_directories(TW_SCREENSHOT_DIR "/A11yPages");
  client->keys().screenshot(client->session().clientPid(),
                            std::string(TW_SCREENSHOT_DIR "/A11yPages/") + page.page + ".png");

  // Names: every control and every text says what it is.
  for (const Node& n : tree) {
    if (n.isControl() || n.isLabel()) {
      EXPECT_FALSE(n.heardName().empty())
          << page.page << ": a " << n.roleName << " without a name\n"
          << shown;
    }
  }

  // Fields: named by their labels, never by their hints.
  std::vector<std::string> named;
  for (const Node* f : fields(tree)) {
    named.push_back(f->heardName());
    EXPECT_EQ(std::count(page.hints.begin(), page.hints.end(), f->heardName()), 0)
        << page.page << ": a field named by its hint '" << f->heardName() << "'";
  }
  EXPECT_EQ(named, page.fieldNames) << shown;

  // Texts: plain text is in the tree, read as its content.
  for (const std::string& text : page.texts)
    EXPECT_TRUE(find(tree,
                     [&](const Node& n) {
                       return n.isLabel() && n.name.find(text) != std::string::npos;
                     }) != nullptr)
        << page.page << ": no text '" << text << "'\n"
        << shown;

  // Tab: every control is reached, and what a screen reader says at each stop.
  std::set<AtspiAccessible*> controls, reached;
  for (const Node& n : tree)
    if (n.isControl()) controls.insert(n.ref.get());
  std::cout << "--- " << page.page << ": Tab walk\n";
  AtspiAccessible* previous = nullptr;
  for (size_t i = 0; i < controls.size() + 3; ++i) {
    client->keys().key(XK_Tab);
    Tree now;
    client->waitTree(
        [&](const Tree& t) {
          now = t;
          const Node* f = focusedNode(t);
          return f && f->ref.get() != previous;
        },
        2s);
    const Node* f = focusedNode(now);
    if (!f) continue;
    previous = f->ref.get();
    reached.insert(previous);
    std::cout << "Tab " << i + 1 << ": " << f->spoken() << "\n";
  }
  for (const Node& n : tree) {
    if (n.isControl()) {
      EXPECT_TRUE(reached.count(n.ref.get())) << page.page << ": Tab never reaches " << n.spoken();
    }
  }

  // Presses: each changes what is heard, as a click would.
  for (const PressCase& p : page.presses) {
    const Tree before = client->tree();
    const Node* node = findNamed(before, p.role, p.name);
    ASSERT_NE(node, nullptr) << page.page << ": no control '" << p.name << "'\n" << dump(before);
    const std::string was = signature(before);
    EXPECT_TRUE(press(*node));
    const bool changed = client->waitTree(
        [&](const Tree& t) { return p.shows ? p.shows(t) : signature(t) != was; }, 10s);
    EXPECT_TRUE(changed) << page.page << ": pressing '" << p.name << "' did nothing\n"
                         << dump(client->tree());
    if (p.undo) p.undo(*client);
  }
}

TEST_F(A11yClient, APasswordIsNeverReadableThroughTheTree) {
  ASSERT_TRUE(pages()[0].open(*client));
  EventLog events({"object:text-changed", "object:text-caret-moved",
                   "object:property-change:accessible-name",
                   "object:property-change:accessible-description"});
  const std::string secret = "hunter-two";
  Tree tree = client->tree();
  const auto found = fields(tree);
  ASSERT_EQ(found.size(), 2u);
  const Node* password = found[1];
  EXPECT_EQ(password->role, ATSPI_ROLE_PASSWORD_TEXT) << password->spoken();
  ASSERT_TRUE(client->typeInto(*password, secret));
  // Typed: the field holds ten characters, shown and read as the mask only.
  ASSERT_TRUE(client->waitTree(
      [&](const Tree& t) {
        const auto f = fields(t);
        return f.size() == 2 && f[1]->hasText &&
               g_utf8_strlen(f[1]->text.c_str(), -1) == glong(secret.size());
      },
      10s))
      << dump(client->tree());
  tree = client->tree();
  for (const Node& n : tree) {
    EXPECT_EQ(n.text.find(secret.substr(0, 4)), std::string::npos) << n.spoken();
    EXPECT_EQ(n.name.find(secret.substr(0, 4)), std::string::npos) << n.spoken();
    EXPECT_EQ(n.description.find(secret.substr(0, 4)), std::string::npos) << n.spoken();
  }
  // Nor do the events that went out while it was typed: the field's own carry the mask only.
  waitFor([] { return false; }, 300ms);
  for (const auto& e : events.entries()) {
    EXPECT_EQ(e.payload.find("hunter"), std::string::npos) << e.type << ": " << e.payload;
    if (e.role == ATSPI_ROLE_PASSWORD_TEXT && e.type.rfind("object:text-changed", 0) == 0) {
      EXPECT_EQ(e.payload.find_first_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos)
          << e.type << ": " << e.payload;
    }
  }
}

// An open dialog is all a screen reader reaches: the page behind leaves the tree, and a Press on
// a control of it, held from before the dialog opened, does nothing.
TEST_F(A11yClient, AnOpenDialogHoldsBackPressesOnThePageBehind) {
  ASSERT_TRUE(openMe(*client)) << dump(client->tree());
  const Tree before = client->tree();
  const Node* home = findNamed(before, ATSPI_ROLE_PUSH_BUTTON, "Home");
  const Node* tv = findNamed(before, ATSPI_ROLE_PUSH_BUTTON, "Log in a TV");
  ASSERT_TRUE(home && tv) << dump(before);
  const Node heldHome = *home, heldTv = *tv;
  ASSERT_TRUE(press(heldTv));
  ASSERT_TRUE(client->waitTree([](const Tree& t) { return fields(t).size() == 1; }, 20s))
      << dump(client->tree());

  Tree open = client->tree();
  EXPECT_EQ(fields(open).front()->heardName(), "Log in a TV") << dump(open);
  EXPECT_FALSE(findNamed(open, ATSPI_ROLE_PUSH_BUTTON, "Home"))
      << "the sidebar behind the dialog is out of the tree\n"
      << dump(open);
  for (const Node& n : open)
    if (n.isControl())
      EXPECT_FALSE(n.heardName().empty()) << "a " << n.roleName << "\n" << dump(open);

  // Presses on what the dialog covers: the dialog stays, the page behind stays.
  press(heldHome);
  press(heldTv);
  waitFor([] { return false; }, 1500ms);
  open = client->tree();
  EXPECT_EQ(fields(open).size(), 1u) << "the dialog is still the one open\n" << dump(open);
  const Node* cancel = findNamed(open, ATSPI_ROLE_PUSH_BUTTON, "Cancel");
  ASSERT_TRUE(cancel) << dump(open);
  ASSERT_TRUE(press(*cancel));
  EXPECT_TRUE(client->waitShowing(ATSPI_ROLE_PUSH_BUTTON, "Log in a TV"))
      << "Me is still the page shown\n"
      << dump(client->tree());
  EXPECT_TRUE(client->waitTree([](const Tree& t) { return fields(t).empty(); }, 10s))
      << "no second dialog was opened behind the first\n"
      << dump(client->tree());
}

INSTANTIATE_TEST_SUITE_P(Pages, AccessiblePages, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = pages()[info.param].page;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tw::a11y::test
