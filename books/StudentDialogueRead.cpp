// The dialogue reader window and its rules.
//
// What must stay true: the controls carry the names the sound layer, the later lower-sheet tabs
// and the tests look for (object names as in readerTexts()); a part hidden by the speaker rules is
// hidden explicitly (setVisible(false)), so it stays hidden whichever tab is shown.
#include "StudentDialogueRead.h"

#include "BookSoundNames.h"
#include "ComprehensionPanel.h"
#include "ReaderLookupPages.h"
#include "ReaderWindowParts.h"
#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "platform/window/Theme.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/text/FixedText.h"
#include "platform/window/Procedures.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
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

// ---- Texts -----------------------------------------------------------------------------------

common::WindowTexts readerTexts() {
  static const common::WindowText texts[] = {
      {"StudentDialogueRead", "Dialogues", ""},
      {"Browse:Top", "|<", "Go to the First Page"},
      {"Browse:PageUp", "<<", "Go to the Prior 3 Pages"},
      {"Browse:Up", "<", "Go to the Prior Page"},
      {"Browse:Down", ">", "Go to the Next Page"},
      {"Browse:PageDown", ">>", "Go to the Next 3 Pages"},
      {"Browse:Bottom", ">|", "Go to the Last Page"},
      {"Column:No", "No", ""},
      {"Column:Person1", "Person 1", ""},
      {"Column:Person2", "Person 2", ""},
      {"Column:Story", "Story", ""},
      {"TabS", "S", ""},
      {"PlayNowT", "Play", ""},
      {"PlayNowA", "Play", ""},
      {"PlayNowB", "Play", ""},
      {"PlayNowStu1", "Play", ""},
      {"PlayNowStu2", "Play", ""},
      {"BMyRecordT", "Record", ""},
      {"BMyRecordA", "Record", ""},
      {"BMyRecordB", "Record", ""},
      {"BMyPlayT", "My Voice", ""},
      {"BMyPlayA", "My Voice", ""},
      {"BMyPlayB", "My Voice", ""},
      {"BTellStory", "> > > >", "Lies ALLES vor."},
      {"Speed", "", "Select Speak Speed"},
      {"DiaSwitch", "Dialogue off / on.", ""},
      {"ShowTeacher", "Teacher On / Off", ""},
      {"ShowDictio", "Vocabulary On / Off", ""},
      {"Change", "Own Comment / Dialogue", ""},
      {"Print", "Print", ""},
      {"GLO:Languages", "", "Select single Language or 3 Selected to be printed."},
      {"GLO:Languages:L", "Single", ""},
      {"GLO:Languages:B", "Dual", ""},
      {"GLO:Languages:H", "Blank", ""},
      {"Close", "&Close", "Close Story and Exit."},
      {"TabVocab", "Vocab", ""},
      {"TabQA", "Q && A", ""},
      {"TabInfo", "Info", ""},
      {"TabDisc", "Disc", ""},
      {"PrintVocabulary", "Print Vocabulary", ""},
      {"LearnVocabulary", "Learn Vocabulary", ""},
      {"Wahl:S", "S", "Direct ANSWER input"},
      {"Wahl:M", "M", "Multiple Choice ANSWER select using\nSound and Text"},
      {"Wahl:D", "D", "Multiple Choice using Sound Only."},
      {"MakeCopy", "Copy", "Copy Word to OWN"},
      {"MakeCopyTopic", "Copy", "Copy Topic to OWN Note"},
  };
  return texts;
}

QString readerCaption(const QString& control) { return common::captionOf(readerTexts(), control); }

QString readerTip(const QString& control) { return common::tipOf(readerTexts(), control); }

// ---- Rules -----------------------------------------------------------------------------------

std::array<bool, 8> enabledLanguageTabs(const QString& home, const QString& learn, const QString& third) {
  std::array<bool, 8> enabled{};
  for (const QString& code : {home, learn, third})
    if (const int i = languageIndex(code); i >= 0) enabled[size_t(i)] = true;
  return enabled;
}

