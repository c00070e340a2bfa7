// The story reader window: its page, teacher part and own text in the readers' flow.
#include "StudentStoryRead.h"

#include "BookSoundNames.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace lexo::books {

using dictionary::GLO;

using reader::Languages;
using reader::letterAt;
using reader::letterOf;
using reader::readOnlyText;

common::WindowTexts storyReaderTexts() {
  // The array is static, so it outlives the call whatever the returned WindowTexts keeps of it.
  // Each row holds a control's name, its caption and its tool tip. Qt reads a single & in a button
  // or tab caption as the shortcut mark: "&Close" underlines the C, and "Q && A" needs the doubled
  // sign to show one.
  static const common::WindowText texts[] = {
      {"StudentStoryRead", "Storybook", ""},
      {"Browse:Top", "|<", "Go to the First Page"},
      {"Browse:PageUp", "<<", "Go to the Prior 3 Pages"},
      {"Browse:Up", "<", "Go to the Prior Page"},
      {"Browse:Down", ">", "Go to the Next Page"},
      {"Browse:PageDown", ">>", "Go to the Next 3 Pages"},
      {"Browse:Bottom", ">|", "Go to the Last Page"},
      {"Column:No", "No", ""},
      {"Column:Story", "Story", ""},
      {"TabS", "S", ""},
      {"PlayNowS", "Say", "Say"},
      {"PlayNowT", "Say", "Say"},
      {"PlayNowStu", "Say", "Say"},
      {"BSpeakLineStory", "Tell Story", ""},
      {"Speed", "", "Select Spoken Speed"},
      {"ShowTeacher", "Lehrer / Teacher", ""},
      {"ShowDictio", "Vokabeln / Vocabulary", ""},
      {"Change", "Add Comment / Story", ""},
      {"Print:2", "Print", ""},
      {"GLO:Languages", "", ""},
      {"GLO:Languages:L", "Single", ""},
      {"GLO:Languages:H", "Blank", ""},
      {"GLO:Languages:B", "Dual", "Both languages plus own comment."},
      {"Close", "&Close", ""},
      {"TabVocab", "Vocab", ""},
      {"TabQA", "Q && A", ""},
      {"TabInfo", "Info", ""},
      {"TabDisc", "Disc", ""},
      {"LearnVocabulary", "Learn Vocabulary", ""},
      {"Wahl:S", "S", "Direct ANSWER input."},
      {"Wahl:M", "M", "Multiple Choice Sound and Text"},
      {"Wahl:D", "D", "Multiple Choice Sound Select ONLY"},
      {"MakeCopy", "Copy", "Student Data"},
      {"MakeCopyDisc", "Copy to Student Notes", "Copy to Student Notes"},
  };
  return texts;
}

QString storyReaderCaption(const QString& control) { return common::captionOf(storyReaderTexts(), control); }
QString storyReaderTip(const QString& control) { return common::tipOf(storyReaderTexts(), control); }

// The result always ends with 'P', so it is never empty. A teacherOn of 1 gives T, P; another
// value, such as 0 or 2, gives P alone.
std::vector<QChar> storyReadAloudParts(int teacherOn) {
  std::vector<QChar> parts;
  if (teacherOn == 1) parts.push_back(QLatin1Char('T'));
  parts.push_back(QLatin1Char('P'));
  return parts;
}

// ---- The window ------------------------------------------------------------------------------

namespace {

// A free function, because its result is needed for the base class constructor, when no member of
// StudentStoryRead exists yet.
ReaderSetup storySetup() {
  ReaderSetup s;
  s.procedure = StudentStoryRead::Procedure;
  s.texts = storyReaderTexts();
  s.numberName = "STO:Number";
  s.numberKey = "STO:NO";
  s.listMinimumHeight = 90;
  s.listMaximumHeight = 130;
  s.keepsWordListOpen = false;  // opened and closed around the loading only
  s.heading = {QStringLiteral("VOH:STORYTITLE"), QStringLiteral("VOH:STORYSUBTITLE"),
               QStringLiteral("VOH:StoryTeacherComment")};
  s.titleName = "VOH:StoryTitle%1";
  s.subtitleName = "VOH:StorySubtitle%1";
  s.visioCommentName = "STO:VisioComment";
  s.visioCommentHeight = 50;
  s.readAloudName = "BSpeakLineStory";
  s.printName = "Print:2";
  s.printOrder = "LHB";
  s.reportProcedure = StudentStoryRead::StoryReportProcedure;
  s.vocabularyButtons = {{"LearnVocabulary", StudentStoryRead::TrainerProcedure}};
  s.vocabularyWidth = 20;  // the story's list keeps 20 characters a column
  s.lowerPages.book = QLatin1Char('S');
  s.lowerPages.activeQuestionsOnly = false;  // the story reader lists every question
  s.lowerPages.topicsWithTask = false;
  s.lowerPages.copyTopicName = QStringLiteral("MakeCopyDisc");
  s.lowerPages.titleField = QStringLiteral("VOH:STORYTITLE");
  return s;
}

}  // namespace

