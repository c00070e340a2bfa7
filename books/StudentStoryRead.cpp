// The story reader window.
//
// What must stay true: the controls carry the object names of storyReaderTexts() and of the
// shared pages; a part hidden by the page rules is hidden explicitly, so it stays hidden whichever
// tab is shown.
#include "StudentStoryRead.h"

#include "BookSoundNames.h"
#include "ComprehensionPanel.h"
#include "ReaderLookupPages.h"
#include "ReaderWindowParts.h"
#include "StudentDialogueRead.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "platform/sound/Sound.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace lexo::books {

using dictionary::GLO;

using reader::Languages;
using reader::label;
using reader::languageIndex;
using reader::languageName;
using reader::letterAt;
using reader::letterOf;
using reader::readOnlyText;

common::WindowTexts storyReaderTexts() {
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

std::vector<QChar> storyReadAloudParts(int teacherOn) {
  std::vector<QChar> parts;
  if (teacherOn == 1) parts.push_back(QLatin1Char('T'));
  parts.push_back(QLatin1Char('P'));
  return parts;
}

// ---- The window ------------------------------------------------------------------------------

StudentStoryRead::StudentStoryRead(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.StoryBook) {}

QString StudentStoryRead::caption() const { return storyReaderCaption(QLatin1String(Procedure)); }

void StudentStoryRead::openTables() {
  // The question set is always the story's, whatever list the caller chose last.
  GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QStringLiteral("S"), GLO.HeadNumber);
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_SubTheme);
  addTable(d.Relate.StorybookComprehension);
  addTable(d.Relate.DiscussionTopics);
  addTable(d.Relate.DictioIndex);
  addTable(d.Relate.DictionaryA);
}

QWidget* StudentStoryRead::createWindow() {
  QWidget* window = BrowseBase::createWindow();
  // Room for the lower sheet below the text: a smaller screen gets a scrolling window instead.
  window->resize(1000, 960);
  return window;
}

std::vector<BrowseColumn> StudentStoryRead::columns() const {
  std::vector<BrowseColumn> out = {{QStringLiteral("STO:Number"), storyReaderCaption(QStringLiteral("Column:No")), 40}};
  const QString story = storyReaderCaption(QStringLiteral("Column:Story"));
  for (int n = 0; n < Languages; ++n)
    out.push_back({QStringLiteral("STO:Story%1").arg(letterAt(n)), QStringLiteral("%1 %2").arg(story).arg(letterAt(n)), 220});
  return out;
}

QPushButton* StudentStoryRead::button(QWidget* parent, const QString& name) {
  return reader::textButton(parent, storyReaderTexts(), name);
}

void StudentStoryRead::addControls(QWidget* window, QBoxLayout* layout) {
  listView()->setMinimumHeight(90);
  listView()->setMaximumHeight(130);
  changeButton()->setText(storyReaderCaption(QStringLiteral("Change")));

  layout->insertWidget(0, buildHeader(window));
  reader::addNavigation(window, layout, listView(), locatorEntry(), storyReaderTexts(), [this](int step) { moveBy(step); });

  auto* middle = new QHBoxLayout;
  middle->addWidget(buildLanguageSheet(window), 3);
  middle->addWidget(buildPicture(window), 1);
  layout->addLayout(middle, 2);
  visioComment_ = readOnlyText(window, QStringLiteral("STO:VisioComment"));
  visioComment_->setMaximumHeight(50);
  layout->addWidget(visioComment_);
  layout->addWidget(buildSwitches(window));
  layout->addWidget(buildLowerSheet(window), 1);
  applySwitches();
}

QWidget* StudentStoryRead::buildHeader(QWidget* window) {
  return reader::buildHeading(window, QStringLiteral("STO:Number"), heading_, pageNumber_, pageTotal_);
}