QString languageLetter(const QString& code) {
  const int i = languageIndex(code);
  return i < 0 ? QString() : QString(letterAt(i));
}

SpeakerParts speakerPartsFor(int teacherOn, const QString& showPerson, SpeakerParts current) {
  if (teacherOn == 0) current.teacher = false;
  else if (teacherOn == 1) current.teacher = true;
  if (showPerson == QLatin1String("B")) current.first = current.second = true;
  else if (showPerson == QLatin1String("F")) current.first = true, current.second = false;
  else if (showPerson == QLatin1String("S")) current.first = false, current.second = true;
  return current;
}

std::vector<QChar> readAloudParts(int teacherOn, const QString& showPerson) {
  std::vector<QChar> parts;
  if (teacherOn == 1) parts.push_back(QLatin1Char('T'));
  if (showPerson == QLatin1String("F") || showPerson == QLatin1String("B")) parts.push_back(QLatin1Char('A'));
  if (showPerson == QLatin1String("S") || showPerson == QLatin1String("B")) parts.push_back(QLatin1Char('B'));
  return parts;
}

LinePicture linePictureFor(bool useLessonPicture, const QString& lessonImage, const QString& lessonFrame,
                           const QString& lineImage, const QString& lineFrame) {
  LinePicture picture{useLessonPicture ? lessonImage : lineImage, useLessonPicture ? lessonFrame : lineFrame};
  picture.storedName = text::clipped(picture.storedName);
  if (picture.frame.trimmed().isEmpty()) picture.frame = QStringLiteral("S");
  return picture;
}

std::vector<VocabularyRow> lessonVocabulary(Context& context, const QString& select, const QString& home,
                                            const QString& learn, const QString& third) {
  auto& d = dictionary::dict(context);
  std::vector<VocabularyRow> rows;
  const int homeAt = languageIndex(home), learnAt = languageIndex(learn), thirdAt = languageIndex(third);
  auto sentence = [&](int index) {
    return d.VOU.field(QStringLiteral("VOU:Sentence%1").arg(index + 1)).str().left(40);
  };
  VocabularyRow row;  // kept from row to row: an unknown code leaves its column as it was
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.setOrder(nullptr);
  while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok) {
    if (d.VOU.StoryDiaLexo.str() != text::clipped(select)) continue;
    if (homeAt >= 0) {
      row.home = sentence(homeAt);
      if (learnAt >= 0) row.learn = sentence(learnAt);
      if (thirdAt >= 0) row.third = sentence(thirdAt);
    }
    if (row.home.isEmpty() && row.learn.isEmpty() && row.third.isEmpty()) continue;
    rows.push_back(row);
  }
  d.Relate.Lexo_Unlimited.Close();
  std::stable_sort(rows.begin(), rows.end(),
                   [](const VocabularyRow& a, const VocabularyRow& b) { return a.learn < b.learn; });
  return rows;
}

// ---- The window ------------------------------------------------------------------------------

StudentDialogueRead::StudentDialogueRead(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Dialogues) {}

QString StudentDialogueRead::caption() const { return readerCaption(QLatin1String(Procedure)); }

void StudentDialogueRead::openTables() {
  // The question set is always the dialogue's, whatever list the caller chose last.
  GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QStringLiteral("D"), GLO.HeadNumber);
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_SubTheme);
  addTable(d.Relate.StorybookComprehension);
  addTable(d.Relate.Lexo_Unlimited);
  addTable(d.Relate.DiscussionTopics);
  addTable(d.Relate.DictioIndex);
  addTable(d.Relate.DictionaryA);
}

QWidget* StudentDialogueRead::createWindow() {
  QWidget* window = BrowseBase::createWindow();
  // Room for the lower sheet below the text: a smaller screen gets a scrolling window instead.
  window->resize(1000, 960);
  return window;
}

