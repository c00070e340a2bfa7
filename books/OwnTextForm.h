// What the learner's own-text forms (the own dialogue line, the own story page) share: insert and
// delete refused, the captions, the normal / slow speed choice, the shown-only number and the row of
// Askew, OK and Cancel.
//
// What must stay true: the number is shown, never edited (the course's sounds and pictures of a
// line or page are named by it); OK cleans the record (prepareRecord) before it saves, so a
// picture path kept with a drive letter is never written back with it.
#pragma once

#include "platform/window/FormBase.h"

#include <QString>
#include <cstdint>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

class OwnTextForm : public FormBase {
  Q_OBJECT

 public:
  QString speed() const { return speed_; }
  QString soundFile() const { return soundFile_; }

 protected:
  // title: "Student Dialogue" / "Student Story", the window title and the caption's last word.
  OwnTextForm(Context& context, const QString& procedureName, tables::RelationManager& primary, const QString& title);

  bool allowsRequest(int request) const override;
  QString captionFor(int request) override;

  // Cleans the current record before it is shown and before OK saves it.
  virtual void prepareRecord() = 0;

  static QPushButton* button(QWidget* parent, const QString& caption, const char* name, const QString& tip = {});
  static QTextEdit* memo(QWidget* parent, const char* name);
  // The normal / slow choice, writing speed_; normal to start.
  QGroupBox* buildSpeedChoice(QWidget* parent, const QString& caption, const QString& tip);
  // The number (shown only), Askew, OK and Cancel.
  QHBoxLayout* buildBottomRow(QWidget* window, const QString& numberLabel, const QString& numberName,
                              const QString& numberTip);

  QString title_;
  QString speed_ = QStringLiteral("N");
  QString soundFile_;
  std::int16_t storyNumber_ = 0;
  QLineEdit* number_ = nullptr;
  QRadioButton* normal_ = nullptr;
  QRadioButton* slow_ = nullptr;
  common::RecordIndicator* indicator_ = nullptr;
};

}  // namespace lexo::books
