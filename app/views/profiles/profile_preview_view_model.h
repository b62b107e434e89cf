// ProfilePreviewViewModel: the configuration text the core would run for a profile, loaded once
// when the preview opens.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "platform/state/container.h"
#include "viewkit/view_model.h"

namespace tw::views {

// Turns a profile id into a title and a text for the preview page. Setting the id starts the load
// if the model has its container; otherwise the load waits for it. The title comes at once from
// the stored profiles, the text later, and a text for an id since replaced is dropped.
class ProfilePreviewViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY profileChanged FINAL)
  Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY textChanged FINAL)

 public:
  explicit ProfilePreviewViewModel(state::Container* container = nullptr,
                                   QObject* parent = nullptr);

  QString profileId() const { return id_; }
  void setProfileId(const QString& id);
  QString title() const { return title_; }
  QString text() const { return text_; }
  bool loaded() const { return loaded_; }

 signals:
  // A load emits this again once it has looked up the title.
  void profileChanged();
  void textChanged();

 private:
  void load(state::Container& c);

  QString id_, title_, text_;
  bool loaded_ = false;
};

}  // namespace tw::views
