/*
 * Converts input formatters between their C++ form and the lists of maps that QML can hold, and
 * offers the list search to QML. A field gets its list from `limit`, `digitsOnly` or `policyName`
 * and hands it back to `apply`, which converts it and runs it over the text. No state is kept
 * between calls.
 */
#include "ui/form/form_inputs.h"

#include <QVariantMap>

#include "ui/form/term_search.h"

namespace tw::ui {

namespace {

// These names must match the ones `fromVariant` compares with; a kind added on one side only would
// come back as unknown and be dropped.
QString kindName(InputFormatter::Kind kind) {
  switch (kind) {
    case InputFormatter::Kind::maxLength:
      return QStringLiteral("maxLength");
    case InputFormatter::Kind::digitsOnly:
      return QStringLiteral("digitsOnly");
    case InputFormatter::Kind::noCommas:
      return QStringLiteral("noCommas");
  }
  return {};
}

}  // namespace

QVariantList FormInputs::toVariant(const InputFormatters& formatters) {
  QVariantList list;
  for (const InputFormatter& f : formatters)
    list.append(QVariantMap{{"kind", kindName(f.kind)}, {"maxLength", f.maxLength}});
  return list;
}

InputFormatters FormInputs::fromVariant(const QVariantList& formatters) {
  InputFormatters out;
  for (const QVariant& v : formatters) {
    const QVariantMap m = v.toMap();
    const QString kind = m.value(QStringLiteral("kind")).toString();
    InputFormatter f;
    if (kind == QLatin1String("digitsOnly")) {
      f.kind = InputFormatter::Kind::digitsOnly;
    } else if (kind == QLatin1String("noCommas")) {
      f.kind = InputFormatter::Kind::noCommas;
    } else if (kind == QLatin1String("maxLength")) {
      f.kind = InputFormatter::Kind::maxLength;
      // A missing or non-numeric value becomes 0 without a warning.
      f.maxLength = m.value(QStringLiteral("maxLength")).toInt();
    } else {
      qWarning("FormInputs: unknown input formatter \"%s\" is ignored", qPrintable(kind));
      // An unknown kind drops that one formatter; the others still apply, in their order.
      continue;
    }
    out.push_back(f);
  }
  return out;
}

QVariantList FormInputs::limit(int n) { return toVariant(TextInputLimits::limit(n)); }
QVariantList FormInputs::digitsOnly(int n) { return toVariant(TextInputLimits::digitsOnly(n)); }
QVariantList FormInputs::policyName(int n) { return toVariant(TextInputLimits::policyName(n)); }

QString FormInputs::apply(const QVariantList& formatters, const QString& text) {
  if (formatters.isEmpty()) return text;
  return applyFormatters(fromVariant(formatters), text);
}

bool FormInputs::hasTerms(const QString& query) { return TermSearch(query).hasTerms(); }

bool FormInputs::matches(const QString& query, const QVariantList& texts) {
  const TermSearch search(query);
  // A query without terms, such as one of blanks only, matches any row, so an empty search box
  // filters nothing.
  if (!search.hasTerms()) return true;
  QStringList fields;
  for (const QVariant& t : texts) {
    // Null values are left out rather than added as empty strings: "a", null and "b" give two
    // fields.
    if (!t.isValid() || t.isNull()) continue;
    fields.append(t.toString());
  }
  return search.matches(fields);
}

}  // namespace tw::ui

#include "moc_form_inputs.cpp"