// What differs from other readers goes into ReaderFlow as data here. A virtual call made while the
// base constructor runs would not reach the overrides of this class.
StudentStoryRead::StudentStoryRead(Context& context)
    : ReaderFlow(context, dictionary::dict(context).Relate.StoryBook, storySetup()) {}

// The number column comes first, then one story column for each language. A language letter L, for
// example, would give the field STO:StoryL under the caption "Story L".
std::vector<BrowseColumn> StudentStoryRead::columns() const {
  std::vector<BrowseColumn> out = {{QStringLiteral("STO:Number"), storyReaderCaption(QStringLiteral("Column:No")), 40}};
  const QString story = storyReaderCaption(QStringLiteral("Column:Story"));
  for (int n = 0; n < Languages; ++n)
    out.push_back({QStringLiteral("STO:Story%1").arg(letterAt(n)), QStringLiteral("%1 %2").arg(story).arg(letterAt(n)), 220});
  return out;
}

// Puts the sheet of tabs above one row of "Say" buttons. The stretch of 1 gives the sheet the
// spare height, so the row below keeps its own.
QWidget* StudentStoryRead::buildLanguageColumn(QWidget* window) {
  auto* column = new QWidget(window);
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(buildLanguageSheet(column), 1);

  // The "Say" buttons stay beside the sheet whichever tab shows.
  auto* says = new QHBoxLayout;
  playNowT_ = button(column, QStringLiteral("PlayNowT"));
  playNowT_->setAccessibleName(QStringLiteral("Say the teacher's part"));
  playNowS_ = button(column, QStringLiteral("PlayNowS"));
  playNowS_->setAccessibleName(QStringLiteral("Say the page"));
  playNowStu_ = button(column, QStringLiteral("PlayNowStu"));
  playNowStu_->setAccessibleName(QStringLiteral("Say my own text"));
  // Starts hidden because showLanguageTab and showOwnTab swap this button with playNowS_. Neither
  // of the two keeps its room when hidden, so the one showing takes the place of the other.
  playNowStu_->hide();
  teacherLabel_ = new QLabel(QStringLiteral("Teacher:"), column);
  teacherLabel_->setObjectName(QStringLiteral("TeacherSayLabel"));
  // A page without the teacher's part hides its "Say": the room stays, so the page's own does not
  // move from one page to the next.
  says->addWidget(screenfit::keepRoomWhenHidden(teacherLabel_));
  says->addWidget(screenfit::keepRoomWhenHidden(playNowT_));
  says->addSpacing(16);
  says->addWidget(new QLabel(QStringLiteral("Page:"), column));
  says->addWidget(playNowS_);
  says->addWidget(playNowStu_);
  says->addStretch(1);
  box->addLayout(says);
  // 'P' and 'T' are the letters storyReadAloudParts lists and partSound tells apart; a new part
  // needs its letter in all three places.
  connect(playNowS_, &QPushButton::clicked, this, [this] { playPart(QLatin1Char('P')); });
  connect(playNowT_, &QPushButton::clicked, this, [this] { playPart(QLatin1Char('T')); });
  // The own text is not a part of the page, so it goes past partSound. The name is built at the
  // press, from the page and speed of that moment.
  connect(playNowStu_, &QPushButton::clicked, this, [this] {
    play(ownStoryTextSound(dictionary::dataRoot(), storyNumber_, currentNumber(), letterOf(speed_)));
  });
  return column;
}

