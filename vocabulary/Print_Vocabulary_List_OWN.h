// The learner's own words as the list "Vocabulary List": number, running line count, home and
// learn word, ordered by the home or the learn word as chosen in "Select the Order", with the
// source filter the own-vocabulary window last set (GLO:GuessLetter; "A" prints every word).
// Started by "Student Vocab Maker"'s print button.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/report/ReportWindowManager.h"

#include <QString>

namespace lexo::vocabulary {

// The order the choice names: true for the learn word ("LEARN" in any case), false for home.
bool ownListByLearnWord(const QString& choice);

class Print_Vocabulary_List_OWN : public report::ReportWindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_Vocabulary_List_OWN;
  explicit Print_Vocabulary_List_OWN(Context& context);

  int Init() override;
  int Kill() override;

 protected:
  void openTables() override;
  void openReport() override;
  void takeRecord() override;

 private:
  // Shows "Select the Order"; false when the learner cancelled.
  bool askOrder();

  QString order_;
  bool orderCancelled_ = false;
  QString callerProcedure_;
  QString dateStamp_;
  int lineCounter_ = 0;
  report::Band detail_;
};

void registerPrint_Vocabulary_List_OWN();

}  // namespace lexo::vocabulary