std::vector<BrowseColumn> StudentDialogueRead::columns() const {
  std::vector<BrowseColumn> out = {{QStringLiteral("DIA:Number"), readerCaption(QStringLiteral("Column:No")), 40},
                                   {QStringLiteral("DIA:PERSON1"), readerCaption(QStringLiteral("Column:Person1")), 90},
                                   {QStringLiteral("DIA:PERSON2"), readerCaption(QStringLiteral("Column:Person2")), 90}};
  const QString story = readerCaption(QStringLiteral("Column:Story"));
  for (int n = 0; n < Languages; ++n)
    for (int person = 1; person <= 2; ++person)
      out.push_back({QStringLiteral("DIA:Story%1%2").arg(letterAt(n)).arg(person),
                     QStringLiteral("%1 %2 %3").arg(story).arg(letterAt(n)).arg(person), 160});
  return out;
}

QPushButton* StudentDialogueRead::button(QWidget* parent, const QString& name) {
  return reader::textButton(parent, readerTexts(), name);
}

void StudentDialogueRead::addControls(QWidget* window, QBoxLayout* layout) {
  listView()->setMinimumHeight(120);
  listView()->setMaximumHeight(150);
  changeButton()->setText(readerCaption(QStringLiteral("Change")));
  closeButton()->setToolTip(readerTip(QStringLiteral("Close")));

  layout->insertWidget(0, buildHeader(window));
  reader::addNavigation(window, layout, listView(), locatorEntry(), readerTexts(), [this](int step) { moveBy(step); });

  auto* middle = new QHBoxLayout;
  middle->addWidget(buildLanguageSheet(window), 3);
  middle->addWidget(buildVoiceColumn(window));
  middle->addWidget(buildPicture(window), 1);
  layout->addLayout(middle, 2);
  visioComment_ = readOnlyText(window, QStringLiteral("DIA:VisioComment"));
  visioComment_->setMaximumHeight(60);
  layout->addWidget(visioComment_);
  layout->addWidget(buildSwitches(window));
  layout->addWidget(buildLowerSheet(window), 1);

  applySwitches();
}

QWidget* StudentDialogueRead::buildHeader(QWidget* window) {
  return reader::buildHeading(window, QStringLiteral("DIA:Number"), heading_, lineNumber_, lineTotal_);
}