// Lays out only the heading, in rows 0 and 1; rows 2 to 4 belong to makePageTexts. The page and
// grid are stored before ensure is called, because makePageTexts reads them from pages_.
void StudentStoryRead::fillLanguagePage(int index, QWidget* page, QGridLayout* grid, LanguageHeading& heading) {
  PageTexts& p = pages_[size_t(index)];
  p.page = page;
  p.grid = grid;
  grid->addWidget(heading.title, 0, 0);
  grid->addWidget(heading.language, 0, 1);
  grid->addWidget(heading.subtitle, 1, 0, 1, 2);
  // Row 3 is the story's row. It gets the stretch here although its box may be made much later.
  grid->setRowStretch(3, 1);
  // Only the page the sheet opens on gets its texts now; another page gets them when the learner
  // first turns to it (its size is the opening page's: the texts are alike on every page).
  if (index == openingPage()) pageTexts_.ensure(index);
}

// Makes the three boxes of one page without filling them. A second run for the same page would lay
// new boxes over the old ones, so it is reached through makePage, the callback of pageTexts_.
void StudentStoryRead::makePageTexts(int index) {
  PageTexts& p = pages_[size_t(index)];
  LanguageHeading& heading = headings_[size_t(index)];
  const QChar x = letterAt(index);
  p.story = readOnlyText(p.page, QStringLiteral("STO:Story%1").arg(x));
  // A page without the teacher's part hides it and keeps its room: the story stays where it stood.
  p.teacher = screenfit::keepRoomWhenHidden(readOnlyText(p.page, QStringLiteral("STO:Teacher%1").arg(x)));
  p.teacher->setMaximumHeight(70);
  // This box is kept in the shared heading, not in PageTexts. This class makes it here and not in
  // fillLanguagePage, so a page not yet turned to has none from it.
  heading.teacherComment = readOnlyText(p.page, QStringLiteral("VOH:StoryTeacherComment%1").arg(x));
  p.grid->addWidget(p.teacher, 2, 0, 1, 2);
  p.grid->addWidget(p.story, 3, 0, 1, 2);
  p.grid->addWidget(heading.teacherComment, 4, 0, 1, 2);
}

// The callback of pageTexts_. A page made after the window has opened has missed the earlier calls
// of showRecord and showParts, so this method brings it up to their state itself.
void StudentStoryRead::makePage(int index) {
  // The first page made (the opening one) shows what the window's opening fills in.
  bool first = true;
  // Stays true only if no other page is made; the page's own index is left out of the test. With
  // page 0 made and index 1 asked for, n = 0 makes it false and the full path below runs.
  for (int n = 0; n < Languages; ++n) first = first && (n == index || !pageTexts_.made(n));
  if (first) {
    makePageTexts(index);
    return;
  }
  // Looked up before makePageTexts sets this page's own story box, so that box cannot be taken for
  // its own predecessor. The lambda gives null for a page whose texts are not made yet.
  QWidget* before = tabPlaceOfPage(index, [this](int n) -> QWidget* { return pages_[size_t(n)].story; });
  makePageTexts(index);
  PageTexts& p = pages_[size_t(index)];
  LanguageHeading& heading = headings_[size_t(index)];
  // Uses the remembered teacherOn_, so that this page agrees with the ones showParts has already
  // set.
  p.teacher->setVisible(teacherOn_);
  heading.teacherComment->setVisible(teacherSwitch());
  // Chains the boxes into the tab order as story, teacher part, teacher comment: each box becomes
  // the predecessor of the next. The casts give the list one element type.
  for (QWidget* text : {static_cast<QWidget*>(p.story), static_cast<QWidget*>(p.teacher),
                        static_cast<QWidget*>(heading.teacherComment)}) {
    // With no predecessor found, the first box keeps the place Qt gave it and the chain starts
    // from there.
    if (before) QWidget::setTabOrder(before, text);
    before = text;
  }
  reader::showLanguageHeading(context(), index, setup_.heading, heading.title, heading.subtitle, heading.language,
                              heading.teacherComment);
  // Fills this page alone; the others already show the record.
  showRecordOn(index);
}

// The own text's box is made at once, unlike those of the language pages. showRecord uses it
// without a null check, so this has to run before the first record is shown.
void StudentStoryRead::fillOwnPage(QWidget* own) {
  auto* ownBox = new QVBoxLayout(own);
  studentText_ = readOnlyText(own, QStringLiteral("STO:StoryStudent"));
  ownBox->addWidget(studentText_);
}

