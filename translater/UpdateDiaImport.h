// The form for a dialogue line's translations: the teacher part and the two speakers' texts in
// the given languages read-only at the left, the three translations typed at the right.  Only
// the parts the line has are shown (the same rule as the dialogue window's), and only the three
// translations are written.
#pragma once

#include "ExchangeForm.h"

class QLabel;

namespace lexo::translater {

class UpdateDiaImport : public ExchangeForm {
  Q_OBJECT

 public:
  explicit UpdateDiaImport(Context& context);

 protected:
  QWidget* createWindow() override;
  void displayRecord() override;

 private:
  QLabel* number_ = nullptr;
  QLabel* person1_ = nullptr;
  QLabel* person2_ = nullptr;
  QWidget* given_[6] = {};  // TeacherA, TeacherB, StoryA1, StoryB1, StoryA2, StoryB2
  QWidget* teacherTrans_ = nullptr;
  QWidget* storyTrans1_ = nullptr;
  QWidget* storyTrans2_ = nullptr;
};

void registerUpdateDiaImport();

}  // namespace lexo::translater