QWidget* StudentDialogueRead::buildLanguageSheet(QWidget* window) {
  languageSheet_ = new QTabWidget(window);
  languageSheet_->setObjectName(QStringLiteral("Sheet2"));
  for (int n = 0; n < Languages; ++n) {
    auto* page = new QWidget(languageSheet_);
    page->setObjectName(QStringLiteral("Tab%1").arg(n + 1));
    auto* grid = new QGridLayout(page);
    LanguagePage& p = pages_[size_t(n)];
    const QChar x = letterAt(n);
    p.title = label(page, QStringLiteral("VOH:DialogueTitle%1").arg(x));
    p.subtitle = label(page, QStringLiteral("VOH:DiaSubtitle%1").arg(x));
    p.language = label(page, QStringLiteral("GLO:Lan%1").arg(n + 1));
    p.teacher = readOnlyText(page, QStringLiteral("DIA:Teacher%1").arg(x));
    p.person1 = label(page, QStringLiteral("DIA:Person1:%1").arg(x));
    p.story1 = readOnlyText(page, QStringLiteral("DIA:Story%1%2").arg(x).arg(1));
    p.person2 = label(page, QStringLiteral("DIA:Person2:%1").arg(x));
    p.story2 = readOnlyText(page, QStringLiteral("DIA:Story%1%2").arg(x).arg(2));
    p.teacherComment = readOnlyText(page, QStringLiteral("VOH:DialogueTeacherComment%1").arg(x));
    grid->addWidget(p.title, 0, 0, 1, 2);
    grid->addWidget(p.language, 0, 2);
    grid->addWidget(p.subtitle, 1, 0, 1, 3);
    grid->addWidget(p.teacher, 2, 0, 1, 3);
    // Speakers' names differ per line; their column keeps one width so the lines do not move.
    grid->setColumnMinimumWidth(0, p.person1->fontMetrics().averageCharWidth() * 14);
    grid->addWidget(p.person1, 3, 0);
    grid->addWidget(p.story1, 3, 1, 1, 2);
    grid->addWidget(p.person2, 4, 0);
    grid->addWidget(p.story2, 4, 1, 1, 2);
    grid->addWidget(p.teacherComment, 5, 0, 1, 3);
    languageSheet_->addTab(page, QString::number(n + 1));
  }
  auto* own = new QWidget(languageSheet_);
  own->setObjectName(QStringLiteral("TabS"));
  auto* grid = new QGridLayout(own);
  studentA_ = readOnlyText(own, QStringLiteral("DIA:StudentA"));
  studentB_ = readOnlyText(own, QStringLiteral("DIA:StudentB"));
  playNowStu1_ = button(own, QStringLiteral("PlayNowStu1"));
  playNowStu2_ = button(own, QStringLiteral("PlayNowStu2"));
  playNowStu1_->hide();
  playNowStu2_->hide();
  grid->addWidget(studentA_, 0, 0);
  grid->addWidget(playNowStu1_, 0, 1);
  grid->addWidget(studentB_, 1, 0);
  grid->addWidget(playNowStu2_, 1, 1);
  languageSheet_->addTab(own, readerCaption(QStringLiteral("TabS")));
  connect(languageSheet_, &QTabWidget::currentChanged, this, &StudentDialogueRead::takeLanguageTab);
  connect(playNowStu1_, &QPushButton::clicked, this, [this] { playOwnTextSound(1); });
  connect(playNowStu2_, &QPushButton::clicked, this, [this] { playOwnTextSound(2); });
  return languageSheet_;
}

QWidget* StudentDialogueRead::buildVoiceColumn(QWidget* window) {
  auto* column = new QWidget(window);
  auto* grid = new QGridLayout(column);
  playNowT_ = button(column, QStringLiteral("PlayNowT"));
  playNowA_ = button(column, QStringLiteral("PlayNowA"));
  playNowB_ = button(column, QStringLiteral("PlayNowB"));
  myRecordT_ = button(column, QStringLiteral("BMyRecordT"));
  myRecordA_ = button(column, QStringLiteral("BMyRecordA"));
  myRecordB_ = button(column, QStringLiteral("BMyRecordB"));
  myPlayT_ = button(column, QStringLiteral("BMyPlayT"));
  myPlayA_ = button(column, QStringLiteral("BMyPlayA"));
  myPlayB_ = button(column, QStringLiteral("BMyPlayB"));
  const struct {
    QChar part;
    QPushButton* play;
    QPushButton* record;
    QPushButton* own;
  } rows[] = {{QLatin1Char('T'), playNowT_, myRecordT_, myPlayT_},
              {QLatin1Char('A'), playNowA_, myRecordA_, myPlayA_},
              {QLatin1Char('B'), playNowB_, myRecordB_, myPlayB_}};
  int r = 0;
  for (const auto& row : rows) {
    grid->addWidget(row.play, r, 0);
    grid->addWidget(row.record, r, 1);
    grid->addWidget(row.own, r, 2);
    ++r;
    const QChar part = row.part;
    connect(row.play, &QPushButton::clicked, this, [this, part] { playLineSound(part); });
    connect(row.record, &QPushButton::clicked, this, [this, part] {
      currentSpeaker_ = part;
      recordOwnLine(part);
    });
    connect(row.own, &QPushButton::clicked, this, [this, part] {
      currentSpeaker_ = part;
      playOwnRecording(part);
    });
  }
  recordIndicator_ = new common::RecordIndicator(column);
  recordIndicator_->showPicture(common::restingDotPicture());
  grid->addWidget(recordIndicator_, r++, 0, 1, 3);
  for (int n = 0; n < Languages; ++n) {
    QLabel* name = label(column, QStringLiteral("LanguageName%1").arg(n + 1));
    name->setText(languageName(n));
    grid->addWidget(name, r++, 0, 1, 3);
  }
  grid->setRowStretch(r, 1);
  return column;
}

