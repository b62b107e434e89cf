// Profile scripts in the sandboxed engine: the main contract, failures, the sandbox and the limits.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include "script_engine.h"

using quor::script::evaluateScript;
using quor::script::ScriptError;
using quor::script::ScriptLimits;

namespace {

// Runs a script only for its failure and drops the result. Success comes back as the marker "<no
// error>", so callers can search one string for either outcome.
std::string errorOf(const std::string& script,
                    const std::string& config = R"({"proxy-providers":{}})",
                    ScriptLimits limits = {}) {
  try {
    evaluateScript(script, config, limits);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "<no error>";
}

}  // namespace

TEST(ScriptEngine, RunsMainOverTheConfiguration) {
  struct Case {
    const char* script;
    const char* config;
    const char* result;
  };
  // In JavaScript a top-level const or let does not become a property of the global object, unlike
  // a function declaration. The cases use all three forms, so main must be found however it is
  // declared.
  const Case cases[] = {
      {"const main = (config) => {\n  return config;\n}", R"({"proxy-providers":{}})",
       R"({"proxy-providers":{}})"},
      {"function main(c) { c.mode = 'rule'; return c; }", R"({"a":1})", R"({"a":1,"mode":"rule"})"},
      {"let main = c => ({ names: c.proxies.map(p => p.name + '🚀') });",
       R"({"proxies":[{"name":"香港 😀"}]})", R"({"names":["香港 😀🚀"]})"},
      // A list comes back as JSON; the App decides it is not a configuration.
      {"const main = () => [1, 2];", "{}", "[1,2]"},
  };
  for (const auto& c : cases) EXPECT_EQ(evaluateScript(c.script, c.config), c.result) << c.script;
}

TEST(ScriptEngine, FailuresCarryAReason) {
  struct Case {
    const char* script;
    const char* config;
    const char* contains;
  };
  // The cases fail at different stages: parsing the script, finding main, running it, parsing the
  // configuration and writing the result. A promise needs its own refusal, because JSON.stringify
  // would turn it into {} and the configuration would be lost without an error.
  const Case cases[] = {
      {"const main = (", "{}", "SyntaxError"},
      {"const notMain = 1;", "{}", "does not define a function main"},
      {"const main = () => { throw new Error('bad rule'); };", "{}", "bad rule"},
      {"const main = c => c;", "{not json", "not valid JSON"},
      {"const main = () => undefined;", "{}", "nothing JSON can hold"},
      {"const main = c => Promise.resolve(c);", "{}", "promise"},
      {"const main = () => { const o = {}; o.self = o; return o; };", "{}",
       "cannot be written as JSON"},
  };
  for (const auto& c : cases)
    EXPECT_NE(errorOf(c.script, c.config).find(c.contains), std::string::npos)
        << c.script << " -> " << errorOf(c.script, c.config);
}

TEST(ScriptEngine, HasNoRoadToHostObjectsOrCodeFromStrings) {
  const std::string secret = testing::TempDir() + "/quor_script_secret.js";
  // The module really exists, so an import that worked would yield 42. With no such file the
  // import would fail anyway and prove nothing.
  std::ofstream(secret) << "export const leaked = 42;\n";
  const std::string attempts[] = {
      "const main = () => ({ t: typeof Qt + typeof console + typeof XMLHttpRequest + typeof "
      "require "
      "+ typeof process + typeof print + typeof gc + typeof eval })",
      "const main = () => { return (function(){}).constructor('return 1')(); };",
      "const main = () => { return Function('return 1')(); };",
      "const main = () => { return Object.getPrototypeOf(async function(){}).constructor('x')(); "
      "};",
      "const main = () => { let r = 'none'; import('" + secret +
          "').then(m => r = m.leaked); return { r }; };",
  };
  EXPECT_EQ(errorOf(attempts[4]), "scripts may not import modules");
  // typeof gives "undefined" for an undeclared name and does not throw, so one script can probe
  // eight names and join the answers.
  const std::string typesOnly = evaluateScript(attempts[0], "{}");
  EXPECT_EQ(typesOnly,
            R"({"t":"undefinedundefinedundefinedundefinedundefinedundefinedundefinedundefined"})");
  // Attempt 0 has its exact result checked above. For the rest both an error and some other result
  // pass; what must not appear is the module's 42 or the 1 returned by code built from a string.
  for (std::size_t i = 1; i < std::size(attempts); ++i) {
    std::string outcome;
    try {
      outcome = evaluateScript(attempts[i], "{}");
    } catch (const ScriptError& e) {
      outcome = e.what();
    }
    EXPECT_EQ(outcome.find("42"), std::string::npos) << attempts[i];
    EXPECT_NE(outcome, "1") << attempts[i];
  }
}

TEST(ScriptEngine, LimitsStopLongAndLargeScripts) {
  ScriptLimits quick;
  quick.time = std::chrono::milliseconds(200);
  EXPECT_NE(errorOf("const main = () => { for (;;) {} };", "{}", quick).find("was stopped"),
            std::string::npos);
  // Here the loop runs while the script text is first evaluated, before main could be called, so
  // the time limit has to cover that phase too.
  EXPECT_NE(errorOf("while (true) {}\nconst main = c => c;", "{}", quick).find("was stopped"),
            std::string::npos);

  ScriptLimits small;
  small.scriptBytes = 16;
  small.configBytes = 8;
  small.resultBytes = 8;
  // The 17 spaces alone exceed the limit of 16 bytes.
  EXPECT_NE(errorOf(std::string(17, ' ') + "const main = c => c;", "{}", small).find("larger"),
            std::string::npos);
  // The script has 15 bytes and passes, so the 11 bytes of configuration against a limit of 8 are
  // what fails.
  EXPECT_NE(errorOf("const main=c=>c", R"({"a":12345})", small).find("larger"), std::string::npos);
  // Configuration and result are 7 bytes each, just inside both limits of 8.
  EXPECT_NE(errorOf("const main=c=>c", R"({"a":1})", small).find("<no error>"), std::string::npos);
  // The next script is 24 bytes long and would be refused for its own size before its 9-byte
  // result could be measured.
  small.scriptBytes = 1024;
  EXPECT_NE(errorOf("const main=()=>[1,2,3,4]", "{}", small).find("result is larger"),
            std::string::npos);
}

// A script that keeps allocating ends with its own error well before the time limit, whether it
// runs away in main or while its text is first run; the next script runs as usual.
TEST(ScriptEngine, ARunawayScriptStopsAtTheMemoryLimit) {
  ScriptLimits capped;
  capped.memoryBytes = 64u << 20;
  // Generous on purpose: a script stopped by time would carry a different reason, so the text
  // checked below shows that the memory limit acted first.
  capped.time = std::chrono::milliseconds(20000);
  for (const char* runaway :
       {"const main = () => { const keep = []; for (;;) keep.push(new Array(100000).fill(1)); };",
        "const keep = []; for (;;) keep.push('x'.repeat(1 << 20) + keep.length);\n"
        "const main = c => c;"}) {
    SCOPED_TRACE(runaway);
    const std::string error = errorOf(runaway, "{}", capped);
    EXPECT_NE(error.find("script used more than 64 MiB of memory and was stopped"),
              std::string::npos)
        << error;
  }
  EXPECT_NE(errorOf("const main = c => c;", R"({"a":1})", capped).find("<no error>"),
            std::string::npos);
}

int main(int argc, char** argv) {
  // Created before any test runs and alive until RUN_ALL_TESTS returns, so the tests in this
  // program share one application object.
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
