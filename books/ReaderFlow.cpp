// The readers' shared flow.  What must stay true: see the header; the controls carry the object
// names of the reader's texts and of the shared pages, and a part hidden by a record's rules is
// hidden explicitly, so it stays hidden whichever tab is shown.
#include "ReaderFlow.h"

#include "BookSoundNames.h"
#include "ComprehensionPanel.h"
#include "ReaderLookupPages.h"
#include "common/Pictures.h"
#include "common/LearnerTakes.h"
#include "common/PlaySound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/sound/Sound.h"
#include "platform/text/FixedText.h"
#include "platform/window/LabelPicture.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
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
using reader::languageIndex;
using reader::languageName;
using reader::letterAt;
using reader::letterOf;

ReaderFlow::ReaderFlow(Context& context, tables::RelationManager& primary, ReaderSetup setup)
    : BrowseBase(context, QLatin1String(setup.procedure), primary), setup_(std::move(setup)) {}

QString ReaderFlow::caption() const { return common::captionOf(setup_.texts, QString::fromLatin1(setup_.procedure)); }

void ReaderFlow::openTables() {
  // The question set is always the reader's own, whatever list the caller chose last.
  GLO.F_StorybookComprehension =
      dictionary::storybookComprehensionFileName(QString(setup_.lowerPages.book), GLO.HeadNumber);
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_SubTheme);
  addTable(d.Relate.StorybookComprehension);
  if (setup_.keepsWordListOpen) addTable(d.Relate.Lexo_Unlimited);
  addTable(d.Relate.DiscussionTopics);
  addTable(d.Relate.DictioIndex);
  addTable(d.Relate.DictionaryA);
}

QWidget* ReaderFlow::createWindow() {
  QWidget* window = BrowseBase::createWindow();
  // Room for the lower sheet below the text: a smaller screen gets a scrolling window instead.
  window->resize(1000, 960);
  return window;
}

QPushButton* ReaderFlow::button(QWidget* parent, const QString& name) {
  return reader::textButton(parent, setup_.texts, name);
}

// ---- The window ------------------------------------------------------------------------------

void ReaderFlow::addControls(QWidget* window, QBoxLayout* layout) {
  listView()->setMinimumHeight(setup_.listMinimumHeight);
  listView()->setMaximumHeight(setup_.listMaximumHeight);
  changeButton()->setText(common::captionOf(setup_.texts, u"Change"));
  closeButton()->setToolTip(common::tipOf(setup_.texts, u"Close"));

  layout->insertWidget(0, reader::buildHeading(window, QLatin1String(setup_.numberName), heading_, number_, numberTotal_));
  reader::addNavigation(window, layout, listView(), setup_.texts, [this](int step) { moveBy(step); });

  auto* middle = new QHBoxLayout;
  middle->addWidget(buildLanguageColumn(window), 3);
  addBesideLanguages(window, middle);
  middle->addWidget(reader::buildPictureColumn(window, rectangularPanel_, rectangular_, sidewaysPanel_, sideways_), 1);
  layout->addLayout(middle, 2);
  visioComment_ = reader::readOnlyText(window, QLatin1String(setup_.visioCommentName));
  visioComment_->setMaximumHeight(setup_.visioCommentHeight);
  layout->addWidget(visioComment_);
  layout->addWidget(buildSwitches(window));
  lowerSheetLayout_ = layout;
  applySwitches();
}

QTabWidget* ReaderFlow::buildLanguageSheet(QWidget* parent) {
  languageSheet_ = new QTabWidget(parent);
  languageSheet_->setObjectName(QStringLiteral("Sheet2"));
  for (int n = 0; n < Languages; ++n) {
    auto* page = new QWidget(languageSheet_);
    page->setObjectName(QStringLiteral("Tab%1").arg(n + 1));
    auto* grid = new QGridLayout(page);
    LanguageHeading& h = headings_[size_t(n)];
    const QChar x = letterAt(n);
    h.title = reader::label(page, QLatin1String(setup_.titleName).arg(x));
    h.subtitle = reader::label(page, QLatin1String(setup_.subtitleName).arg(x));
    h.language = reader::label(page, QStringLiteral("GLO:Lan%1").arg(n + 1));
    fillLanguagePage(n, page, grid, h);
    languageSheet_->addTab(page, QString::number(n + 1));
  }
  auto* own = new QWidget(languageSheet_);
  own->setObjectName(QStringLiteral("TabS"));
  fillOwnPage(own);
  languageSheet_->addTab(own, common::captionOf(setup_.texts, u"TabS"));
  connect(languageSheet_, &QTabWidget::currentChanged, this, &ReaderFlow::takeLanguageTab);
  return languageSheet_;
}