QWidget* StudentDialogueRead::buildPicture(QWidget* window) {
  return reader::buildPictureColumn(window, rectangularPanel_, rectangular_, sidewaysPanel_, sideways_);
}

QWidget* StudentDialogueRead::buildSwitches(QWidget* window) {
  auto* bar = new QWidget(window);
  auto* row = new QHBoxLayout(bar);
  tellStory_ = button(bar, QStringLiteral("BTellStory"));
  connect(tellStory_, &QPushButton::clicked, this, [this] { readAloud(); });
  auto check = [&](const QString& name, bool on) { return reader::textCheck(bar, row, readerTexts(), name, on); };
  row->addWidget(tellStory_);
  speedBox_ = check(QStringLiteral("Speed"), speed_ == QLatin1String("N"));
  speedBox_->setIconSize(QSize(24, 24));
  diaSwitch_ = check(QStringLiteral("DiaSwitch"), dialogueSwitch_ == QLatin1String("1"));
  showTeacher_ = check(QStringLiteral("ShowTeacher"), teacherSwitch_);
  showDictio_ = check(QStringLiteral("ShowDictio"), vocabularySwitch_);
  connect(speedBox_, &QCheckBox::toggled, this, [this](bool on) {
    speed_ = on ? QStringLiteral("N") : QStringLiteral("S");
    applySwitches();
  });
  connect(diaSwitch_, &QCheckBox::toggled, this, [this](bool on) {
    dialogueSwitch_ = on ? QStringLiteral("1") : QStringLiteral("0");
    if (on) showSpeakers();
    else hideDialogueTexts();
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

  const reader::PrintChoice choice = reader::addPrintChoice(bar, readerTexts(), "LBH");
  printSingle_ = choice.single;
  printDual_ = choice.dual;
  printBlank_ = choice.blank;
  row->addWidget(choice.box);
  QPushButton* print = button(bar, QStringLiteral("Print"));
  row->addWidget(print);
  connect(print, &QPushButton::clicked, this, &StudentDialogueRead::printDialogue);
  return bar;
}

QWidget* StudentDialogueRead::buildLowerSheet(QWidget* window) {
  QWidget* vocab = nullptr;
  QVBoxLayout* box = nullptr;
  lowerSheet_ = reader::buildLowerSheet(window, vocabulary_, vocab, box);
  auto* buttons = new QHBoxLayout;
  QPushButton* printVocabulary = button(vocab, QStringLiteral("PrintVocabulary"));
  QPushButton* learnVocabulary = button(vocab, QStringLiteral("LearnVocabulary"));
  buttons->addWidget(printVocabulary);
  buttons->addWidget(learnVocabulary);
  buttons->addStretch(1);
  box->addLayout(buttons);
  connect(printVocabulary, &QPushButton::clicked, this, [this] { startProcedure(VocabularyReportProcedure); });
  connect(learnVocabulary, &QPushButton::clicked, this, [this] { startProcedure(TrainerProcedure); });
  lowerSheet_->addTab(vocab, readerCaption(QStringLiteral("TabVocab")));

  reader::LowerPagesSetup setup;
  setup.book = QLatin1Char('D');
  setup.activeQuestionsOnly = true;
  setup.topicsWithTask = true;
  setup.copyTopicName = QStringLiteral("MakeCopyTopic");
  setup.titleField = QStringLiteral("VOH:DIALOGUETITLE");
  setup.storyNumber = &storyNumber_;
  const reader::LowerPages pages = reader::addLowerPages(context(), lowerSheet_, readerTexts(), setup);
  comprehension_ = pages.comprehension;
  info_ = pages.info;
  topics_ = pages.topics;
  return lowerSheet_;
}

// ---- Opening and the current line -------------------------------------------------------------

void StudentDialogueRead::takeOpened() {
  GLO.ReportPageNo = 1;
  GLO.ReaderMode = 2;
  GLO.Languages = "L";
  GLO.SoundSelect = "A";
  soundSelect_ = QStringLiteral("A");
  storyNumber_ = GLO.StoryNumber;
  printSingle_->setChecked(true);

  auto& d = dictionary::dict(context());
  d.VOH.NUMBER = int(GLO.StoryNumber);
  d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);  // not found: the header stays as it was
  showHeader();

  showSpeakers();
  loadLessonVocabulary();

  learnName_ = languageName(languageIndex(GLO.LanguageLearn.str()));
  // Choosing the learn tab is a tab choice like the learner's: it sets the sound letter.
  reader::openOnLearnTab(languageSheet_, [this](int index) { takeLanguageTab(index); });
  homeName_ = languageName(languageIndex(GLO.LanguageHome.str()));

  showLinePicture();
  // The questions open in direct input; the topics with none chosen.
  comprehension_->load();
  topics_->load();
}

void StudentDialogueRead::showHeader() {
  reader::showHeading(context(), heading_, pages_,
                      {QStringLiteral("VOH:DIALOGUETITLE"), QStringLiteral("VOH:DIASUBTITLE"), QStringLiteral("VOH:DialogueTeacherComment")});
}

void StudentDialogueRead::takeNewSelection() {
  // The learner changes only his own lines: the list never adds or deletes one.
  insertButton()->setEnabled(false);
  deleteButton()->setEnabled(false);
  total_ = int(list().rows().size());
  showLine();
  showSpeakers();
  showLinePicture();
}

void StudentDialogueRead::showLine() {
  auto& d = dictionary::dict(context());
  lineNumber_->setText(QString::number(d.DIA.Number.toInt()));
  lineTotal_->setText(QString::number(total_));
  for (int n = 0; n < Languages; ++n) {
    const QChar x = letterAt(n);
    LanguagePage& p = pages_[size_t(n)];
    p.teacher->setPlainText(d.DIA.field(QStringLiteral("DIA:TEACHER%1").arg(x)).str());
    p.person1->setText(d.DIA.PERSON1.str());
    p.person2->setText(d.DIA.PERSON2.str());
    p.story1->setPlainText(d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(1)).str());
    p.story2->setPlainText(d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(2)).str());
  }
  studentA_->setPlainText(d.DIA.StudentA.str());
  studentB_->setPlainText(d.DIA.StudentB.str());
  visioComment_->setPlainText(d.DIA.VisioComment.str());
}

