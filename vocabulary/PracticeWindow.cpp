#include "PracticeWindow.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/SpecialLetters.h"
#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WholeText.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/Procedures.h"
#include "platform/window/WrappingLabel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lexo::vocabulary {

using dictionary::dict;
using dictionary::GLO;

namespace {
struct Choice {
  const char* value;
  const char* caption;
  const char* tip;
};
constexpr Choice Sources[] = {
    {"T", "Notes", "Notes Vocabulary Phrases"},   {"D", "Dialogue", "Dialogue Vocabulary Phrases"},
    {"S", "Storybook", "Storybook Vocabulary Phrases"}, {"A", "All", ""},
    {"P", "Picturebook", "Picturebook Dictionary"}, {"O", "My Data", "My Data"},
};
constexpr Choice Views[] = {{"P", "Phrase", ""}, {"V", "Vocab", ""}};
constexpr Choice OwnFilters[] = {{"A", "All", ""}, {"O", "Own", ""}, {"D", "Dicti", ""}, {"F", "Flash", ""}, {"T", "Test", ""}};

QButtonGroup* radios(QWidget* box, QBoxLayout* layout, const QString& groupName, const Choice* choices, int n) {
  auto* group = new QButtonGroup(box);
  group->setObjectName(groupName);
  for (int i = 0; i < n; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(choices[i].caption), box);
    r->setObjectName(groupName + QLatin1Char('=') + QLatin1String(choices[i].value));
    r->setProperty("value", QString::fromLatin1(choices[i].value));
    if (*choices[i].tip) r->setToolTip(QString::fromUtf8(choices[i].tip));
    group->addButton(r, i);
    layout->addWidget(r);
  }
  return group;
}
}  // namespace

PracticeWindow::PracticeWindow(Context& context, const QString& procedure, const common::LookUpCopy& copy,
                               Exercise exercise, int gameNumber)
    : WindowManager(context, procedure), lookUpCopy_(copy), exercise_(exercise), gameNumber_(gameNumber) {}

void PracticeWindow::openTables() {
  auto& d = dict(context());
  addTable(d.Relate.GamesConfigDefaults);
  addTable(d.Relate.MultiMessage);
  addTable(d.Relate.Askews);
  if (exercise_ == Exercise::Test) addTable(d.Relate.Lexo_Own);
  // The game's record stays current for the window's life: the timer form changes it.
  d.GAMC.clear();
  d.GAMC.GAMENUMBER = gameNumber_;
  d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY);
}

QString PracticeWindow::translate(const QString& key) {
  return text::clipped(common::LookUpMessageText(context(), lookUpCopy_, key));
}

QLabel* PracticeWindow::label(QWidget* parent, const QString& name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}

QLabel* PracticeWindow::wrappingLabel(QWidget* parent, const QString& name) {
  auto* l = new window::WrappingLabel(parent);
  l->setObjectName(name);
  return l;
}