QWidget* ReaderFlow::buildSwitches(QWidget* window) {
  auto* bar = new QWidget(window);
  auto* row = new QHBoxLayout(bar);
  QPushButton* tellStory = button(bar, QLatin1String(setup_.readAloudName));
  connect(tellStory, &QPushButton::clicked, this, &ReaderFlow::readAloud);
  row->addWidget(tellStory);
  auto check = [&](const QString& name, bool on) { return reader::textCheck(bar, row, setup_.texts, name, on); };
  speedBox_ = check(QStringLiteral("Speed"), speed_ == QLatin1String("N"));
  speedBox_->setIconSize(QSize(24, 24));
  addSwitches(bar, row);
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
  printChoice_ = reader::addPrintChoice(bar, setup_.texts, setup_.printOrder);
  row->addWidget(printChoice_.box);
  QPushButton* printButton = button(bar, QLatin1String(setup_.printName));
  row->addWidget(printButton);
  connect(printButton, &QPushButton::clicked, this, &ReaderFlow::print);
  return bar;
}

QWidget* ReaderFlow::buildLowerSheet(QWidget* window) {
  QWidget* vocab = nullptr;
  QVBoxLayout* box = nullptr;
  lowerSheet_ = reader::buildLowerSheet(window, vocabulary_, vocab, box);
  auto* buttons = new QHBoxLayout;
  for (const auto& [name, procedure] : setup_.vocabularyButtons) {
    QPushButton* b = button(vocab, QLatin1String(name));
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, procedure = procedure] { startProcedure(procedure); });
  }
  buttons->addStretch(1);
  box->addLayout(buttons);
  lowerSheet_->addTab(vocab, common::captionOf(setup_.texts, u"TabVocab"));
  return lowerSheet_;
}

void ReaderFlow::makeLowerSheet() {
  lowerSheetLayout_->addWidget(buildLowerSheet(lowerSheetLayout_->parentWidget()), 1);
  lowerPagesMade_.ensure();
}

// ---- Opening and the current record -----------------------------------------------------------

void ReaderFlow::openLesson() {
  GLO.ReportPageNo = 1;
  GLO.ReaderMode = 2;
  GLO.Languages = "L";
  takeOpening();
  storyNumber_ = GLO.StoryNumber;
  wordList_ = GLO.LexolistSelect.str();
  printChoice_.single->setChecked(true);

  auto& d = dictionary::dict(context());
  d.VOH.NUMBER = int(GLO.StoryNumber);
  d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);  // not found: the header stays as it was
  showHeader();
}

void ReaderFlow::takeNewSelection() {
  // The lesson is opened with the list's first load, before the window is first shown: filled
  // after the first paint, the whole window was laid out and painted again.  Its header comes
  // before the first record's picture, which it may choose.
  const bool opening = !opened_ && primary().isPhysicallyOpen();
  if (opening) {
    opened_ = true;
    openLesson();
  }
  total_ = int(list().rows().size());
  showNumber();
  showRecord();
  showParts();
  showPicture();
  if (!opening) return;
  learnName_ = languageName(languageIndex(GLO.LanguageLearn.str()));
  // Choosing the learn tab is a tab choice like the learner's: it sets the sound letter.
  reader::openOnLearnTab(languageSheet_, [this](int index) { takeLanguageTab(index); });
  homeName_ = languageName(languageIndex(GLO.LanguageHome.str()));
}

void ReaderFlow::makeLowerPages() {
  reader::LowerPagesSetup pages = setup_.lowerPages;
  pages.storyNumber = &storyNumber_;
  const reader::LowerPages made = reader::addLowerPages(context(), lowerSheet_, setup_.texts, pages);
  comprehension_ = made.comprehension;
  info_ = made.info;
  topics_ = made.topics;
  loadVocabulary();
  // The questions open in direct input; the topics with none chosen.
  comprehension_->load();
  topics_->load();
}

void ReaderFlow::showHeader() { reader::showHeading(context(), heading_, headings_, setup_.heading); }

int ReaderFlow::currentNumber() { return int(primary().buffer().field(QLatin1String(setup_.numberName)).toInt()); }

void ReaderFlow::showNumber() {
  number_->setText(QString::number(currentNumber()));
  numberTotal_->setText(QString::number(total_));
  visioComment_->setPlainText(primary().buffer().field(QLatin1String(setup_.visioCommentName)).str());
}

