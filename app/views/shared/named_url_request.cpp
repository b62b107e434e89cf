#include "views/shared/named_url_request.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>
#include <utility>

namespace tw::views {

async::Future<std::optional<std::vector<ui::NamedUrl>>> askNamedUrls(
    ViewRequests& requests, ui::NamedUrlForm::Config config) {
  // The request owns the form and may let go of it before the answer runs: the entries are kept
  // as the form accepts them.
  auto* form = new ui::NamedUrlForm(std::move(config));
  QQmlEngine::setObjectOwnership(form, QQmlEngine::CppOwnership);
  auto accepted = std::make_shared<std::optional<std::vector<ui::NamedUrl>>>();
  QObject::connect(form, &ui::NamedUrlForm::accepted, form,
                   [form, accepted] { *accepted = form->result(); });
  ViewArgs args;
  args.subject = form;
  return requests.open(PageId::NamedUrlForm, std::move(args)).then([accepted](const ViewResult&) {
    return *accepted;
  });
}

}  // namespace tw::views