QPushButton* PracticeWindow::button(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

QTableWidget* PracticeWindow::wordTable(QWidget* parent, const QString& name, const QStringList& headings) {
  auto* t = new QTableWidget(parent);
  t->setObjectName(name);
  t->setColumnCount(int(headings.size()));
  t->setHorizontalHeaderLabels(headings);
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

BuildSettings PracticeWindow::buildSettings() const {
  BuildSettings s;
  s.source = GLO.LexolistSelect.clipped();
  s.view = GLO.LexoView.clipped();
  s.style = playOption_;
  s.learn = GLO.LanguageLearn.clipped();
  s.home = GLO.LanguageHome.clipped();
  s.ownFilter = selectOwn_;
  s.lesson = GLO.HeadNumber;
  s.userDir = GLO.UserDir.clipped();
  s.drive = GLO.D_DataPath.clipped();
  s.phraseFile = GLO.F_PhraseFile.clipped();
  s.vocabFile = GLO.F_VocabFile.clipped();
  return s;
}

QTableWidget* PracticeWindow::makeSpecialKeyList(QWidget* parent) {
  auto* list = new QTableWidget(parent);
  list->setObjectName(QStringLiteral("LIST3"));
  list->setColumnCount(2);
  list->setHorizontalHeaderLabels({QString(), QStringLiteral("Use Keys")});
  list->verticalHeader()->hide();
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setFocusPolicy(Qt::NoFocus);
  auto letters = specialLetters_;
  std::stable_sort(letters.begin(), letters.end(),
                   [](const common::SpecialLetter& a, const common::SpecialLetter& b) { return a.letter < b.letter; });
  list->setRowCount(int(letters.size()));
  for (int i = 0; i < int(letters.size()); ++i) {
    list->setItem(i, 0, new QTableWidgetItem(letters[size_t(i)].letter));
    list->setItem(i, 1, new QTableWidgetItem(text::clipped(letters[size_t(i)].combiCode)));
  }
  list->resizeColumnsToContents();
  list->setMaximumWidth(180);
  return list;
}

QWidget* PracticeWindow::createWindow() {
  specialLetters_ = common::activeSpecialLetters(context());
  auto* w = new QWidget;
  w->setObjectName(procedureName());
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  w->setWindowTitle(windowCaption());
  auto* outer = new QVBoxLayout(w);
  bookLine_ = label(w, QStringLiteral("LOC:BOOK"));
  QFont bold = bookLine_->font();
  bold.setBold(true);
  bookLine_->setFont(bold);
  outer->addWidget(bookLine_);
  tabs_ = new QTabWidget(w);
  tabs_->setObjectName(QStringLiteral("TABS"));
  outer->addWidget(tabs_);

  optionsTab_ = new QWidget;
  optionsTab_->setObjectName(QStringLiteral("TABSELECTOPTION"));
  tabs_->addTab(optionsTab_, QStringLiteral("Select Option"));
  auto* grid = new QGridLayout(optionsTab_);

  // 1: the word source, the view and the own-word filter.
  auto* sourceBox = new QGroupBox(QStringLiteral("1- Select Lexo List"), optionsTab_);
  sourceBox->setObjectName(QStringLiteral("GLO:LexolistSelect"));
  auto* sourceLayout = new QVBoxLayout(sourceBox);
  sources_ = radios(sourceBox, sourceLayout, QStringLiteral("GLO:LexolistSelect"), Sources, 6);
  auto* viewBox = new QWidget(sourceBox);
  auto* viewLayout = new QHBoxLayout(viewBox);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  views_ = radios(viewBox, viewLayout, QStringLiteral("GLO:LexoView"), Views, 2);
  sourceLayout->addWidget(viewBox);
  makeOwnFilters(sourceBox, sourceLayout);
  sourceCaption_ = label(sourceBox, QStringLiteral("SHOWVOCABOPTION"));
  sourceLayout->addWidget(sourceCaption_);
  grid->addWidget(sourceBox, 0, 0, 2, 1);

  // 2: the timer settings.
  auto* timerBox = new QGroupBox(QStringLiteral("2- Timer"), optionsTab_);
  auto* timerGrid = new QGridLayout(timerBox);
  auto* timer = button(timerBox, QStringLiteral("BTIMER"), QStringLiteral("Timer"));
  speedCaption_[1] = label(timerBox, QStringLiteral("FLASHSHOWSPEED:2"));
  fireOption_[1] = label(timerBox, QStringLiteral("FIREOPTION:2"));
  flashTime_[1] = label(timerBox, QStringLiteral("FLASHTIMESPIN:2"));
  answerTime_[1] = label(timerBox, QStringLiteral("TODOTIMESPIN:2"));
  timerGrid->addWidget(timer, 0, 0, 1, 2);
  timerGrid->addWidget(speedCaption_[1], 1, 0);
  timerGrid->addWidget(fireOption_[1], 1, 1);
  timerGrid->addWidget(new QLabel(QStringLiteral("Flash"), timerBox), 2, 0);
  timerGrid->addWidget(flashTime_[1], 2, 1);
  timerGrid->addWidget(new QLabel(QStringLiteral("Reply"), timerBox), 3, 0);
  timerGrid->addWidget(answerTime_[1], 3, 1);
  grid->addWidget(timerBox, 0, 1);

  // 3: the play style.
  auto* styleBox = new QGroupBox(styleTitle(), optionsTab_);
  styleBox->setObjectName(QStringLiteral("PLAYOPTION"));
  auto* styleLayout = new QVBoxLayout(styleBox);
  styles_ = new QButtonGroup(styleBox);
  for (const StyleRadio& s : styleRadios()) {
    // A lone "&" would make a mnemonic of the next letter.
    auto* r = new QRadioButton(translate(QString::fromUtf8(s.caption)).replace(QLatin1Char('&'), QLatin1String("&&")), styleBox);
    r->setObjectName(QStringLiteral("PLAYOPTION=%1").arg(s.value));
    r->setToolTip(QString::fromUtf8(s.tip));
    styles_->addButton(r, s.value);
    styleLayout->addWidget(r);
  }
  selecterLine_ = label(styleBox, QStringLiteral("LOC:SELECTER:2"));
  // The style's line takes the column the styles give it, not its own width (a longer one is
  // drawn smaller, whole), so choosing another style moves nothing beside it.
  selecterLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  window::showTextWhole(selecterLine_);
  styleLayout->addWidget(selecterLine_);
  grid->addWidget(styleBox, 1, 1);

  // 4: build and play.
  auto* makeBox = new QGroupBox(QStringLiteral("4- Make List"), optionsTab_);
  auto* makeLayout = new QHBoxLayout(makeBox);
  make_ = button(makeBox, QStringLiteral("PLAYGAMEMAKE"), QStringLiteral("Build && View"));
  play_ = button(makeBox, QStringLiteral("PLAYGAME"), QStringLiteral("Play"));
  play_->setEnabled(false);
  allWords_ = label(makeBox, QStringLiteral("ALLWORDS"), QStringLiteral("0"));
  auto* exit = button(makeBox, QStringLiteral("EXIT"), QStringLiteral("Exit"));
  exit_ = exit;
  makeLayout->addWidget(make_);
  makeLayout->addWidget(play_);
  makeLayout->addWidget(new QLabel(QStringLiteral("In List"), makeBox));
  makeLayout->addWidget(allWords_);
  makeLayout->addStretch();
  makeLayout->addWidget(exit);
  grid->addWidget(makeBox, 2, 0, 1, 2);

  // The word list with the selected word's notes, examples, picture and sound.
  auto* listBox = new QWidget(optionsTab_);
  auto* listGrid = new QGridLayout(listBox);
  // The word list itself (rows 0 to 3 of the first column) is made when it is first shown or
  // filled: the settings' switch at the opening, else the first build that finds words.
  wordPicture_ = label(listBox, QStringLiteral("IMAGELIST"));
  wordPicture_->setFixedSize(140, 105);
  wordPicture_->setScaledContents(true);
  listGrid->addWidget(wordPicture_, 0, 1);
  playListSound_ = button(listBox, QStringLiteral("BUTTONPLAYLIST"), QStringLiteral("Listen"), QStringLiteral("Play the word"));
  listGrid->addWidget(playListSound_, 1, 1);
  learnNote_ = wrappingLabel(listBox, QStringLiteral("ABOUTWORDL"));
  homeNote_ = wrappingLabel(listBox, QStringLiteral("ABOUTWORDH"));
  listGrid->addWidget(learnNote_, 2, 1);
  listGrid->addWidget(homeNote_, 3, 1);
  // The examples under them (rows 4 and 5) are made by the first build that finds words.
  listGrid_ = listGrid;
  rules_ = wrappingLabel(listBox, QStringLiteral("SHOWRULES"));
  listGrid->addWidget(rules_, 6, 0, 1, 2);
  grid->addWidget(listBox, 0, 2, 3, 1);
  grid->setColumnStretch(2, 1);

  // The play tabs stay hidden until "Play": they are made by the first build or "Play", so the
  // opening builds and lays out the options tab alone.

  connect(sources_, &QButtonGroup::idClicked, this, [this](int id) {
    GLO.LexolistSelect = QString::fromLatin1(Sources[id].value);
    setPlayEnabled(false);
    showSourceCaption();
  });
  connect(views_, &QButtonGroup::idClicked, this, [](int id) { GLO.LexoView = QString::fromLatin1(Views[id].value); });
  connect(styles_, &QButtonGroup::idClicked, this, [this](int id) {
    playOption_ = id;
    styleChanged();
    applyFlashSpeed();
    setPlayEnabled(false);
    showStyleLine();
  });
  connect(timer, &QPushButton::clicked, this, [this] {
    context().GlobalRequest = ChangeRecord;
    procedures::call(context(), QLatin1String(common::procedure::TimeSpeed));
  });
  connect(make_, &QPushButton::clicked, this, [this] { build(); });
  connect(play_, &QPushButton::clicked, this, [this] {
    playTabsMade_.ensure();
    playPressed();
  });
  connect(exit, &QPushButton::clicked, this, [this] {
    build_ = {};
    post();
  });
  connect(playListSound_, &QPushButton::clicked, this, [this] {
    if (!currentListSound_.isEmpty()) common::PlaySound(currentListSound_, window());
  });
  // The window's keys, wherever its focus is; F1 stands for F12, the help key that opens nothing.
  AlertKeys* keys = common::installAnswerLetterKeys(w, specialLetters_, [this] { return answerEntry(); });
  keys->addAlias(common::F1KeyCode, common::F12KeyCode);
  window::declareKeyGroup(w, QStringLiteral("F1"), QStringLiteral("acts as F12, the help key"));
  w->resize(900, 560);
  if (opensMaximised()) w->setWindowState(Qt::WindowMaximized);
  // Filled before it is shown: translated captions, settings and lines, laid out and painted once.
  fillOpening(w);
  // The window opens on its next step, so Enter builds the list (the tab bar, first in the Tab
  // order, would show no focus and take no Enter).
  make_->setFocus();
  return w;
}

void PracticeWindow::makeOwnFilters(QWidget* sourceBox, QBoxLayout* sourceLayout) {
  auto* box = new QGroupBox(QStringLiteral("Select"), sourceBox);
  box->setObjectName(QStringLiteral("SELECTOWN"));
  auto* ownLayout = new QHBoxLayout(box);
  ownFilters_ = radios(box, ownLayout, QStringLiteral("SELECTOWN"), OwnFilters, 5);
  ownFilters_->button(0)->setChecked(true);  // "All", as selectOwn_ starts
  // Shown for the own words only, it keeps its room under the view for every source, so choosing
  // the own words moves nothing in the tab (it is wider than the other sources' column).
  screenfit::keepRoomWhenHidden(box)->hide();
  sourceLayout->addWidget(box);
  ownFilterBox_ = box;
  connect(ownFilters_, &QButtonGroup::idClicked, this,
          [this](int id) { selectOwn_ = QString::fromLatin1(OwnFilters[id].value); });
}

void PracticeWindow::makeWordList() {
  wordList_ = new QTableWidget(listGrid_->parentWidget());
  wordList_->setObjectName(QStringLiteral("LIST1"));
  wordList_->setColumnCount(2);
  wordList_->setHorizontalHeaderLabels({QStringLiteral("Learn Language"), QStringLiteral("Home Language")});
  wordList_->verticalHeader()->hide();
  wordList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  wordList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  wordList_->setSelectionMode(QAbstractItemView::SingleSelection);
  wordList_->horizontalHeader()->setStretchLastSection(true);
  wordList_->hide();
  listGrid_->addWidget(wordList_, 0, 0, 4, 1);
  // Tab reaches it where it stands: after "Exit", before the word's sound.
  QWidget::setTabOrder(exit_, wordList_);
  connect(wordList_, &QTableWidget::currentCellChanged, this, [this](int row) { selectWordRow(row); });
}

void PracticeWindow::makeExamples() {
  QWidget* listBox = listGrid_->parentWidget();
  learnMore_ = new QTextEdit(listBox);
  learnMore_->setObjectName(QStringLiteral("LEARNMORE"));
  homeMore_ = new QTextEdit(listBox);
  homeMore_->setObjectName(QStringLiteral("HOMEMORE"));
  for (QTextEdit* t : {learnMore_, homeMore_}) {
    t->setReadOnly(true);
    t->setMaximumHeight(70);
    t->hide();
  }
  listGrid_->addWidget(learnMore_, 4, 0, 1, 2);
  listGrid_->addWidget(homeMore_, 5, 0, 1, 2);
}

void PracticeWindow::makePlayTabs() {
  const int first = tabs_->count();
  addPlayTabs(tabs_);
  for (int i = first; i < tabs_->count(); ++i) tabs_->setTabVisible(i, false);
  // Adding and hiding the tabs moves the focus to the tab bar: the options tab's next step keeps it.
  if (QWidget* w = window(); w && !optionsTab_->isAncestorOf(w->focusWidget())) make_->setFocus();
  // Made after the opening: their captions, speed and style line as the opening gave the others.
  for (int i = first; i < tabs_->count(); ++i) {
    translateCaptionsIn(tabs_->widget(i));
    tabs_->setTabText(i, translate(tabs_->tabText(i)));
  }
  applyFlashSpeed();
  showStyleLine();
}

void PracticeWindow::translateCaptionsIn(QWidget* root) {
  // Captions are looked up as they stand (a doubled "&" included), so a translation may keep it.
  for (QPushButton* b : root->findChildren<QPushButton*>()) b->setText(translate(b->text()));
  for (QGroupBox* g : root->findChildren<QGroupBox*>()) g->setTitle(translate(g->title()));
}

void PracticeWindow::fillOpening(QWidget* w) {
  translateCaptionsIn(w);
  for (QAbstractButton* b : sources_->buttons()) b->setText(translate(b->text()));
  for (QAbstractButton* b : views_->buttons()) b->setText(translate(b->text()));
  for (QAbstractButton* b : ownFilters_->buttons()) b->setText(translate(b->text()));
  for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabText(i, translate(tabs_->tabText(i)));
  auto& d = dict(context());
  if (d.GAMC.LexoSwitch.toInt() != 0) {
    wordListMade_.ensure();
    wordList_->show();
  }
  applyFlashSpeed();
  GLO.SmileyMessage1 = translate(QStringLiteral("Look & Write!"));
  GLO.SmileyMessage2 = translate(QStringLiteral("Translate & Write!"));
  // Rules text and language names for the learn code.
  const QString learn = GLO.LanguageLearn.clipped();
  if (learn.size() == 1 && learn[0] >= QLatin1Char('1') && learn[0] <= QLatin1Char('8')) {
    const tables::FieldRef rules = d.GAMC.field(QStringLiteral("GAMC:HowToPlay") + learn);
    rules_->setText(rules.str());
  }
  GLO.LexolistSelect = "A";
  for (QAbstractButton* b : sources_->buttons())
    if (b->property("value").toString() == QLatin1String("A")) b->setChecked(true);
  for (QAbstractButton* b : views_->buttons())
    if (b->property("value").toString() == GLO.LexoView.clipped()) b->setChecked(true);
  playOption_ = 1;
  if (QAbstractButton* first = styles_->button(1)) first->setChecked(true);
  showSourceCaption();
  showStyleLine();
}

void PracticeWindow::applyFlashSpeed() {
  speed_ = common::SetFlashSpeed(dict(context()).GAMC);
  for (int i = 0; i < 2; ++i) {
    if (speedCaption_[i]) speedCaption_[i]->setText(translate(speed_.caption));
    if (flashTime_[i]) flashTime_[i]->setText(QString::number(speed_.flashTime));
    if (answerTime_[i]) answerTime_[i]->setText(QString::number(speed_.answerTime));
  }
}

QString PracticeWindow::fireOptionText() {
  const QString fire = dict(context()).GAMC.FIREOPTION.str();
  if (fire == QLatin1String("S")) return QStringLiteral("Single");
  if (fire == QLatin1String("Q")) return QStringLiteral("Quickfire");
  if (fire == QLatin1String("R")) return QStringLiteral("Rapidfire");
  return {};
}

void PracticeWindow::showSourceCaption() {
  const QString source = GLO.LexolistSelect.clipped();
  ownFilterBox_->setVisible(source == QLatin1String("O"));
  for (const SourceCaption& c : sourceCaptions())
    if (source == QLatin1String(c.source)) sourceCaption_->setText(translate(QString::fromLatin1(c.key)));
}

void PracticeWindow::playPressed() {
  if (tabs_->count() > 1) showTab(tabs_->widget(1));
}

void PracticeWindow::setPlayEnabled(bool enabled) { play_->setEnabled(enabled); }

void PracticeWindow::showTab(QWidget* tab) {
  for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabVisible(i, tabs_->widget(i) == tab);
  tabs_->setCurrentWidget(tab);
}

void PracticeWindow::showOptionsTab() {
  // Back from a play tab the focus would be left on a hidden button: a new build is the next step.
  const bool focusHidden = window() && window()->focusWidget() && !optionsTab_->isAncestorOf(window()->focusWidget());
  showTab(optionsTab_);
  if (focusHidden) make_->setFocus();
}

void PracticeWindow::build() {
  playTabsMade_.ensure();
  // Disabled while it builds, the button would hand the focus on to "Exit" for good.
  const bool pressedHere = window() && window()->focusWidget() == make_;
  make_->setEnabled(false);
  allWords_->setText(QStringLiteral("0"));
  const QString fire = fireOptionText();
  if (!fire.isEmpty())
    for (QLabel* l : fireOption_)
      if (l) l->setText(translate(fire));
  resetGame();
  book_ = GLO.Book.clipped();
  bookLine_->setText(book_);
  build_ = buildPracticeList(context(), exercise_, buildSettings());
  fillWordList();
  allWords_->setText(QString::number(build_.practice.size()));
  if (!build_.practice.empty()) {
    examplesMade_.ensure();
    wordListMade_.ensure();
    wordList_->show();
    learnMore_->show();
    homeMore_->show();
    setPlayEnabled(true);
  }
  make_->setEnabled(true);
  // The focus goes on to the next step: "Play" when words were found, else the button again.
  if (pressedHere) (play_->isEnabled() ? play_ : make_)->setFocus();
  afterBuild();
}

void PracticeWindow::fillWordList() {
  if (!build_.words.empty()) wordListMade_.ensure();
  if (!wordList_) {
    selectWordRow(-1);  // no list made yet: nothing listed, nothing highlighted
    return;
  }
  {
    // Quiet while the rows change under it: the old current row means nothing for the new words.
    const QSignalBlocker quiet(wordList_);
    wordList_->setCurrentCell(-1, -1);
    wordList_->clearSelection();
    wordList_->setRowCount(int(build_.words.size()));
    for (int i = 0; i < int(build_.words.size()); ++i) {
      wordList_->setItem(i, 0, new QTableWidgetItem(text::clipped(build_.words[size_t(i)].learnWord)));
      wordList_->setItem(i, 1, new QTableWidgetItem(text::clipped(build_.words[size_t(i)].homeWord)));
    }
  }
  // The notes, picture and sound shown are always the highlighted row's: after a build the first.
  if (build_.words.empty())
    selectWordRow(-1);
  else
    wordList_->setCurrentCell(0, 0);
}

void PracticeWindow::clearWordList() {
  build_ = {};
  fillWordList();
  allWords_->setText(QStringLiteral("0"));
}

void PracticeWindow::selectWordRow(int row) {
  if (row < 0 || row >= int(build_.words.size())) {
    for (QLabel* l : {learnNote_, homeNote_}) l->clear();
    for (QTextEdit* t : {learnMore_, homeMore_})
      if (t) t->clear();
    wordPicture_->clear();
    currentListSound_.clear();
    return;
  }
  const WordListRow& r = build_.words[size_t(row)];
  learnNote_->setText(text::clipped(r.learnNote));
  homeNote_->setText(text::clipped(r.homeNote));
  examplesMade_.ensure();
  learnMore_->setPlainText(text::clipped(r.learnExample));
  homeMore_->setPlainText(text::clipped(r.homeExample));
  wordPicture_->setPixmap(common::loadPicture(r.pictureFile));
  currentListSound_ = r.learnSound;
}

}  // namespace lexo::vocabulary
