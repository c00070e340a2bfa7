// What the story reader and the dialogue reader build and do alike: the rules of language tabs,
// pictures and the lesson's vocabulary, the small control makers, the language code rules, the Q && A / Info / Disc pages of the lower sheet, the picture frames, the
// speed animal and the keeping of the last sound name.
//
// What must stay true: everything here reads the globals and the lesson tables at the moment it
// runs, never at construction; the question sounds are named from the reader's own copy of the
// story number, so a trainer started beside it that changes GLO:StoryNumber changes nothing.
#pragma once

#include "common/WindowTexts.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace lexo {
class BrowseBase;
class Context;
}

namespace lexo::books {

class ComprehensionPanel;
class ReaderInfoPage;
class ReaderTopicsPage;

// ---- Rules, apart from the widgets ------------------------------------------------------------

// The language tabs 1 to 8 that can be chosen: only the home, learn and third language's.
std::array<bool, 8> enabledLanguageTabs(const QString& home, const QString& learn, const QString& third);
// "A" to "H" for a language code "1" to "8"; an empty text otherwise.
QString languageLetter(const QString& code);

// The picture of a line or page and the frame it goes into ("R" rectangular, "S" sideways).
struct LinePicture {
  QString storedName;  // without drive letter; empty: no picture
  QString frame;
};
// The lesson picture when the header says one picture for the whole lesson, else the record's;
// a blank frame letter counts as "S".
LinePicture linePictureFor(bool useLessonPicture, const QString& lessonImage, const QString& lessonFrame,
                           const QString& lineImage, const QString& lineFrame);

// One row of the vocabulary list.
struct VocabularyRow {
  QString home;
  QString learn;
  QString third;
  bool operator==(const VocabularyRow&) const = default;
};
// The rows of the word list bound as Lexo_Unlimited (GLO:F_LEXOUNLIMITED) that belong to the lesson
// text `select`, read in file order and sorted by the learn column.  A learn or third code outside
// "1" to "8" leaves its column as the row before left it; a home code outside that range leaves
// all three.  Rows with all three columns blank are left out.
std::vector<VocabularyRow> lessonVocabulary(Context& context, const QString& select, const QString& home,
                                            const QString& learn, const QString& third);

// ---- Controls and steps ----------------------------------------------------------------------

namespace reader {

constexpr int Languages = 8;

// A one-letter value as it stands, a blank one included.
QChar letterOf(const QString& value);
// 'A' to 'H' for the language position 0 to 7.
QChar letterAt(int index);
// The code "1" to "8" as a position 0 to 7; -1 for anything else.
int languageIndex(const QString& code);
// GLO:Lan1 to GLO:Lan8 for the position 0 to 7; empty otherwise.
QString languageName(int index);

QTextEdit* readOnlyText(QWidget* parent, const QString& name);
QLabel* label(QWidget* parent, const QString& name);

// A button of the window's texts: its caption, tool tip and object name.
QPushButton* textButton(QWidget* parent, common::WindowTexts texts, const QString& name);

// A check box of the window's texts, checked or not, added to row.
QCheckBox* textCheck(QWidget* parent, QBoxLayout* row, common::WindowTexts texts, const QString& name, bool on);

// The print choice "GLO:Languages": one radio a value, in the order given ("LBH": single, dual,
// blank); choosing one sets GLO:Languages at once.
struct PrintChoice {
  QWidget* box = nullptr;
  QRadioButton* single = nullptr;
  QRadioButton* dual = nullptr;
  QRadioButton* blank = nullptr;
};
PrintChoice addPrintChoice(QWidget* parent, common::WindowTexts texts, const char* order);

// The navigation row |< << < > >> >| below the list, which has no locator (the buttons find the
// lines); moveBy gets the step, which the reader clamps to the list.
void addNavigation(QWidget* window, QBoxLayout* layout, QWidget* list, common::WindowTexts texts,
                   const std::function<void(int)>& moveBy);

// The lesson's heading from the globals and the header record.
struct LessonHeading {
  QLabel* title = nullptr;
  QLabel* subtitle = nullptr;
  QLabel* author = nullptr;
  QLabel* artist = nullptr;
  QLabel* sounds = nullptr;
};
// The heading row: title and subtitle, the credits, and number "/" total in large figures.
QWidget* buildHeading(QWidget* window, const QString& numberName, LessonHeading& heading, QLabel*& number,
                      QLabel*& total);
// The header fields of a language page's heading, without their language letter.
struct HeadingFields {
  QString title;
  QString subtitle;
  QString teacherComment;
};
void showLessonHeading(Context& context, const LessonHeading& heading);
void showLanguageHeading(Context& context, int index, const HeadingFields& fields, QLabel* title, QLabel* subtitle,
                         QLabel* language, QTextEdit* teacherComment);
// Both, for every language page (each with title, subtitle, language and teacherComment).
template <class Pages>
void showHeading(Context& context, const LessonHeading& heading, const Pages& pages, const HeadingFields& fields) {
  showLessonHeading(context, heading);
  for (int n = 0; n < Languages; ++n) {
    const auto& p = pages[size_t(n)];
    showLanguageHeading(context, n, fields, p.title, p.subtitle, p.language, p.teacherComment);
  }
}

// Only the home, learn and third language tabs (and the learner's own tab after them) can be
// chosen; the sheet opens on the learn tab, and choosing it goes through takeTab as the learner's
// choice would, even when it is already the current tab.
void openOnLearnTab(QTabWidget* sheet, const std::function<void(int)>& takeTab);

// The print choice "L" single, "B" dual or "H" blank into GLO:Languages; none checked leaves it.
void takePrintChoice(const QAbstractButton* single, const QAbstractButton* dual, const QAbstractButton* blank);

// Calls a procedure on the reader's own thread, its controls written back first (writeBack) and
// the window reset afterwards: a report walks the reader's own record buffer, so the selected
// line or page is fetched again and shown, and its sounds named, as before the call.
void callAndReset(BrowseBase& reader, const QString& procedure, const std::function<void()>& writeBack);

// The Q && A, Info and Disc pages of a reader's lower sheet.
struct LowerPagesSetup {
  QChar book;                     // 'S' the story reader, 'D' the dialogue reader
  bool activeQuestionsOnly = true;
  bool topicsWithTask = true;
  QString copyTopicName;          // the name of the topics page's copy button
  QString titleField;             // the header field of the title, without its language letter
  const std::int16_t* storyNumber = nullptr;  // the reader's own copy, read when a sound is named
};
struct LowerPages {
  ComprehensionPanel* comprehension = nullptr;
  ReaderInfoPage* info = nullptr;
  ReaderTopicsPage* topics = nullptr;
};
LowerPages addLowerPages(Context& context, QTabWidget* sheet, common::WindowTexts texts, const LowerPagesSetup& setup);

// The picture column: a rectangular and a sideways frame, as wide as the wider one whichever
// shows, so the texts beside it keep their width.
QWidget* buildPictureColumn(QWidget* window, QFrame*& rectangularPanel, QLabel*& rectangular, QFrame*& sidewaysPanel,
                            QLabel*& sideways);

// The lower sheet "Sheet3" with its vocabulary page "TabVocab" holding the three-column word list;
// the reader adds the page's buttons to box.
QTabWidget* buildLowerSheet(QWidget* window, QTreeWidget*& vocabulary, QWidget*& vocabularyPage, QVBoxLayout*& box);

// Shows the frame ("R" or "S") a line's picture goes in and hides the other, answering the
// control that is to hold the picture; no picture hides both, an unknown frame changes nothing
// (both answer nullptr).  The caller puts the picture in (a missing file leaves it empty).
QLabel* showPictureFrame(const QString& storedName, const QString& frame, QFrame* rectangularPanel, QLabel* rectangular,
                         QFrame* sidewaysPanel, QLabel* sideways);
// The picture file of a stored picture name.
QString linePictureFile(const QString& storedName);

// The speed shows as its animal: the rabbit for normal ("N"), the turtle for any other.
void showSpeedAnimal(QCheckBox* box, const QString& speed);

// A built name goes to GLO:SoundFile and is kept; an empty one (another speed) keeps the last.
QString takeSoundName(QString& kept, const QString& built);

}  // namespace reader
}  // namespace lexo::books