void ReaderFlow::showPicture() {
  const LinePicture picture = currentPicture();
  QLabel* frame =
      reader::showPictureFrame(picture.storedName, picture.frame, rectangularPanel_, rectangular_, sidewaysPanel_, sideways_);
  if (!frame) return;
  // The opening line's picture: decoding it held the window back from answering, so it follows
  // the window's first paint (the frame's size is fixed, nothing moves).  A line shown meanwhile
  // brings its own.
  window::showPictureAfterFirstPaint(window(), frame, reader::linePictureFile(picture.storedName),
                                     [](QLabel* label, const QString& file) { label->setPixmap(common::loadPicture(file)); });
}

void ReaderFlow::loadVocabulary() {
  vocabulary_->clear();
  thirdName_ = languageName(languageIndex(GLO.LanguageThird.str()));
  vocabulary_->setHeaderLabels({languageName(languageIndex(GLO.LanguageHome.str())),
                                languageName(languageIndex(GLO.LanguageLearn.str())), thirdName_});
  const int width = setup_.vocabularyWidth;
  for (const VocabularyRow& row : lessonVocabulary(context(), wordList_, GLO.LanguageHome.str(),
                                                   GLO.LanguageLearn.str(), GLO.LanguageThird.str()))
    vocabulary_->addTopLevelItem(
        new QTreeWidgetItem(QStringList{row.home.left(width), row.learn.left(width), row.third.left(width)}));
}

int ReaderFlow::openingPage() { return std::max(languageIndex(GLO.LanguageLearn.str()), 0); }

QWidget* ReaderFlow::tabPlaceOfPage(int index, const std::function<QWidget*(int)>& firstText) const {
  for (int n = index - 1; n >= 0; --n)
    if (firstText(n)) return headings_[size_t(n)].teacherComment;
  for (int n = index + 1; n < Languages; ++n)
    if (QWidget* first = firstText(n)) {
      QWidget* before = first->previousInFocusChain();
      while (before && before != first && before->focusPolicy() == Qt::NoFocus) before = before->previousInFocusChain();
      return before;
    }
  return nullptr;
}

void ReaderFlow::takeLanguageTab(int index) {
  if (index >= 0 && index < Languages) {
    soundSelect_ = QString(letterAt(index));
    GLO.SoundSelect = soundSelect_;
    showLanguageTab();
  } else {
    showOwnTab(index);
  }
}

void ReaderFlow::applySwitches() {
  reader::showSpeedAnimal(speedBox_, speed_);
  for (LanguageHeading& h : headings_)
    if (h.teacherComment) h.teacherComment->setVisible(teacherSwitch_);
  // The lower sheet is hidden at opening: it is made and its lists read when the learner first
  // shows it, before it shows.
  if (vocabularySwitch_) lowerSheetMade_.ensure();
  if (lowerSheet_) lowerSheet_->setVisible(vocabularySwitch_);
}

void ReaderFlow::moveBy(int steps) {
  const int count = int(list().rows().size());
  if (count == 0) return;
  selectIndex(std::clamp(std::max(selectedIndex(), 0) + steps, 0, count - 1));
}

// ---- Other procedures ------------------------------------------------------------------------

void ReaderFlow::beforeOtherProcedure() {
  // The controls write straight into their values, so only the print choice needs taking over.
  reader::takePrintChoice(printChoice_.single, printChoice_.dual, printChoice_.blank);
}

void ReaderFlow::print() {
  reader::callAndReset(*this, QLatin1String(setup_.reportProcedure), [this] { beforeOtherProcedure(); });
}

void ReaderFlow::startProcedure(const char* name) {
  beforeOtherProcedure();
  procedures::start(QLatin1String(name));
}

// ---- Sounds ----------------------------------------------------------------------------------

QChar ReaderFlow::soundLetter() const { return letterOf(soundSelect_); }

QString ReaderFlow::takeSoundName(const QString& built) { return reader::takeSoundName(soundFile_, built); }

void ReaderFlow::play(const QString& built) { common::PlaySound(takeSoundName(built), window()); }

void ReaderFlow::readAloud() {
  // Every record of the file in key order, as the list holds them after a reload: a gap in the
  // numbering is no end.
  refresh();
  const int count = int(list().rows().size());
  for (int index = 0; index < count; ++index) {
    selectIndex(index);  // shows the record, its parts and its picture
    if (window()) window()->repaint();
    for (const QChar part : readAloudParts()) {
      highlightPart(part);
      // Waiting drops the learner's input, so nothing clicked meanwhile runs afterwards.
      sound::VUPLAYWAV(common::takeToPlay(takeSoundName(partSound(part))), 1);
    }
  }
  endReadAloud();
  if (count > 0) selectIndex(0);
  if (window()) window()->repaint();
}

}  // namespace lexo::books
