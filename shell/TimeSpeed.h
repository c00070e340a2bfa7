// The timer settings form: one game's play settings (speed level, double time for phrases, fire
// option, sound, ticking timer) in its GamesConfigDefaults record.
//
// What must stay true:
// - change and view only: an insert or delete request shows "Invalid Request" and no window;
// - the caller leaves the game's record current in its buffer; OK writes that same record back
//   through the table's relation manager, so the table's rules apply and a refused write keeps
//   the form open; view mode never writes and answers cancelled;
// - the levels 4 and 5 and the fire option "R" cannot be chosen here: their radios stay hidden
//   and disabled, and a record holding them shows no radio selected and keeps its value unless
//   the learner picks another.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/FormBase.h"

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace lexo::shell {

class TimeSpeed : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::TimeSpeed;

  explicit TimeSpeed(Context& context);

 protected:
  QWidget* createWindow() override;
  bool allowsRequest(int request) const override;
  QString captionFor(int request) override;

 private:
  QButtonGroup* flashSpeed_ = nullptr;
  QButtonGroup* fireOption_ = nullptr;
  QLabel* flash_[3] = {};
  QLabel* answer_[3] = {};
  QLabel* wordsInSession_ = nullptr;
  QCheckBox* doubleFlashPhrases_ = nullptr;
  QCheckBox* soundSwitch_ = nullptr;
  QCheckBox* timeTicker_ = nullptr;
};

// Defines "TimeSpeed" as a procedure.
void registerTimeSpeed();

}  // namespace lexo::shell
