// The readers' "Info" and "Disc" pages: a word looked up in the dictionary, said and copied into
// the own vocabulary; the lesson's discussion topics, one copied into the own notes.  Both readers
// put the same two pages on their lower sheets; only the texts and the reference letter differ.
//
// What must stay true:
// - The search and the copies are the shared ones (common/DictionarySearch, CopyWordToOwn,
//   CopyTopicToNotes); these pages only drive them and show what they report in GLO:Message1 and
//   GLO:Message2.
// - A result row becomes current only by a mouse click (keys move the highlight only); the copy
//   and "Say" act on the current row.  Nothing is copied before there is something to copy.
// - The topics are the lesson's (DIS:SubThemeNo = GLO:HeadNumber) of the reader's kind ("D" or
//   "S"), in file order, numbered from 1; a topic becomes current by a click or the arrow keys.
#pragma once

#include "common/CopyTopicToNotes.h"
#include "common/DictionarySearch.h"

#include <QChar>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace lexo {
class Context;
}

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::books {

// ---- Topics ---------------------------------------------------------------------------------

struct TopicRow {
  int number = 0;
  QString topic;
  QString task;  // at most 500 characters
  bool operator==(const TopicRow&) const = default;
};

// The discussion topics of the lesson for the reader's reference ("D" or "S"), in the learn
// language's columns.  A learn code outside "1" to "8" repeats the previous row's texts.
std::vector<TopicRow> loadTopics(dictionary::Dictionary& d, const QString& reference, int headNumber,
                                 const QString& learnCode);

// ---- The "Info" page --------------------------------------------------------------------------

class ReaderInfoPage : public QWidget {
  Q_OBJECT

 public:
  // copyTip: the copy button's tool tip ("Copy Word to OWN" in the dialogue reader).
  ReaderInfoPage(Context& context, const QString& copyTip, QWidget* parent = nullptr);

  // The home search (byLearnWord false) or the learn search.
  void scan(bool byLearnWord);
  // The result row at index becomes current (what a mouse click on it does).
  void takeRow(int index);
  void playWord();
  void copyWord();

  const common::DictionarySearchResult& result() const { return result_; }
  const common::DictionaryRow& current() const { return current_; }
  bool byLearnWord() const { return byLearnWord_; }
  QString pictureShown() const { return picture_; }

 signals:
  void soundPlayed(const QString& file);

 private:
  void showRow();
  void showPicture(const QString& pictureName);

  Context& context_;
  common::DictionarySearchResult result_;
  common::DictionaryRow current_;
  bool byLearnWord_ = false;
  QString codeA_, codeB_;
  QString picture_;

  QLineEdit* findLearn_ = nullptr;
  QLineEdit* findHome_ = nullptr;
  QPushButton* scanLearn_ = nullptr;
  QPushButton* scanHome_ = nullptr;
  QLabel* message1_ = nullptr;
  QLabel* message2_ = nullptr;
  QLabel* gotcha_ = nullptr;
  QTableWidget* list_ = nullptr;
  std::array<QLabel*, 3> heads_{};
  std::array<QLabel*, 3> rows_{};
  QLabel* image_ = nullptr;
};

// ---- The "Disc" page --------------------------------------------------------------------------

class ReaderTopicsPage : public QWidget {
  Q_OBJECT

 public:
  // withTask: the dialogue reader shows the task as a third column.  lessonTitle gives the title
  // of the lesson in the learn language for the copied note.
  ReaderTopicsPage(Context& context, const QString& reference, bool withTask, const QString& copyName,
                   const QString& copyCaption, const QString& copyTip, std::function<QString()> lessonTitle,
                   QWidget* parent = nullptr);

  // Reads the lesson's topics (LoadTopics); no topic is current afterwards.
  void load();
  void selectRow(int index);
  common::TopicCopyResult copyTopic();
  const std::vector<TopicRow>& topics() const { return topics_; }
  int currentIndex() const { return current_; }

 private:
  Context& context_;
  QString reference_;
  std::function<QString()> lessonTitle_;
  std::vector<TopicRow> topics_;
  int current_ = -1;
  QTreeWidget* list_ = nullptr;
  QTextEdit* task_ = nullptr;
  QLabel* message2_ = nullptr;
};

}  // namespace lexo::books
