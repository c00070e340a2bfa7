// "Browse the LexoSoundpractise File": the practice sounds of the learn language, the teacher's
// recordings of each sound and its example sentence, the learner's own recordings of both, and
// the doors to the three sound exercises.
//
// What must stay true:
// - The practice file is read, never written; only the learner's recordings are stored.
// - Every sound name is built from this window's own values (its row's number, the learn language
//   it opened with) and kept in the window; no other window's name is ever played or recorded.
// - GLO:SoundNumber holds the highlighted row's number (the exercises read it when they start
//   and refill), GLO:FilterOn the filter switch.
// - A play button ends a running recording the way a record press does: the flag goes back to 0
//   and the recording's indicator to the resting dot.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::exercises {

enum class PracticeSound;

class MNU_SoundMake : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::MNU_SoundMake;

  explicit MNU_SoundMake(Context& context);

  // The last sound name this window built (played or recorded).
  QString soundFile() const { return soundFile_; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override { return QStringLiteral("Browse the LexoSoundpractise File"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  void takeOpened() override;
  void takeOrderChanged(int index) override;

 private:
  QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip);
  QString nameFor(PracticeSound which);
  void showSound();
  void endRecording();
  void playTeacher(PracticeSound which);
  void playOwn(PracticeSound which);
  void record(PracticeSound which, common::RecordIndicator* indicator);
  void startExercise(const char* procedure);

  QString root_;
  QString learn_;
  QString soundFile_;
  int number_ = 0;

  QLabel* soundIs_ = nullptr;
  QLabel* info_ = nullptr;
  QLabel* example_ = nullptr;
  QLabel* showForeign_ = nullptr;
  QTextEdit* showHome_ = nullptr;
  QTextEdit* comment_ = nullptr;
  QPushButton* recordSound_ = nullptr;
  QPushButton* sayStudLine_ = nullptr;
  common::RecordIndicator* indicator1_ = nullptr;
  common::RecordIndicator* indicator2_ = nullptr;
  QCheckBox* filterOn_ = nullptr;
};

// Defines "MNU_SoundMake" as a procedure.
void registerMNU_SoundMake();

}  // namespace lexo::exercises
