// "Student Vocab Maker": the learner's own vocabulary (Lexo_Own on GLO:F_LexoOwn) as a list in
// three orders with a filter by where each word came from, the pictures and sounds of the
// selected word with the learner's recordings of his own words, and the dictionary panel that
// searches the course dictionary and copies a found word into the list.  Started by the lesson
// menu's "MyLexo" button.
//
// What must stay true: the count beside the filter is the number of rows the list shows after
// every reload (counted once when the window opens and when the filter or the order changes, and
// kept as this window adds, changes and deletes words, so the list reads a page at a time); words copied from the dictionary (VMEIN:DIRECT = 1) play the course sounds and
// cannot be recorded; the search and the copy are the shared DictionarySearch and CopyWordToOwn,
// so the window only shows what they report.  "Change" stays disabled once the window has opened,
// whatever is selected or copied; the record buttons and the dot agree (recording or at rest),
// also when another window's press stopped this window's recording; the dictionary picture is
// that of what the last search found, or none.
#pragma once

#include "common/ProcedureNames.h"
#include "common/CopyWordToOwn.h"
#include "common/DictionarySearch.h"
#include "common/OwnWordMedia.h"
#include "common/RecordSound.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/MadeWhenShown.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lexo::vocabulary {

// Whether an own word shows under a filter letter ("A" shows every word).
bool ownWordPassesFilter(const QString& wordFilter, const QString& lexoFilter);

class My_Own_Vocab : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::My_Own_Vocab;
  explicit My_Own_Vocab(Context& context);

  int countRecords() const { return countRecords_; }
  const QString& lexoFilter() const { return lexoFilter_; }
  const QString& soundFile() const { return soundFile_; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  QString columnText(int column) override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::Vocab_Own_Update); }
  bool offersInsert() const override { return request() != ViewRecord; }
  bool offersChange() const override { return request() != ViewRecord; }
  bool offersDelete() const override { return request() != ViewRecord; }
  QString caption() const override { return QStringLiteral("Student Vocab Maker"); }
  void openTables() override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeOpened() override;
  void takeNewSelection() override { showSelected(); }
  void takeOrderChanged(int index) override;
  void takeUpdated(int request, int response, std::int64_t row) override;

 private:
  // The dictionary panel's result list, made once, when the panel first shows.
  void makeResultList();
  void setFilter(const QString& letter);
  // Counts the rows the list shows in its current order and filter, reading one field a record.
  void recount();
  // After this window added (+1) or deleted (-1) the word in row: the count follows, or is taken
  // again when the file's size says that someone else wrote to it meanwhile.
  void countWritten(int added, std::int64_t row);
  // Whether the list, read again, would show the record in row.
  bool listed(std::int64_t row);
  void showCount();
  void showSelected();
  void recordSide(const QString& selector);
  void playSide(common::OwnSide side);
  void scan(bool byLearnWord);
  void showSearch(const common::DictionarySearchResult& result);
  void showRow(const common::DictionaryRow& row);
  void takeListRow(int index);
  void playDictionaryWord(int column);
  void copyWord();
  void print();

  QString lexoFilter_ = QStringLiteral("A");
  int countRecords_ = 0;
  std::int64_t records_ = 0;  // the file's records when the count was last right
  bool counted_ = false;
  QString soundFile_;
  QString recordSelector_ = QStringLiteral("A");

  // the dictionary panel's values, set by the last search
  common::DictionarySearchResult search_;
  common::DictionaryRow row_;
  QString codeA_, codeB_;
  bool byLearnWord_ = false;

  QButtonGroup* filter_ = nullptr;
  QLineEdit* count_ = nullptr;
  QLineEdit* headerNo_ = nullptr;
  QLineEdit* sentence1_ = nullptr;
  QLineEdit* sentence2_ = nullptr;
  QLabel* from_ = nullptr;
  QLabel* imageName_ = nullptr;
  QLabel* wordType_ = nullptr;
  QLabel* image2_ = nullptr;
  QPushButton* recordHome_ = nullptr;
  QPushButton* recordLearn_ = nullptr;
  QPushButton* play1_ = nullptr;
  QPushButton* play2_ = nullptr;
  common::RecordIndicator* indicator_ = nullptr;
  QLabel* soundFileLabel_ = nullptr;

  QLineEdit* findHome_ = nullptr;
  QLineEdit* findLearn_ = nullptr;
  QPushButton* scanHome_ = nullptr;
  QPushButton* scanLearn_ = nullptr;
  QLabel* message1_ = nullptr;
  QLabel* message2_ = nullptr;
  QLabel* gotcha_ = nullptr;
  QBoxLayout* resultRow_ = nullptr;  // the result list (made late) beside the found word's picture
  QTableWidget* list3_ = nullptr;
  window::MadeWhenShown resultListMade_{[this] { makeResultList(); }};
  QLabel* rowText_[3] = {nullptr, nullptr, nullptr};
  QLabel* imageWord_ = nullptr;
};

void registerMy_Own_Vocab();

}  // namespace lexo::vocabulary