QWidget* StudentStoryRead::buildLanguageSheet(QWidget* window) {
  auto* column = new QWidget(window);
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  languageSheet_ = new QTabWidget(column);
  languageSheet_->setObjectName(QStringLiteral("Sheet2"));
  for (int n = 0; n < Languages; ++n) {
    auto* page = new QWidget(languageSheet_);
    page->setObjectName(QStringLiteral("Tab%1").arg(n + 1));
    auto* grid = new QGridLayout(page);
    LanguagePage& p = pages_[size_t(n)];
    const QChar x = letterAt(n);
    p.title = label(page, QStringLiteral("VOH:StoryTitle%1").arg(x));
    p.subtitle = label(page, QStringLiteral("VOH:StorySubtitle%1").arg(x));
    p.language = label(page, QStringLiteral("GLO:Lan%1").arg(n + 1));
    p.story = readOnlyText(page, QStringLiteral("STO:Story%1").arg(x));
    p.teacher = readOnlyText(page, QStringLiteral("STO:Teacher%1").arg(x));
    p.teacher->setMaximumHeight(70);
    p.teacherComment = readOnlyText(page, QStringLiteral("VOH:StoryTeacherComment%1").arg(x));
    grid->addWidget(p.title, 0, 0);
    grid->addWidget(p.language, 0, 1);
    grid->addWidget(p.subtitle, 1, 0, 1, 2);
    grid->addWidget(p.teacher, 2, 0, 1, 2);
    grid->addWidget(p.story, 3, 0, 1, 2);
    grid->addWidget(p.teacherComment, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);
    languageSheet_->addTab(page, QString::number(n + 1));
  }
  auto* own = new QWidget(languageSheet_);
  own->setObjectName(QStringLiteral("TabS"));
  auto* ownBox = new QVBoxLayout(own);
  studentText_ = readOnlyText(own, QStringLiteral("STO:StoryStudent"));
  ownBox->addWidget(studentText_);
  languageSheet_->addTab(own, storyReaderCaption(QStringLiteral("TabS")));
  box->addWidget(languageSheet_, 1);

  // The "Say" buttons stay beside the sheet whichever tab shows.
  auto* says = new QHBoxLayout;
  playNowT_ = button(column, QStringLiteral("PlayNowT"));
  playNowT_->setAccessibleName(QStringLiteral("Say the teacher's part"));
  playNowS_ = button(column, QStringLiteral("PlayNowS"));
  playNowS_->setAccessibleName(QStringLiteral("Say the page"));
  playNowStu_ = button(column, QStringLiteral("PlayNowStu"));
  playNowStu_->setAccessibleName(QStringLiteral("Say my own text"));
  playNowStu_->hide();
  auto* teacherLabel = new QLabel(QStringLiteral("Teacher:"), column);
  teacherLabel->setObjectName(QStringLiteral("TeacherSayLabel"));
  says->addWidget(teacherLabel);
  says->addWidget(playNowT_);
  says->addSpacing(16);
  says->addWidget(new QLabel(QStringLiteral("Page:"), column));
  says->addWidget(playNowS_);
  says->addWidget(playNowStu_);
  says->addStretch(1);
  box->addLayout(says);
  connect(languageSheet_, &QTabWidget::currentChanged, this, &StudentStoryRead::takeLanguageTab);
  connect(playNowS_, &QPushButton::clicked, this, &StudentStoryRead::playPage);
  connect(playNowT_, &QPushButton::clicked, this, &StudentStoryRead::playTeacher);
  connect(playNowStu_, &QPushButton::clicked, this, &StudentStoryRead::playOwnText);
  return column;
}

QWidget* StudentStoryRead::buildPicture(QWidget* window) {
  return reader::buildPictureColumn(window, rectangularPanel_, rectangular_, sidewaysPanel_, sideways_);
}

QWidget* StudentStoryRead::buildSwitches(QWidget* window) {
  auto* bar = new QWidget(window);
  auto* row = new QHBoxLayout(bar);
  tellStory_ = button(bar, QStringLiteral("BSpeakLineStory"));
  connect(tellStory_, &QPushButton::clicked, this, &StudentStoryRead::readAloud);
  row->addWidget(tellStory_);
  auto check = [&](const QString& name, bool on) { return reader::textCheck(bar, row, storyReaderTexts(), name, on); };
  speedBox_ = check(QStringLiteral("Speed"), true);
  speedBox_->setIconSize(QSize(24, 24));
  showTeacher_ = check(QStringLiteral("ShowTeacher"), teacherSwitch_);
  showDictio_ = check(QStringLiteral("ShowDictio"), vocabularySwitch_);
  connect(speedBox_, &QCheckBox::toggled, this, [this](bool on) {
    speed_ = on ? QStringLiteral("N") : QStringLiteral("S");
    applySwitches();
  });
  connect(showTeacher_, &QCheckBox::toggled, this, [this](bool on) {
    teacherSwitch_ = on;
    applySwitches();
  });
  connect(showDictio_, &QCheckBox::toggled, this, [this](bool on) {
    vocabularySwitch_ = on;
    applySwitches();
  });
  row->addStretch(1);
  const reader::PrintChoice choice = reader::addPrintChoice(bar, storyReaderTexts(), "LHB");
  printSingle_ = choice.single;
  printDual_ = choice.dual;
  printBlank_ = choice.blank;
  row->addWidget(choice.box);
  QPushButton* print = button(bar, QStringLiteral("Print:2"));
  row->addWidget(print);
  connect(print, &QPushButton::clicked, this, &StudentStoryRead::printStory);
  return bar;
}

