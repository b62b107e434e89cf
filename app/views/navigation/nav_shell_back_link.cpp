/*
 * Keeps one registration in the shell model in step with three properties that QML may set in any
 * order. Registration happens once the model, a non-empty label and the navigator are all present.
 */
#include "views/navigation/nav_shell_back_link.h"

#include "ui/navigation/navigator.h"
#include "views/navigation/home_shell_model.h"

namespace tw {

NavShellBackLink::~NavShellBackLink() { unlink(); }

void NavShellBackLink::setModel(HomeShellModel* model) {
  if (model_ == model) return;
  // Unlinking must come before the assignment, because it finds the old registration through the
  // current fields.
  unlink();
  model_ = model;
  link();
  emit changed();
}

void NavShellBackLink::setLabel(const QString& label) {
  if (label_ == label) return;
  unlink();
  label_ = label;
  link();
  emit changed();
}

void NavShellBackLink::setNavigator(ui::Navigator* navigator) {
  if (navigator_ == navigator) return;
  unlink();
  navigator_ = navigator;
  link();
  emit changed();
}

void NavShellBackLink::unlink() {
  if (model_ && !label_.isEmpty() && navigator_)
    model_->setPageStack(label_, &navigator_->stack(), false);
}

void NavShellBackLink::link() {
  if (model_ && !label_.isEmpty() && navigator_)
    model_->setPageStack(label_, &navigator_->stack(), true);
}

}  // namespace tw

#include "moc_nav_shell_back_link.cpp"