void StudentDialogueRead::showSpeakers() {
  auto& d = dictionary::dict(context());
  parts_ = speakerPartsFor(int(d.DIA.TEACHERON.toInt()), d.DIA.ShowPerson.str(), parts_);
  applySpeakerParts();
}

void StudentDialogueRead::applySpeakerParts() {
  for (LanguagePage& p : pages_) {
    p.teacher->setVisible(parts_.teacher);
    for (QWidget* w : {static_cast<QWidget*>(p.person1), static_cast<QWidget*>(p.story1)}) w->setVisible(parts_.first);
    for (QWidget* w : {static_cast<QWidget*>(p.person2), static_cast<QWidget*>(p.story2)}) w->setVisible(parts_.second);
  }
  for (QWidget* w : {playNowT_, myPlayT_, myRecordT_}) w->setVisible(parts_.teacher);
  for (QWidget* w : {playNowA_, myPlayA_, myRecordA_}) w->setVisible(parts_.first);
  for (QWidget* w : {playNowB_, myPlayB_, myRecordB_}) w->setVisible(parts_.second);
}

void StudentDialogueRead::hideDialogueTexts() {
  for (LanguagePage& p : pages_) {
    p.story1->hide();
    p.story2->hide();
  }
}

void StudentDialogueRead::showLinePicture() {
  auto& d = dictionary::dict(context());
  const LinePicture picture = linePictureFor(d.VOH.USEIMAGEDIALOGUE.toInt() != 0, d.VOH.IMAGEMAIN.str(),
                                             d.VOH.ImageDisplay.str(), d.DIA.IMAGE.str(), d.DIA.ImageDisplay.str());
  reader::showFramedPicture(picture.storedName, picture.frame, rectangularPanel_, rectangular_, sidewaysPanel_, sideways_);
}