// ---- Opening and the current page -------------------------------------------------------------

bool StudentStoryRead::takeCloseRequest() {
  // The list may be null, so it is tested first; the request gets the same answer either way.
  if (vocabulary_) vocabulary_->clear();
  return true;
}

// Goes over every language, but pages not made yet are passed over in showRecordOn. They lose
// nothing, since makePage reads the current record when it makes them.
void StudentStoryRead::showRecord() {
  for (int n = 0; n < Languages; ++n) showRecordOn(n);
  studentText_->setPlainText(dictionary::dict(context()).STO.StoryStudent.str());
}

void StudentStoryRead::showRecordOn(int index) {
  // The box pointers are null until the page is made. makePage calls this from inside the callback
  // of pageTexts_, so made(index) has to be true by then for the new page to be filled.
  if (!pageTexts_.made(index)) return;
  PageTexts& p = pages_[size_t(index)];
  auto& d = dictionary::dict(context());
  const QChar x = letterAt(index);
  p.story->setPlainText(d.STO.field(QStringLiteral("STO:Story%1").arg(x)).str());
  p.teacher->setPlainText(d.STO.field(QStringLiteral("STO:Teacher%1").arg(x)).str());
}

void StudentStoryRead::showParts() {
  // The teacher part of the page and its "Say" show only on a page that has one.
  const qint64 teacherOn = dictionary::dict(context()).STO.TEACHERON.toInt();
  // The answer is kept in a member because makePage needs it later. After a page with 1, a page
  // with 0 sets it to false, while a value of 2 would leave it true.
  if (teacherOn == 0 || teacherOn == 1) teacherOn_ = teacherOn == 1;
  for (int n = 0; n < Languages; ++n)
    if (pageTexts_.made(n)) pages_[size_t(n)].teacher->setVisible(teacherOn_);
  // The "Say" row stands outside the tabs, so one call serves all languages, whether their pages
  // are made or not.
  playNowT_->setVisible(teacherOn_);
  teacherLabel_->setVisible(teacherOn_);
}

// Hands over the story's main picture and the page's picture, each with its display setting, and
// leaves the choice to linePictureFor. Any USEIMAGESTORYBOOK other than 0 counts as set.
LinePicture StudentStoryRead::currentPicture() {
  auto& d = dictionary::dict(context());
  return linePictureFor(d.VOH.USEIMAGESTORYBOOK.toInt() != 0, d.VOH.IMAGEMAIN.str(), d.VOH.ImageDisplay.str(),
                        d.STO.IMAGE.str(), d.STO.ImageDisplay.str());
}

void StudentStoryRead::showLanguageTab() {
  // The tab's position is used directly as the language index, so the language tabs have to stand
  // first in the sheet, in the order of letterAt. Moving one would make the texts of the wrong
  // page.
  pageTexts_.ensure(languageSheet_->currentIndex());
  playNowS_->show();
  playNowStu_->hide();
}

void StudentStoryRead::showOwnTab(int) {
  // The member and the global are set together, so that both name the same choice.
  soundSelect_ = QStringLiteral("X");
  GLO.SoundSelect = soundSelect_;
  playNowS_->hide();
  playNowStu_->show();
}

// ---- Sounds ----------------------------------------------------------------------------------

std::vector<QChar> StudentStoryRead::readAloudParts() {
  return storyReadAloudParts(int(dictionary::dict(context()).STO.TEACHERON.toInt()));
}

// Any part other than 'T' is taken as the page. Both names are built from the same story, language
// letter, page number and speed.
QString StudentStoryRead::partSound(QChar part) {
  const QChar letter = soundLetter(), speed = letterOf(speed_);
  return part == QLatin1Char('T') ? storyTeacherSound(dictionary::dataRoot(), storyNumber_, letter, currentNumber(), speed)
                                  : storyPageSound(dictionary::dataRoot(), storyNumber_, letter, currentNumber(), speed);
}

// Ties the procedure name to a factory. Each call of the factory makes a new window and hands its
// ownership to the caller through the unique_ptr.
void registerStudentStoryRead() {
  procedures::define(QLatin1String(StudentStoryRead::Procedure),
                     [](Context& context) { return std::make_unique<StudentStoryRead>(context); });
}

}  // namespace lexo::books