QWidget* StudentStoryRead::buildLowerSheet(QWidget* window) {
  QWidget* vocab = nullptr;
  QVBoxLayout* box = nullptr;
  lowerSheet_ = reader::buildLowerSheet(window, vocabulary_, vocab, box);
  QPushButton* learn = button(vocab, QStringLiteral("LearnVocabulary"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(learn);
  buttons->addStretch(1);
  box->addLayout(buttons);
  connect(learn, &QPushButton::clicked, this, [this] {
    beforeOtherProcedure();
    procedures::start(QLatin1String(TrainerProcedure));
  });
  lowerSheet_->addTab(vocab, storyReaderCaption(QStringLiteral("TabVocab")));

  reader::LowerPagesSetup setup;
  setup.book = QLatin1Char('S');
  setup.activeQuestionsOnly = false;  // the story reader lists every question
  setup.topicsWithTask = false;
  setup.copyTopicName = QStringLiteral("MakeCopyDisc");
  setup.titleField = QStringLiteral("VOH:STORYTITLE");
  setup.storyNumber = &storyNumber_;
  const reader::LowerPages pages = reader::addLowerPages(context(), lowerSheet_, storyReaderTexts(), setup);
  comprehension_ = pages.comprehension;
  info_ = pages.info;
  topics_ = pages.topics;
  return lowerSheet_;
}

// ---- Opening and the current page -------------------------------------------------------------

void StudentStoryRead::takeOpened() {
  GLO.ReportPageNo = 1;
  GLO.ReaderMode = 2;
  GLO.Languages = "L";
  storyNumber_ = GLO.StoryNumber;
  {
    const QSignalBlocker quiet(printSingle_);
    printSingle_->setChecked(true);
  }
  auto& d = dictionary::dict(context());
  d.VOH.NUMBER = int(GLO.StoryNumber);
  d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);  // not found: the header stays as it was
  showHeader();
  loadVocabulary();

  reader::openOnLearnTab(languageSheet_, [this](int index) { takeLanguageTab(index); });
  showPagePicture();
  comprehension_->load();
  topics_->load();
}

bool StudentStoryRead::takeCloseRequest() {
  vocabulary_->clear();
  return true;
}

void StudentStoryRead::showHeader() {
  reader::showHeading(context(), heading_, pages_,
                      {QStringLiteral("VOH:STORYTITLE"), QStringLiteral("VOH:STORYSUBTITLE"), QStringLiteral("VOH:StoryTeacherComment")});
}

void StudentStoryRead::takeNewSelection() {
  insertButton()->setEnabled(false);
  deleteButton()->setEnabled(false);
  total_ = int(list().rows().size());
  showPage();
  showPagePicture();
}

void StudentStoryRead::showPage() {
  auto& d = dictionary::dict(context());
  pageNumber_->setText(QString::number(d.STO.Number.toInt()));
  pageTotal_->setText(QString::number(total_));
  for (int n = 0; n < Languages; ++n) {
    const QChar x = letterAt(n);
    pages_[size_t(n)].story->setPlainText(d.STO.field(QStringLiteral("STO:Story%1").arg(x)).str());
    pages_[size_t(n)].teacher->setPlainText(d.STO.field(QStringLiteral("STO:Teacher%1").arg(x)).str());
  }
  studentText_->setPlainText(d.STO.StoryStudent.str());
  visioComment_->setPlainText(d.STO.VisioComment.str());
}

void StudentStoryRead::showPagePicture() {
  auto& d = dictionary::dict(context());
  const LinePicture picture = linePictureFor(d.VOH.USEIMAGESTORYBOOK.toInt() != 0, d.VOH.IMAGEMAIN.str(),
                                             d.VOH.ImageDisplay.str(), d.STO.IMAGE.str(), d.STO.ImageDisplay.str());
  reader::showFramedPicture(picture.storedName, picture.frame, rectangularPanel_, rectangular_, sidewaysPanel_, sideways_);
  // The teacher part of the page and its "Say" show only on a page that has one.
  const qint64 teacherOn = d.STO.TEACHERON.toInt();
  if (teacherOn == 0 || teacherOn == 1) teacherOn_ = teacherOn == 1;
  for (LanguagePage& p : pages_) p.teacher->setVisible(teacherOn_);
  playNowT_->setVisible(teacherOn_);
  window()->findChild<QLabel*>(QStringLiteral("TeacherSayLabel"))->setVisible(teacherOn_);
}

void StudentStoryRead::loadVocabulary() {
  vocabulary_->clear();
  vocabulary_->setHeaderLabels({languageName(languageIndex(GLO.LanguageHome.str())),
                                languageName(languageIndex(GLO.LanguageLearn.str())),
                                languageName(languageIndex(GLO.LanguageThird.str()))});
  // The story's list keeps 20 characters a column.
  for (const VocabularyRow& row : lessonVocabulary(context(), GLO.LexolistSelect.str(), GLO.LanguageHome.str(),
                                                   GLO.LanguageLearn.str(), GLO.LanguageThird.str()))
    vocabulary_->addTopLevelItem(new QTreeWidgetItem(QStringList{row.home.left(20), row.learn.left(20), row.third.left(20)}));
}

void StudentStoryRead::takeLanguageTab(int index) {
  if (index >= 0 && index < Languages) {
    soundSelect_ = QString(letterAt(index));
    GLO.SoundSelect = soundSelect_;
    playNowS_->show();
    playNowStu_->hide();
  } else {
    soundSelect_ = QStringLiteral("X");
    GLO.SoundSelect = soundSelect_;
    playNowS_->hide();
    playNowStu_->show();
  }
}

void StudentStoryRead::applySwitches() {
  reader::showSpeedAnimal(speedBox_, speed_);
  for (LanguagePage& p : pages_) p.teacherComment->setVisible(teacherSwitch_);
  lowerSheet_->setVisible(vocabularySwitch_);
}

void StudentStoryRead::moveBy(int pages) {
  const int count = int(list().rows().size());
  if (count == 0) return;
  selectIndex(std::clamp(std::max(selectedIndex(), 0) + pages, 0, count - 1));
}

void StudentStoryRead::beforeOtherProcedure() {
  reader::takePrintChoice(printSingle_, printDual_, printBlank_);
}

void StudentStoryRead::printStory() {
  reader::callAndReset(*this, QLatin1String(StoryReportProcedure), [this] { beforeOtherProcedure(); });
}

// ---- Sounds ----------------------------------------------------------------------------------

int StudentStoryRead::currentPage() { return int(dictionary::dict(context()).STO.Number.toInt()); }

QString StudentStoryRead::takeSoundName(const QString& built) { return reader::takeSoundName(soundFile_, built); }

void StudentStoryRead::playPage() {
  common::PlaySound(takeSoundName(storyPageSound(dictionary::dataRoot(), storyNumber_, letterOf(soundSelect_), currentPage(),
                                                 letterOf(speed_))),
                    window());
}

void StudentStoryRead::playTeacher() {
  common::PlaySound(takeSoundName(storyTeacherSound(dictionary::dataRoot(), storyNumber_, letterOf(soundSelect_),
                                                    currentPage(), letterOf(speed_))),
                    window());
}

void StudentStoryRead::playOwnText() {
  common::PlaySound(
      takeSoundName(ownStoryTextSound(dictionary::dataRoot(), storyNumber_, currentPage(), letterOf(speed_))), window());
}

void StudentStoryRead::readAloud() {
  // Every page of the file in key order, as the list holds them after a reload: a gap in the
  // numbering is no end.
  refresh();
  const int pages = int(list().rows().size());
  for (int index = 0; index < pages; ++index) {
    selectIndex(index);
    if (window()) window()->repaint();
    auto& d = dictionary::dict(context());
    for (const QChar part : storyReadAloudParts(int(d.STO.TEACHERON.toInt()))) {
      const QChar letter = letterOf(soundSelect_), speed = letterOf(speed_);
      const QString name = part == QLatin1Char('T')
                               ? storyTeacherSound(dictionary::dataRoot(), storyNumber_, letter, currentPage(), speed)
                               : storyPageSound(dictionary::dataRoot(), storyNumber_, letter, currentPage(), speed);
      sound::VUPLAYWAV(takeSoundName(name), 1);
    }
  }
  if (pages > 0) selectIndex(0);
  if (window()) window()->repaint();
}

void registerStudentStoryRead() {
  procedures::define(QLatin1String(StudentStoryRead::Procedure),
                     [](Context& context) { return std::make_unique<StudentStoryRead>(context); });
}

}  // namespace lexo::books
