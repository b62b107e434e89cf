/*
 * Holds the two texts of a filter being added or edited and decides when they may be accepted.
 * Problems are not stored but worked out afresh by issueOf, so the banner text and both row marks
 * come from the same verdict. submit deals with the local problems first, then runs config_.check
 * if there is one, and emits accepted only after result_ is filled. The shared alive_ flag tells a
 * late answer that the form is gone.
 */
#include "views/resources/filter_form.h"

#include <utility>

#include "ui/form/form_messages.h"

namespace tw::resources {

FilterForm::FilterForm(Config config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  if (config_.editing) {
    label_ = QString::fromStdString(config_.editing->label);
    regex_ = QString::fromStdString(config_.editing->regex);
  }
}

std::optional<FilterForm::Issue> FilterForm::issueOf(const QString& label, const QString& regex,
                                                     const std::set<std::string>& taken,
                                                     const std::optional<QString>& complaint) {
  // Trimmed as submit stores it, so " HK " counts as taken when "HK" is.
  const QString l = label.trimmed();
  const QString labelText = ui::form::text("label");
  if (l.isEmpty()) return Issue{Field::label, ui::form::emptyTip(labelText)};
  if (taken.contains(l.toStdString())) return Issue{Field::label, ui::form::existsTip(labelText)};
  if (regex.trimmed().isEmpty())
    return Issue{Field::regex, ui::form::emptyTip(ui::form::text("regex"))};
  if (complaint) return Issue{Field::regex, *complaint};
  return std::nullopt;
}

QString FilterForm::title() const { return ui::form::text(adding() ? "add" : "edit"); }

void FilterForm::setLabel(const QString& text) {
  const QString cut = text.left(kLabelLimit);
  if (cut == label_) return;
  label_ = cut;
  emit changed();
}

void FilterForm::setRegex(const QString& text) {
  const QString cut = text.left(kRegexLimit);
  if (cut == regex_) return;
  regex_ = cut;
  // The complaint belongs to the old expression. If it stayed, issue() would keep failing and
  // submit would never reach the check again.
  complaint_.reset();
  emit changed();
}

std::optional<FilterForm::Issue> FilterForm::issue() const {
  return issueOf(label_, regex_, config_.taken, complaint_);
}

QString FilterForm::errorText() const {
  if (!showIssues_) return {};
  const auto i = issue();
  return i ? i->text : QString();
}

bool FilterForm::labelError() const {
  const auto i = showIssues_ ? issue() : std::nullopt;
  return i && i->field == Field::label;
}

bool FilterForm::regexError() const {
  const auto i = showIssues_ ? issue() : std::nullopt;
  return i && i->field == Field::regex;
}

void FilterForm::submit() {
  if (submitting_) return;
  // A complaint from the last check counts here too, so a refused expression is not sent again
  // unchanged.
  if (issue()) {
    showIssues_ = true;
    emit changed();
    return;
  }
  Filter filter{label_.trimmed().toStdString(), regex_.trimmed().toStdString()};
  if (!config_.check) {
    result_ = std::move(filter);
    emit accepted();
    return;
  }
  submitting_ = true;
  emit changed();
  // The callbacks hold their own copy of the flag and test it before touching a member, as the
  // form may be destroyed while the check runs.
  auto alive = alive_;
  config_.check(filter.regex)
      .then([this, alive, filter](const std::optional<QString>& complaint) {
        if (!*alive) return;
        submitting_ = false;
        showIssues_ = true;
        complaint_ = complaint;
        emit changed();
        if (complaint) return;
        result_ = filter;
        emit accepted();
      })
      .catchError([this, alive](std::exception_ptr e) {
        // A failed check accepts nothing; clearing submitting_ lets the user submit again.
        if (*alive) {
          submitting_ = false;
          complaint_.reset();
          emit changed();
        }
        std::rethrow_exception(e);
      })
      .ignore();
}

}  // namespace tw::resources

#include "moc_filter_form.cpp"
