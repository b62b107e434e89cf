// Build-time generator: turns the format file and the catalog files into the typed accessor and
// constant tables.
//
// Usage: tw_l10n_gen <format.tsv> <data-dir> <out-dir>
// Reads <data-dir>/messages_<locale>.tsv for every language of the format, refuses any catalog that
// fails the check (the English one must also hold every key), and writes, only where they
// change:
//   <out-dir>/l10n/message_keys.h, app_localizations.h, app_localizations.cpp, message_tables.cpp
// With --qml-texts first it writes only the QML singleton, <out-dir>/ui/kit/texts.h and texts.cpp.
#include "catalog_reader.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

using namespace tw::l10n::tool;

namespace {

// The last row holds no keywords: the generated class declares load, and its accessor bodies call
// text and format, so a key or parameter of that name would clash with or hide them. A further
// helper called from generated bodies needs an entry here too.
const std::set<std::string> kKeywords = {
    "alignas", "alignof",   "and",       "asm",      "auto",     "bool",     "break",    "case",
    "catch",   "char",      "class",     "compl",    "concept",  "const",    "continue", "default",
    "delete",  "do",        "double",    "else",     "enum",     "explicit", "export",   "extern",
    "false",   "float",     "for",       "friend",   "goto",     "if",       "inline",   "int",
    "long",    "mutable",   "namespace", "new",      "noexcept", "not",      "operator", "or",
    "private", "protected", "public",    "register", "requires", "return",   "short",    "signed",
    "sizeof",  "static",    "struct",    "switch",   "template", "this",     "throw",    "true",
    "try",     "typedef",   "typeid",    "typename", "union",    "unsigned", "using",    "virtual",
    "void",    "volatile",  "while",     "xor",      "import",   "module",   "final",    "override",
    "text",    "load",      "format"};

// A key or parameter as a C++ name: keywords (and the base's own names) take a trailing underscore.
std::string cppName(const std::string& name) { return kKeywords.count(name) ? name + "_" : name; }

// Writes a UTF-8 text as a u"..." literal. Bytes from 0x80 up are copied as they are, so the
// generated source must be compiled as UTF-8. The loop variable is unsigned because with a signed
// char those bytes would be negative and fall under the 0x20 test.
std::string u16Literal(const std::string& utf8) {
  std::string out = "u\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          // An octal escape ends after three digits, so a digit that follows stays text: byte 1
          // and then "7" become \0017. A hexadecimal escape would swallow the 7.
          std::snprintf(buf, sizeof buf, "\\%03o", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// MessageArg is written without a namespace because accessorHeader puts an alias for it in the
// class. In the source file the parameter list follows "AppLocalizations::", so the name is looked
// up in the class there as well.
std::string paramType(ArgType t) {
  switch (t) {
    case ArgType::Integer:
      return "qint64";
    case ArgType::Number:
      return "double";
    case ArgType::Text:
      return "const QString&";
    case ArgType::Value:
      return "const MessageArg&";
  }
  return "const MessageArg&";
}

// Used for both the declaration and the definition, which keeps the two signatures the same, for
// example "qint64 count, const QString& name".
std::string paramList(const KeyDecl& k) {
  std::string out;
  for (std::size_t i = 0; i < k.params.size(); ++i) {
    if (i) out += ", ";
    out += paramType(k.params[i].type) + " " + cppName(k.params[i].name);
  }
  return out;
}

// Emits segment arrays bottom-up; returns the C++ expression of the list.
class TableWriter {
 public:
  explicit TableWriter(std::ostringstream& os) : os_(os) {}

  // Writes the arrays for segs to the stream and returns an initializer such as "{en_3, 2}",
  // without a type name; callers put SegmentList in front. The prefix must be unique within the
  // generated file, as it names the array and starts the names of all nested ones.
  std::string list(const Segments& segs, const std::string& prefix) {
    // An empty text has no segments, and C++ has no arrays of length zero, so a null pointer with
    // count 0 stands for it.
    if (segs.empty()) return "{nullptr, 0}";
    std::vector<std::string> items;
    for (std::size_t i = 0; i < segs.size(); ++i) {
      const Segment& s = segs[i];
      switch (s.kind) {
        case Segment::Kind::Literal:
          items.push_back("{Segment::Kind::Literal, 0, " + u16Literal(s.text) + ", nullptr}");
          break;
        case Segment::Kind::Argument:
          items.push_back("{Segment::Kind::Argument, " + std::to_string(s.arg) + ", {}, nullptr}");
          break;
        case Segment::Kind::Plural: {
          // The name spells out the path to the block: segment 0 of en_3 gives en_3_p0, and its
          // form number 1 gives en_3_p0_1. Nested plurals therefore get names of their own.
          std::string name = prefix + "_p" + std::to_string(i);
          std::vector<std::string> forms;
          unsigned present = 0;
          for (std::size_t f = 0; f < s.plural->forms.size(); ++f) {
            if (s.plural->forms[f]) {
              // One bit for each category that has a form: forms 1 and 5 set bits 1 and 5, giving
              // 2 + 32 = 34. Absent forms still fill their place in the array, so positions keep
              // matching the category numbers.
              present |= 1u << f;
              forms.push_back(list(*s.plural->forms[f], name + "_" + std::to_string(f)));
            } else {
              forms.push_back("{nullptr, 0}");
            }
          }
          // Written after the recursive calls above have written the arrays of the forms, because
          // the block's initializer names them and C++ needs them declared first.
          os_ << "constexpr PluralBlock " << name << "{" << s.plural->arg << ", " << present
              << ", {{";
          for (std::size_t f = 0; f < forms.size(); ++f)
            os_ << (f ? ", " : "") << "SegmentList" << forms[f];
          os_ << "}}};\n";
          items.push_back("{Segment::Kind::Plural, " + std::to_string(s.arg) + ", {}, &" + name +
                          "}");
          break;
        }
      }
    }
    // Comes last for the same reason: the items may hold addresses of the plural blocks written in
    // the loop above.
    os_ << "constexpr Segment " << prefix << "[] = {";
    for (std::size_t i = 0; i < items.size(); ++i) os_ << (i ? ", " : "") << items[i];
    os_ << "};\n";
    return "{" + prefix + ", " + std::to_string(segs.size()) + "}";
  }

 private:
  std::ostringstream& os_;
};

// An unchanged file is left alone and keeps its modification time, so a build that goes by
// timestamps does not recompile what includes it.
void writeIfChanged(const std::string& path, const std::string& content) {
  {
    // The inner block closes the input stream before the same path is opened for writing. A file
    // that does not exist yet falls through to the write.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == content) return;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw CatalogError(path + ": cannot write");
  out << content;
}

// Makes a locale usable inside a C++ name: "pt-BR" becomes "pt_BR". Other characters are kept, so
// locales must otherwise consist of identifier characters and still differ after the change, or
// their tables would share a name.
std::string localeIdent(const std::string& locale) {
  std::string id;
  for (char c : locale) id += (c == '_' || c == '-') ? '_' : c;
  return id;
}

const char* kBanner =
    "// Generated by tw_l10n_gen from app/l10n/data; edit the data files, not this file.\n";

std::string keysHeader(const Format& f) {
  std::ostringstream os;
  os << kBanner
     << "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n#include <optional>\n#include "
        "<string_view>\n\n"
     << "namespace tw::l10n {\n\n// Every message key of the catalogs, in key order.\nenum class "
        "MessageKey : std::uint16_t {\n";
  // The enumerators get no explicit values, so each equals the key's position in the format. The
  // rows, names and info bytes in tablesSource are laid out by that position; the orders must stay
  // the same.
  for (const auto& k : f.keys) os << "    " << cppName(k.key) << ",\n";
  os << "};\n\ninline constexpr std::size_t kMessageCount = " << f.keys.size() << ";\n"
     << "inline constexpr std::size_t kLanguageCount = " << f.languages.size() << ";\n\n"
     << "std::string_view messageKeyName(MessageKey key);\n"
     << "std::optional<MessageKey> messageKeyFromName(std::string_view name);\n"
     << "// Whether some part of the client asks for the key (the others are kept for the "
        "catalogs' sake).\n"
     << "bool messageKeyAsked(MessageKey key);\n"
     << "// The number of arguments the key's message takes.\n"
     << "std::size_t messageKeyArity(MessageKey key);\n\n}  // namespace tw::l10n\n";
  return os.str();
}

// The generated header includes just the base header, so shared_ptr, QString, Locale and
// MessageArg have to reach it through that one.
std::string accessorHeader(const Format& f, const std::set<std::string>& english) {
  std::ostringstream os;
  os << kBanner
     << "#pragma once\n\n#include \"l10n/app_localizations_base.h\"\n\nnamespace tw {\n\n"
     << "// Every user-visible text: one accessor per message key, English where the current "
        "catalog has none.\n"
     << "class AppLocalizations : public l10n::AppLocalizationsBase {\npublic:\n"
     << "    using MessageArg = l10n::MessageArg;\n\n"
     << "    // Makes the locale current and returns the new current instance (see "
        "loadAppLocalizations).\n"
     << "    static std::shared_ptr<const AppLocalizations> load(const l10n::Locale& locale);\n\n";
  // Walks the format and uses the set as a filter, so accessors come out in format order.
  // accessorSource applies the same filter, which pairs each declaration with a definition.
  for (const auto& k : f.keys)
    if (english.count(k.key))
      os << "    QString " << cppName(k.key) << "(" << paramList(k) << ") const;\n";
  os << "};\n\n}  // namespace tw\n";
  return os.str();
}

std::string accessorSource(const Format& f, const std::set<std::string>& english) {
  std::ostringstream os;
  os << kBanner
     << "#include \"l10n/app_localizations.h\"\n\nnamespace tw {\n\nusing l10n::MessageKey;\n\n";
  for (const auto& k : f.keys) {
    if (!english.count(k.key)) continue;
    os << "QString AppLocalizations::" << cppName(k.key) << "(" << paramList(k) << ") const {\n";
    // Keys without parameters take the text call because an empty args array would not be valid
    // C++.
    if (k.params.empty()) {
      os << "    return text(MessageKey::" << cppName(k.key) << ");\n";
    } else {
      // The arguments go in declaration order, so args[0] is what {0} stands for in the texts. A
      // key itemCount with count:integer gets the body "const MessageArg args[] =
      // {MessageArg(count)}; return format(MessageKey::itemCount, args);".
      os << "    const MessageArg args[] = {";
      for (std::size_t i = 0; i < k.params.size(); ++i)
        os << (i ? ", " : "") << "MessageArg(" << cppName(k.params[i].name) << ")";
      os << "};\n    return format(MessageKey::" << cppName(k.key) << ", args);\n";
    }
    os << "}\n\n";
  }
  os << "}  // namespace tw\n";
  return os.str();
}

// Expects catalogs in the order of the format's languages, one for each, since the final table is
// declared with kLanguageCount entries. The segment arrays gather in a stream of their own while
// the rows wait in a vector, so each message table lands below the arrays it points to.
std::string tablesSource(const Format& f, const std::vector<Catalog>& catalogs) {
  std::ostringstream body;
  TableWriter writer(body);
  std::ostringstream os;
  os << kBanner
     << "#include \"l10n/message_keys.h\"\n#include \"l10n/message_registry_data.h\"\n\n#include "
        "<algorithm>\n#include <array>\n\n"
     << "namespace tw::l10n {\nnamespace {\n\n";
  std::vector<std::string> tableNames;
  for (const auto& cat : catalogs) {
    std::string id = localeIdent(cat.locale);
    std::map<std::string, const Entry*> byKey;
    // The map points into the catalog's entries, which stay in place because the catalogs are
    // const here.
    for (const auto& e : cat.entries) byKey[e.key] = &e;
    std::vector<std::string> rows;
    // Goes by the format's keys, not by the catalog's lines, so row i belongs to the MessageKey
    // with value i.
    for (std::size_t i = 0; i < f.keys.size(); ++i) {
      auto it = byKey.find(f.keys[i].key);
      if (it == byKey.end()) {
        // A key the catalog lacks still gets a row, marked false and carrying the format's arity;
        // leaving it out would shift the rows after it.
        rows.push_back("{false, " + std::to_string(f.keys[i].params.size()) + ", {nullptr, 0}}");
        continue;
      }
      // Locale and key position form the prefix, as in en_3. The call writes the arrays to body at
      // once and hands back the initializer for the row.
      std::string list = writer.list(it->second->segments, id + "_" + std::to_string(i));
      rows.push_back("{true, " + std::to_string(it->second->arity) + ", SegmentList" + list + "}");
    }
    body << "constexpr Message " << id << "_messages[" << f.keys.size() << "] = {\n";
    for (const auto& r : rows) body << "    " << r << ",\n";
    body << "};\n\n";
    tableNames.push_back(id);
  }
  os << body.str();
  os << "constexpr std::array<std::string_view, kMessageCount> kKeyNames = {\n";
  // The plain key goes in, without the underscore cppName may add, so messageKeyFromName finds
  // "default" although its enumerator is default_.
  for (const auto& k : f.keys) os << "    \"" << k.key << "\",\n";
  os << "};\n\nconstexpr std::array<std::uint8_t, kMessageCount> kKeyInfo = {\n";
  // Packs two facts into a byte: the low seven bits hold the number of parameters and the top bit
  // says whether the key is asked for. An asked key with two parameters gives 2 + 128 = 130. The
  // generated accessors below take it apart with 0x7F and 0x80.
  for (const auto& k : f.keys) os << "    " << (k.params.size() | (k.asked ? 0x80u : 0u)) << ",\n";
  os << "};\n\n}  // namespace\n\n";
  // The outer braces are doubled because the elements are braced lists themselves, which
  // std::array does not accept with a single pair.
  os << "const std::array<CatalogTable, kLanguageCount> kCatalogTables = {{\n";
  for (std::size_t i = 0; i < catalogs.size(); ++i)
    os << "    {\"" << catalogs[i].locale << "\", " << tableNames[i] << "_messages},\n";
  // lower_bound needs kKeyNames sorted; this rests on readFormat refusing keys out of order. It
  // returns the first name not less than the one sought, hence the equality test after it.
  os << "}};\n\n"
     << "std::string_view messageKeyName(MessageKey key) { return "
        "kKeyNames[static_cast<std::size_t>(key)]; }\n\n"
     << "std::optional<MessageKey> messageKeyFromName(std::string_view name) {\n"
     << "    auto it = std::lower_bound(kKeyNames.begin(), kKeyNames.end(), name);\n"
     << "    if (it == kKeyNames.end() || *it != name) return std::nullopt;\n"
     << "    return static_cast<MessageKey>(it - kKeyNames.begin());\n}\n\n"
     << "bool messageKeyAsked(MessageKey key) { return kKeyInfo[static_cast<std::size_t>(key)] & "
        "0x80u; }\n\n"
     << "std::size_t messageKeyArity(MessageKey key) { return "
        "kKeyInfo[static_cast<std::size_t>(key)] & 0x7Fu; }\n\n"
     << "}  // namespace tw::l10n\n";
  return os.str();
}

// The QML localization singleton: names QObject already uses take a trailing underscore.
const std::set<std::string> kObjectNames = {
    "objectName", "parent",   "children", "destroyed", "deleteLater", "changed",  "notifyChanged",
    "catalog",    "argument", "event",    "tr",        "thread",      "property", "setProperty",
    "metaObject", "inherits", "sender",   "connect",   "disconnect"};

// Tries the names in kObjectNames first and leaves the rest to cppName, so a name gets at most one
// underscore: "parent" becomes parent_ and "default" becomes default_.
std::string qmlName(const std::string& key) {
  return kObjectNames.count(key) ? key + "_" : cppName(key);
}

// Differs from paramType in the Value case, where the parameter is a QVariant, the type in which
// QML can hand over a value of any kind.
std::string qmlParamType(ArgType t) {
  switch (t) {
    case ArgType::Integer:
      return "qint64";
    case ArgType::Number:
      return "double";
    case ArgType::Text:
      return "const QString&";
    case ArgType::Value:
      return "const QVariant&";
  }
  return "const QVariant&";
}

// Parameter names go through cppName and not qmlName, as they live inside the function;
// qmlTextsSource must use the same names when it passes them on.
std::string qmlParamList(const KeyDecl& k) {
  std::string out;
  for (std::size_t i = 0; i < k.params.size(); ++i) {
    if (i) out += ", ";
    out += qmlParamType(k.params[i].type) + " " + cppName(k.params[i].name);
  }
  return out;
}

// Keys without parameters become properties and the others invokable methods, because a QML
// property read cannot take arguments.
std::string qmlTextsHeader(const Format& f, const std::set<std::string>& english) {
  std::ostringstream os;
  os << "// Texts: every catalog text for QML; bindings re-evaluate when the language changes.\n"
     << "// Generated by tw_l10n_gen from app/l10n/data; edit the data files, not this file.\n"
     << "#pragma once\n\n#include <QtQml/qqmlregistration.h>\n\n#include <QString>\n#include "
        "<QVariant>\n\n#include \"ui/kit/texts_base.h\"\n\nnamespace tw::ui {\n\n"
     << "// A call binds to the language through its first operand, as in\n"
     << "//   text: Texts.currentLocale, Texts.clearDataFailed(error)\n"
     << "// (QML re-runs a binding for the properties it read, not for the functions it called).\n"
     << "class Texts : public TextsBase {\n    Q_OBJECT\n    QML_ELEMENT\n    QML_SINGLETON\n"
     << "    Q_PROPERTY(QString currentLocale READ currentLocale NOTIFY changed)\n"
     << "    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY changed)\n";
  // The properties come first, and the second loop declares the getters their READ parts name.
  // Both must take the name from qmlName, or the generated class would not compile.
  for (const auto& k : f.keys)
    if (english.count(k.key) && k.params.empty())
      os << "    Q_PROPERTY(QString " << qmlName(k.key) << " READ " << qmlName(k.key)
         << " NOTIFY changed)\n";
  os << "\npublic:\n    explicit Texts(QObject* parent = nullptr) : TextsBase(parent) {}\n\n";
  for (const auto& k : f.keys) {
    if (!english.count(k.key)) continue;
    if (k.params.empty())
      os << "    QString " << qmlName(k.key) << "() const;\n";
    else
      os << "    Q_INVOKABLE QString " << qmlName(k.key) << "(" << qmlParamList(k) << ") const;\n";
  }
  // All the properties name changed as their notify signal, so one emission makes QML read each
  // bound text again.
  os << "\nsignals:\n    void changed();\n\nprotected:\n    void notifyChanged() override { emit "
        "changed(); }\n};\n\n}  // namespace tw::ui\n";
  return os.str();
}

std::string qmlTextsSource(const Format& f, const std::set<std::string>& english) {
  std::ostringstream os;
  // The toolkit sees no catalog: each accessor asks the text source the app installs by key.
  os << kBanner << "#include \"ui/kit/texts.h\"\n\nnamespace tw::ui {\n\n";
  for (const auto& k : f.keys) {
    if (!english.count(k.key)) continue;
    os << "QString Texts::" << qmlName(k.key) << "(" << qmlParamList(k) << ") const {\n";
    if (k.params.empty()) {
      // The source is asked with the plain key, while the accessor's own name may carry an
      // underscore: parent_() asks for "parent".
      os << "    return catalogText(\"" << k.key << "\");\n}\n\n";
      continue;
    }
    os << "    const TextArg args[] = {";
    for (std::size_t i = 0; i < k.params.size(); ++i) {
      if (i) os << ", ";
      const std::string name = cppName(k.params[i].name);
      // A Value parameter arrives as a QVariant and goes through argument(); the other types
      // construct a TextArg directly.
      os << (k.params[i].type == ArgType::Value ? "argument(" + name + ")"
                                                : "TextArg(" + name + ")");
    }
    os << "};\n    return catalogText(\"" << k.key << "\", args);\n}\n\n";
  }
  os << "}  // namespace tw::ui\n";
  return os.str();
}

}  // namespace

// Returns 2 for wrong usage, 1 when a file cannot be read or written or a catalog fails its check,
// and 0 otherwise.
int main(int argc, char** argv) {
  // --qml-texts: only the QML singleton, for the UI toolkit's library.
  const bool qmlTexts = argc == 5 && std::string(argv[1]) == "--qml-texts";
  if (qmlTexts) {
    // Moves past the option, so that argv[1] to argv[3] are the format, the data directory and the
    // output directory in both modes.
    ++argv;
    --argc;
  }
  if (argc != 4) {
    std::cerr << "usage: tw_l10n_gen [--qml-texts] <format.tsv> <data-dir> <out-dir>\n";
    return 2;
  }
  try {
    Format format = readFormat(argv[1]);
    std::string dataDir = argv[2];
    // The generated sources include "l10n/..." and "ui/kit/texts.h", so the output directory
    // itself has to be on the include path.
    std::string outDir = std::string(argv[3]) + (qmlTexts ? "/ui/kit" : "/l10n");
    std::vector<Catalog> catalogs;
    bool failed = false;
    for (const auto& lang : format.languages) {
      Catalog cat = readCatalog(dataDir + "/messages_" + lang.locale + ".tsv", lang.locale);
      // Problems are gathered over all the languages before giving up, and nothing has been
      // written by then. A line that cannot be parsed ends the run at once instead, through the
      // exception.
      for (const auto& p : checkCatalog(format, cat, lang.locale == "en")) {
        std::cerr << "tw_l10n_gen: " << p << "\n";
        failed = true;
      }
      catalogs.push_back(std::move(cat));
    }
    if (failed) return 1;
    // Accessors exist for the keys English holds, which is every key of the format.
    std::set<std::string> english;
    // The English check above has passed, so this set holds all the format's keys. If no language
    // is "en" it stays empty, and the generated classes get no text accessors.
    for (const auto& cat : catalogs)
      if (cat.locale == "en")
        for (const auto& e : cat.entries) english.insert(e.key);
    std::filesystem::create_directories(outDir);
    if (qmlTexts) {
      writeIfChanged(outDir + "/texts.h", qmlTextsHeader(format, english));
      writeIfChanged(outDir + "/texts.cpp", qmlTextsSource(format, english));
      return 0;
    }
    writeIfChanged(outDir + "/message_keys.h", keysHeader(format));
    writeIfChanged(outDir + "/app_localizations.h", accessorHeader(format, english));
    writeIfChanged(outDir + "/app_localizations.cpp", accessorSource(format, english));
    writeIfChanged(outDir + "/message_tables.cpp", tablesSource(format, catalogs));
  } catch (const std::exception& e) {
    // Besides CatalogError this also catches what create_directories throws, so a failure to make
    // the directory ends with a message and status 1.
    std::cerr << "tw_l10n_gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