void StudentDialogueRead::loadLessonVocabulary() {
  vocabulary_->clear();
  const int thirdAt = languageIndex(GLO.LanguageThird.str());
  thirdName_ = languageName(thirdAt);
  vocabulary_->setHeaderLabels({languageName(languageIndex(GLO.LanguageHome.str())),
                                languageName(languageIndex(GLO.LanguageLearn.str())), thirdName_});
  for (const VocabularyRow& row : lessonVocabulary(context(), GLO.LexolistSelect.str(), GLO.LanguageHome.str(),
                                                   GLO.LanguageLearn.str(), GLO.LanguageThird.str()))
    vocabulary_->addTopLevelItem(new QTreeWidgetItem(QStringList{row.home, row.learn, row.third}));
}

void StudentDialogueRead::takeLanguageTab(int index) {
  if (index >= 0 && index < Languages) {
    GLO.SoundSelect = QString(letterAt(index));
    soundSelect_ = QString(letterAt(index));
    for (QWidget* w : {playNowT_, playNowA_, playNowB_}) w->show();
    showSpeakers();
  } else if (index == Languages) {
    for (QWidget* w : {playNowT_, playNowA_, playNowB_, myRecordT_, myRecordA_, myRecordB_, myPlayT_, myPlayA_, myPlayB_})
      w->hide();
    playNowStu1_->show();
    playNowStu2_->show();
  }
}

void StudentDialogueRead::applySwitches() {
  reader::showSpeedAnimal(speedBox_, speed_);
  for (LanguagePage& p : pages_) p.teacherComment->setVisible(teacherSwitch_);
  lowerSheet_->setVisible(vocabularySwitch_);
}

void StudentDialogueRead::moveBy(int lines) {
  const int count = int(list().rows().size());
  if (count == 0) return;
  selectIndex(std::clamp(std::max(selectedIndex(), 0) + lines, 0, count - 1));
}

void StudentDialogueRead::highlightSpeaker(QChar part) {
  const bool teacher = part == QLatin1Char('T');
  const bool first = part == QLatin1Char('A');
  const bool second = part == QLatin1Char('B');
  if (!teacher && !first && !second) return;
  for (LanguagePage& p : pages_) {
    p.teacher->setEnabled(teacher);
    p.person1->setEnabled(first);
    p.story1->setEnabled(first);
    p.person2->setEnabled(second);
    p.story2->setEnabled(second);
  }
  for (QWidget* w : {playNowT_, myPlayT_, myRecordT_}) w->setEnabled(teacher);
  playNowA_->setEnabled(first);
  playNowB_->setEnabled(second);
}

void StudentDialogueRead::endHighlight() {
  for (LanguagePage& p : pages_)
    for (QWidget* w : {static_cast<QWidget*>(p.teacher), static_cast<QWidget*>(p.person1),
                       static_cast<QWidget*>(p.story1), static_cast<QWidget*>(p.person2),
                       static_cast<QWidget*>(p.story2)})
      w->setEnabled(true);
  for (QWidget* w : {playNowT_, myPlayT_, myRecordT_, playNowA_, playNowB_}) w->setEnabled(true);
}

// ---- Other procedures ------------------------------------------------------------------------

void StudentDialogueRead::beforeOtherProcedure() {
  // The controls write straight into their values, so only the print choice needs taking over.
  reader::takePrintChoice(printSingle_, printDual_, printBlank_);
}

void StudentDialogueRead::printDialogue() {
  reader::callAndReset(*this, QLatin1String(DialogueReportProcedure), [this] { beforeOtherProcedure(); });
}

void StudentDialogueRead::startProcedure(const char* name) {
  beforeOtherProcedure();
  procedures::start(QLatin1String(name));
}

// ---- Sound actions ---------------------------------------------------------------------------

QChar StudentDialogueRead::soundLetter() const { return letterOf(soundSelect_); }

int StudentDialogueRead::currentLine() { return int(dictionary::dict(context()).DIA.Number.toInt()); }

QString StudentDialogueRead::takeSoundName(const QString& built) { return reader::takeSoundName(soundFile_, built); }

QString StudentDialogueRead::lineSoundName(QChar part) {
  return takeSoundName(
      dialogueLineSound(dictionary::dataRoot(), storyNumber_, soundLetter(), part, currentLine(), letterOf(speed_)));
}

void StudentDialogueRead::playLineSound(QChar part) { common::PlaySound(lineSoundName(part), window()); }

void StudentDialogueRead::readAloud() {
  // Every line of the file in key order, as the list holds them after a reload: a gap in the
  // numbering is no end.
  refresh();
  const int lines = int(list().rows().size());
  for (int index = 0; index < lines; ++index) {
    selectIndex(index);  // shows the line, its speakers and its picture
    if (window()) window()->repaint();
    auto& d = dictionary::dict(context());
    for (const QChar part : readAloudParts(int(d.DIA.TEACHERON.toInt()), d.DIA.ShowPerson.str())) {
      highlightSpeaker(part);
      // Waiting drops the learner's input, so nothing clicked meanwhile runs afterwards.
      sound::VUPLAYWAV(lineSoundName(part), 1);
    }
  }
  endHighlight();
  if (lines > 0) selectIndex(0);
  if (window()) window()->repaint();
}

void StudentDialogueRead::enableSpeakerSoundButtons(bool enabled) {
  for (QWidget* w : {myRecordT_, myRecordA_, myRecordB_, myPlayT_, myPlayA_, myPlayB_, playNowT_, playNowA_, playNowB_})
    w->setEnabled(enabled);
}

void StudentDialogueRead::recordOwnLine(QChar part) {
  const QString file = takeSoundName(ownLinePartRecording(dictionary::dataRoot(), storyNumber_, soundLetter(), part, currentLine()));
  QPushButton* pressed = part == QLatin1Char('T') ? myRecordT_ : part == QLatin1Char('A') ? myRecordA_ : myRecordB_;
  enableSpeakerSoundButtons(false);
  pressed->setEnabled(true);
  // Started: only the pressed button stays, so that its next press stops the recording.
  if (common::RecordSound(*this, recordIndicator_, file) != common::RecordToggle::Started)
    enableSpeakerSoundButtons(true);
}

void StudentDialogueRead::playOwnRecording(QChar part) {
  // The learner's recordings have no slow form.
  common::PlaySound(takeSoundName(ownLinePartRecording(dictionary::dataRoot(), storyNumber_, soundLetter(), part, currentLine())),
                        window());
}

void StudentDialogueRead::playOwnTextSound(int person) {
  const QChar who = person == 1 ? QLatin1Char('A') : QLatin1Char('B');
  common::PlaySound(
      takeSoundName(ownDialogueLineSound(dictionary::dataRoot(), storyNumber_, who, currentLine(), letterOf(speed_))), window());
}

void registerStudentDialogueRead() {
  procedures::define(QLatin1String(StudentDialogueRead::Procedure),
                     [](Context& context) { return std::make_unique<StudentDialogueRead>(context); });
}

}  // namespace lexo::books
