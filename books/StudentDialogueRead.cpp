// The dialogue reader window and its rules.
//
// What must stay true: the controls carry the names the sound layer, the later lower-sheet tabs
// and the tests look for (object names as in readerTexts()); a part hidden by the speaker rules is
// hidden explicitly (setVisible(false)), so it stays hidden whichever tab is shown.
#include "StudentDialogueRead.h"

#include "BookSoundNames.h"
#include "common/Pictures.h"
#include "common/RecordSound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

namespace lexo::books {

using dictionary::GLO;

using reader::Languages;
using reader::label;
using reader::languageName;
using reader::letterAt;
using reader::readOnlyText;

// ---- Texts -----------------------------------------------------------------------------------

common::WindowTexts readerTexts() {
  // The table is static, so it is set up once and outlives the call, whatever the returned
  // WindowTexts keeps of it. Its first entry in each row is the name a control is looked up by
  // and, for most controls, also the object name, so renaming one means changing the code that
  // asks for it. "&&" in a caption shows as one ampersand, while the single "&" in "&Close" marks
  // the shortcut key.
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

SpeakerParts speakerPartsFor(int teacherOn, const QString& showPerson, SpeakerParts current) {
  // Only 0 and 1 decide about the teacher; any other value leaves the part as the caller passed it
  // in current.
  if (teacherOn == 0) current.teacher = false;
  else if (teacherOn == 1) current.teacher = true;
  // "B" shows both speakers, "F" the first and "S" the second; any other text keeps both flags.
  // With teacherOn 0, an empty showPerson and current first true and second false, the answer is
  // teacher false, first true, second false.
  if (showPerson == QLatin1String("B")) current.first = current.second = true;
  else if (showPerson == QLatin1String("F")) current.first = true, current.second = false;
  else if (showPerson == QLatin1String("S")) current.first = false, current.second = true;
  return current;
}

// Gives the parts in reading order: teacher, first speaker, second speaker. Unlike speakerPartsFor
// it has no earlier state to fall back on, so an unknown value adds nothing: teacherOn 1 with "S"
// gives T, B, and teacherOn 0 with an empty showPerson gives an empty list.
std::vector<QChar> readAloudParts(int teacherOn, const QString& showPerson) {
  std::vector<QChar> parts;
  if (teacherOn == 1) parts.push_back(QLatin1Char('T'));
  if (showPerson == QLatin1String("F") || showPerson == QLatin1String("B")) parts.push_back(QLatin1Char('A'));
  if (showPerson == QLatin1String("S") || showPerson == QLatin1String("B")) parts.push_back(QLatin1Char('B'));
  return parts;
}

// ---- The window ------------------------------------------------------------------------------

namespace {

// A free function, because the constructor hands its result to the base class before any member of
// the reader exists. For the same reason lowerPages.storyNumber stays nullptr here: there is no
// reader yet whose copy it could point to.
ReaderSetup dialogueSetup() {
  ReaderSetup s;
  s.procedure = StudentDialogueRead::Procedure;
  s.texts = readerTexts();
  s.numberName = "DIA:Number";
  s.numberKey = "DIA:NO";
  s.listMinimumHeight = 120;
  s.listMaximumHeight = 150;
  s.keepsWordListOpen = true;
  // Field names without their language letter, in the order title, subtitle, teacher comment that
  // HeadingFields declares.
  s.heading = {QStringLiteral("VOH:DIALOGUETITLE"), QStringLiteral("VOH:DIASUBTITLE"),
               QStringLiteral("VOH:DialogueTeacherComment")};
  s.titleName = "VOH:DialogueTitle%1";
  s.subtitleName = "VOH:DiaSubtitle%1";
  s.visioCommentName = "DIA:VisioComment";
  s.visioCommentHeight = 60;
  s.readAloudName = "BTellStory";
  s.printName = "Print";
  s.printOrder = "LBH";
  s.reportProcedure = StudentDialogueRead::DialogueReportProcedure;
  s.vocabularyButtons = {{"PrintVocabulary", StudentDialogueRead::VocabularyReportProcedure},
                         {"LearnVocabulary", StudentDialogueRead::TrainerProcedure}};
  s.vocabularyWidth = 40;
  // The book letter tells the shared lower pages that they belong to the dialogue reader; the
  // story reader uses 'S'.
  s.lowerPages.book = QLatin1Char('D');
  s.lowerPages.activeQuestionsOnly = true;
  s.lowerPages.topicsWithTask = true;
  s.lowerPages.copyTopicName = QStringLiteral("MakeCopyTopic");
  s.lowerPages.titleField = QStringLiteral("VOH:DIALOGUETITLE");
  return s;
}

}  // namespace

StudentDialogueRead::StudentDialogueRead(Context& context)
    : ReaderFlow(context, dictionary::dict(context).Relate.Dialogues, dialogueSetup()) {}

// Three fixed columns come first, then two story columns for each of the eight languages, 19 in
// all.
std::vector<BrowseColumn> StudentDialogueRead::columns() const {
  std::vector<BrowseColumn> out = {{QStringLiteral("DIA:Number"), readerCaption(QStringLiteral("Column:No")), 40},
                                   {QStringLiteral("DIA:PERSON1"), readerCaption(QStringLiteral("Column:Person1")), 90},
                                   {QStringLiteral("DIA:PERSON2"), readerCaption(QStringLiteral("Column:Person2")), 90}};
  const QString story = readerCaption(QStringLiteral("Column:Story"));
  // Field name and caption are built from the same letter and person: n = 0 with person 2 gives
  // "DIA:StoryA2" under the caption "Story A 2". The languages run outside and the persons inside,
  // so the two speakers of one language stand side by side.
  for (int n = 0; n < Languages; ++n)
    for (int person = 1; person <= 2; ++person)
      out.push_back({QStringLiteral("DIA:Story%1%2").arg(letterAt(n)).arg(person),
                     QStringLiteral("%1 %2 %3").arg(story).arg(letterAt(n)).arg(person), 160});
  return out;
}

QWidget* StudentDialogueRead::buildLanguageColumn(QWidget* window) { return buildLanguageSheet(window); }

// Builds what every language page has from the start: the heading and the two speaker names. Page
// and grid are kept in pages_ because makePageTexts adds the large text fields to them later, so
// both must be set before the texts are asked for.
void StudentDialogueRead::fillLanguagePage(int index, QWidget* page, QGridLayout* grid, LanguageHeading& heading) {
  SpeakerPage& p = pages_[size_t(index)];
  const QChar x = letterAt(index);
  p.page = page;
  p.grid = grid;
  // A line shows the teacher and the speakers it has; the others keep their room, so nothing moves
  // from one line to the next.
  p.person1 = screenfit::keepRoomWhenHidden(label(page, QStringLiteral("DIA:Person1:%1").arg(x)));
  p.person2 = screenfit::keepRoomWhenHidden(label(page, QStringLiteral("DIA:Person2:%1").arg(x)));
  grid->addWidget(heading.title, 0, 0, 1, 2);
  grid->addWidget(heading.language, 0, 2);
  grid->addWidget(heading.subtitle, 1, 0, 1, 3);
  // Speakers' names differ per line; their column keeps one width so the lines do not move.
  grid->setColumnMinimumWidth(0, p.person1->fontMetrics().averageCharWidth() * 14);
  // The names take rows 3 and 4; rows 2 and 5 stay free for the teacher's text and the teacher
  // comment that makePageTexts puts there.
  grid->addWidget(p.person1, 3, 0);
  grid->addWidget(p.person2, 4, 0);
  // Only the page the sheet opens on gets its texts now; another page gets them when the learner
  // first turns to it (most never do, and five of eight cannot be chosen).  Its labels are made
  // now, so every page weighs in the sheet's size alike (the texts are alike on every page).
  if (index == openingPage()) pageTexts_.ensure(index);
}

// Creates the four text fields of one page and places them around the labels already in its grid.
// Until this has run, the page's teacher, story1 and story2 must not be used, which is why other
// methods ask pageTexts_.made first.
void StudentDialogueRead::makePageTexts(int index) {
  SpeakerPage& p = pages_[size_t(index)];
  LanguageHeading& heading = headings_[size_t(index)];
  const QChar x = letterAt(index);
  p.teacher = screenfit::keepRoomWhenHidden(readOnlyText(p.page, QStringLiteral("DIA:Teacher%1").arg(x)));
  p.story1 = screenfit::keepRoomWhenHidden(readOnlyText(p.page, QStringLiteral("DIA:Story%1%2").arg(x).arg(1)));
  p.story2 = screenfit::keepRoomWhenHidden(readOnlyText(p.page, QStringLiteral("DIA:Story%1%2").arg(x).arg(2)));
  // The comment belongs to the lesson's heading and not to a speaker, so it is kept in headings_
  // and the speaker rules neither show nor hide it.
  heading.teacherComment = readOnlyText(p.page, QStringLiteral("VOH:DialogueTeacherComment%1").arg(x));
  p.grid->addWidget(p.teacher, 2, 0, 1, 3);
  p.grid->addWidget(p.story1, 3, 1, 1, 2);
  p.grid->addWidget(p.story2, 4, 1, 1, 2);
  p.grid->addWidget(heading.teacherComment, 5, 0, 1, 3);
}

// Makes the texts of a page and brings them to the state of the pages already in use, since
// showRecord, the speaker rules and the highlight skipped its texts while they did not exist.
void StudentDialogueRead::makePage(int index) {
  // A page made before is the model: every made page shows the same line, parts and highlight.
  // The first page made (the opening one) shows what the window's opening fills in.
  int modelIndex = 0;
  while (modelIndex < Languages && (modelIndex == index || !pageTexts_.made(modelIndex))) ++modelIndex;
  // The search ran past the last page, so no other page has texts to copy from. If only page 2 is
  // made and page 5 is wanted, it stops at 2 instead and that page becomes the model.
  if (modelIndex == Languages) {
    makePageTexts(index);
    return;
  }
  const SpeakerPage& model = pages_[size_t(modelIndex)];
  const QWidget* modelComment = headings_[size_t(modelIndex)].teacherComment;
  // Asked for before makePageTexts runs, while this page has no teacher field of its own that the
  // lambda could hand back.
  QWidget* before = tabPlaceOfPage(index, [this](int n) -> QWidget* { return pages_[size_t(n)].teacher; });
  makePageTexts(index);
  SpeakerPage& p = pages_[size_t(index)];
  LanguageHeading& heading = headings_[size_t(index)];
  // The order of this list is also the tab order the loop sets up: teacher, first speaker, second
  // speaker, comment.
  const std::pair<QWidget*, const QWidget*> texts[] = {
      {p.teacher, model.teacher}, {p.story1, model.story1}, {p.story2, model.story2}, {heading.teacherComment, modelComment}};
  for (const auto& [text, like] : texts) {
    // What the speaker rules, the switches or a highlight did to the shown page holds here too.
    text->setVisible(!like->isHidden());
    // WA_ForceDisabled is set only by an explicit setEnabled(false). Asking isEnabled() would also
    // answer false when just the model's page is disabled, as Qt does for a tab that cannot be
    // chosen, and the new text would then be disabled for good. In the same way isHidden() above
    // tells an explicit hide from a page that is merely not in front.
    if (like->testAttribute(Qt::WA_ForceDisabled)) text->setEnabled(false);
    // Without a starting place the first text is not linked, but the ones after it are still
    // chained to each other.
    if (before) QWidget::setTabOrder(before, text);
    before = text;
  }
  reader::showLanguageHeading(context(), index, setup_.heading, heading.title, heading.subtitle, heading.language,
                              heading.teacherComment);
  // showRecordOn fills the text fields only if pageTexts_.made(index) answers true, so the page
  // has to count as made while this method is still running. That is also why the search above
  // leaves out index itself.
  showRecordOn(index);
}

// The learner's own page: two texts, each with a play button beside it.
void StudentDialogueRead::fillOwnPage(QWidget* own) {
  auto* grid = new QGridLayout(own);
  studentA_ = readOnlyText(own, QStringLiteral("DIA:StudentA"));
  studentB_ = readOnlyText(own, QStringLiteral("DIA:StudentB"));
  playNowStu1_ = button(own, QStringLiteral("PlayNowStu1"));
  playNowStu2_ = button(own, QStringLiteral("PlayNowStu2"));
  // Both buttons stay hidden until showOwnTab shows them for the first time.
  playNowStu1_->hide();
  playNowStu2_->hide();
  grid->addWidget(studentA_, 0, 0);
  grid->addWidget(playNowStu1_, 0, 1);
  grid->addWidget(studentB_, 1, 0);
  grid->addWidget(playNowStu2_, 1, 1);
  connect(playNowStu1_, &QPushButton::clicked, this, [this] { playOwnTextSound(1); });
  connect(playNowStu2_, &QPushButton::clicked, this, [this] { playOwnTextSound(2); });
}

// Builds the column beside the language sheet. Rows 0 to 2 hold play, record and own voice for the
// parts T, A and B, row 3 the record indicator and rows 4 to 11 the eight language names.
void StudentDialogueRead::addBesideLanguages(QWidget* window, QHBoxLayout* middle) {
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
    // The own page and the parts hide these buttons: the picture and the language names below
    // keep their places.
    for (QPushButton* b : {row.play, row.record, row.own}) screenfit::keepRoomWhenHidden(b);
    grid->addWidget(row.play, r, 0);
    grid->addWidget(row.record, r, 1);
    grid->addWidget(row.own, r, 2);
    ++r;
    // Copied so that the lambdas capture a value of their own; row is gone when the loop ends,
    // long before a click.
    const QChar part = row.part;
    connect(row.play, &QPushButton::clicked, this, [this, part] { playPart(part); });
    // The speaker is noted before the recording starts, so whatever reads currentSpeaker_
    // meanwhile finds the part just pressed.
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
    // Object names count from 1 while languageName takes a position from 0: "LanguageName1" shows
    // GLO:Lan1, the name at position 0.
    QLabel* name = label(column, QStringLiteral("LanguageName%1").arg(n + 1));
    name->setText(languageName(n));
    grid->addWidget(name, r++, 0, 1, 3);
  }
  // r is 12 by now, the first row without a widget; giving it the stretch keeps the rows above it
  // together at the top.
  grid->setRowStretch(r, 1);
  middle->addWidget(column);
}

// Switching on goes through showParts and does not simply show both stories, so a line with only
// the first speaker gets only story1 back. Switching off hides the story texts alone; names,
// teacher text and buttons stay.
void StudentDialogueRead::addSwitches(QWidget* bar, QBoxLayout* row) {
  QCheckBox* diaSwitch =
      reader::textCheck(bar, row, readerTexts(), QStringLiteral("DiaSwitch"), dialogueSwitch_ == QLatin1String("1"));
  connect(diaSwitch, &QCheckBox::toggled, this, [this](bool on) {
    dialogueSwitch_ = on ? QStringLiteral("1") : QStringLiteral("0");
    if (on) showParts();
    else hideDialogueTexts();
  });
}

// ---- Opening and the current line -------------------------------------------------------------

void StudentDialogueRead::takeOpening() {
  // The global and the reader's own copy are set together so that both start from the same letter.
  GLO.SoundSelect = "A";
  soundSelect_ = QStringLiteral("A");
}

// Copies the record now in the DIA buffer into every language page and the own page; the wanted
// line must have been fetched before.
void StudentDialogueRead::showRecord() {
  auto& d = dictionary::dict(context());
  for (int n = 0; n < Languages; ++n) showRecordOn(n);
  studentA_->setPlainText(d.DIA.StudentA.str());
  studentB_->setPlainText(d.DIA.StudentB.str());
}

// Shows the current record on one page. The field names carry the page's letter, so page 2 reads
// "DIA:TEACHERC", "DIA:StoryC1" and "DIA:StoryC2"; the speakers' names are the same on every page.
void StudentDialogueRead::showRecordOn(int index) {
  auto& d = dictionary::dict(context());
  const QChar x = letterAt(index);
  SpeakerPage& p = pages_[size_t(index)];
  p.person1->setText(d.DIA.PERSON1.str());
  p.person2->setText(d.DIA.PERSON2.str());
  // The names are labels that exist on every page, but the text fields may not be made yet;
  // makePage calls this method again once they are.
  if (!pageTexts_.made(index)) return;
  p.teacher->setPlainText(d.DIA.field(QStringLiteral("DIA:TEACHER%1").arg(x)).str());
  p.story1->setPlainText(d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(1)).str());
  p.story2->setPlainText(d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(2)).str());
}

void StudentDialogueRead::showParts() {
  auto& d = dictionary::dict(context());
  // The last parts go in as the starting state, so a line whose TEACHERON or ShowPerson holds an
  // unknown value looks like the line shown before it.
  parts_ = speakerPartsFor(int(d.DIA.TEACHERON.toInt()), d.DIA.ShowPerson.str(), parts_);
  applySpeakerParts();
}

// Brings texts, names and buttons in line with parts_. All eight pages are treated, not just the
// one in front, so turning to another tab never shows parts of an earlier line.
void StudentDialogueRead::applySpeakerParts() {
  for (int n = 0; n < Languages; ++n) {
    SpeakerPage& p = pages_[size_t(n)];
    p.person1->setVisible(parts_.first);
    p.person2->setVisible(parts_.second);
    // Only the labels can be set on such a page; makePage copies the visibility of its texts from
    // another page later.
    if (!pageTexts_.made(n)) continue;
    p.teacher->setVisible(parts_.teacher);
    p.story1->setVisible(parts_.first);
    p.story2->setVisible(parts_.second);
  }
  // The three buttons of a part follow the same flag as its text, so a part that is not shown
  // cannot be played or recorded from here.
  for (QWidget* w : {playNowT_, myPlayT_, myRecordT_}) w->setVisible(parts_.teacher);
  for (QWidget* w : {playNowA_, myPlayA_, myRecordA_}) w->setVisible(parts_.first);
  for (QWidget* w : {playNowB_, myPlayB_, myRecordB_}) w->setVisible(parts_.second);
}

// Leaves parts_ untouched, so showParts can work out again which stories belong to the line. A
// page made afterwards copies the hidden state from its model.
void StudentDialogueRead::hideDialogueTexts() {
  for (int n = 0; n < Languages; ++n) {
    if (!pageTexts_.made(n)) continue;
    SpeakerPage& p = pages_[size_t(n)];
    p.story1->hide();
    p.story2->hide();
  }
}

// The lesson's picture wins when USEIMAGEDIALOGUE is not 0, otherwise the line's own is taken;
// linePictureFor also settles a blank frame letter.
LinePicture StudentDialogueRead::currentPicture() {
  auto& d = dictionary::dict(context());
  return linePictureFor(d.VOH.USEIMAGEDIALOGUE.toInt() != 0, d.VOH.IMAGEMAIN.str(), d.VOH.ImageDisplay.str(),
                        d.DIA.IMAGE.str(), d.DIA.ImageDisplay.str());
}

void StudentDialogueRead::showLanguageTab() {
  // Must come before showParts, so that the parts are applied to the texts of the page just opened
  // as well.
  pageTexts_.ensure(languageSheet_->currentIndex());
  // The parts decide every play button (the own tab hid them): showing one first only to hide it
  // again would lay the whole window out once more.
  showParts();
}

// Acts only on position 8, the tab after the eight languages, where the buttons for T, A and B
// have nothing to play. showLanguageTab brings them back through showParts.
void StudentDialogueRead::showOwnTab(int index) {
  if (index != Languages) return;
  for (QWidget* w : {playNowT_, playNowA_, playNowB_, myRecordT_, myRecordA_, myRecordB_, myPlayT_, myPlayA_, myPlayB_})
    w->hide();
  // These two sit on the own page itself and vanish with it, so nothing has to hide them again
  // when the learner leaves the tab.
  playNowStu1_->show();
  playNowStu2_->show();
}

// Marks the part being heard by disabling the others. For 'A', person1, story1 and the first
// speaker's play button stay enabled, while the teacher's and the second speaker's are greyed.
// Visibility is not touched, so hidden parts stay hidden.
void StudentDialogueRead::highlightSpeaker(QChar part) {
  const bool teacher = part == QLatin1Char('T');
  const bool first = part == QLatin1Char('A');
  const bool second = part == QLatin1Char('B');
  // An unknown part leaves the present highlight alone; going on would disable every part at once.
  if (!teacher && !first && !second) return;
  // A page made later takes the highlight from the pages made (see makePage).
  for (int n = 0; n < Languages; ++n) {
    SpeakerPage& p = pages_[size_t(n)];
    p.person1->setEnabled(first);
    p.person2->setEnabled(second);
    if (!pageTexts_.made(n)) continue;
    p.teacher->setEnabled(teacher);
    p.story1->setEnabled(first);
    p.story2->setEnabled(second);
  }
  for (QWidget* w : {playNowT_, myPlayT_, myRecordT_}) w->setEnabled(teacher);
  playNowA_->setEnabled(first);
  playNowB_->setEnabled(second);
}

// Enables again exactly the widgets highlightSpeaker may have disabled, and can be called when
// nothing is highlighted. The null test is for pages whose texts are not made yet; their name
// labels are still enabled.
void StudentDialogueRead::endHighlight() {
  for (SpeakerPage& p : pages_)
    for (QWidget* w : {static_cast<QWidget*>(p.teacher), static_cast<QWidget*>(p.person1),
                       static_cast<QWidget*>(p.story1), static_cast<QWidget*>(p.person2),
                       static_cast<QWidget*>(p.story2)})
      if (w) w->setEnabled(true);
  for (QWidget* w : {playNowT_, myPlayT_, myRecordT_, playNowA_, playNowB_}) w->setEnabled(true);
}

// ---- Sound actions ---------------------------------------------------------------------------

std::vector<QChar> StudentDialogueRead::readAloudParts() {
  auto& d = dictionary::dict(context());
  // The namespace is needed because the member of the same name hides the free function. The
  // answer comes from the record and not from parts_, so a part kept visible from an earlier line
  // is not read aloud.
  return books::readAloudParts(int(d.DIA.TEACHERON.toInt()), d.DIA.ShowPerson.str());
}

// Named from the reader's own story number and the current line, so the name has to be built anew
// whenever line, language letter or speed changes.
QString StudentDialogueRead::partSound(QChar part) {
  return dialogueLineSound(dictionary::dataRoot(), storyNumber_, soundLetter(), part, currentNumber(),
                           reader::letterOf(speed_));
}

// Covers the nine buttons beside the languages; the two on the own page are not affected.
void StudentDialogueRead::enableSpeakerSoundButtons(bool enabled) {
  for (QWidget* w : {myRecordT_, myRecordA_, myRecordB_, myPlayT_, myPlayA_, myPlayB_, playNowT_, playNowA_, playNowB_})
    w->setEnabled(enabled);
}

QString StudentDialogueRead::ownRecordingName(QChar part) {
  // The learner's recordings have no slow form.
  return ownLinePartRecording(dictionary::dataRoot(), storyNumber_, soundLetter(), part, currentNumber());
}

// One button both starts and stops: the first press starts a take, and the next comes here again
// and gets an answer other than Started.
void StudentDialogueRead::recordOwnLine(QChar part) {
  const QString file = takeSoundName(ownRecordingName(part));
  // Any part other than 'T' and 'A' is taken as 'B'.
  QPushButton* pressed = part == QLatin1Char('T') ? myRecordT_ : part == QLatin1Char('A') ? myRecordA_ : myRecordB_;
  // All nine are disabled first and the pressed one enabled again, so no other part can be played
  // or recorded during the take.
  enableSpeakerSoundButtons(false);
  pressed->setEnabled(true);
  // Started: only the pressed button stays, so that its next press stops the recording.
  // A take the recorder ends on its own gives the buttons back as a stop press does.
  const auto giveBack = [this] { enableSpeakerSoundButtons(true); };
  // Any answer but Started, whether the take was stopped or never began, gives the buttons back at
  // once. After Started the recorder may call giveBack later; it holds only this, so the reader
  // must still exist then.
  if (common::RecordSound(*this, recordIndicator_, file, giveBack) != common::RecordToggle::Started) giveBack();
}

void StudentDialogueRead::playOwnRecording(QChar part) { play(ownRecordingName(part)); }

// Person 1 is 'A' and any other number 'B'. Unlike the learner's recordings, this sound is named
// with the speed.
void StudentDialogueRead::playOwnTextSound(int person) {
  const QChar who = person == 1 ? QLatin1Char('A') : QLatin1Char('B');
  play(ownDialogueLineSound(dictionary::dataRoot(), storyNumber_, who, currentNumber(), reader::letterOf(speed_)));
}

// Ties the procedure name to a factory, so the window can be opened by name; this has to run
// before the first such call. Each call of the factory makes a new reader with the context it is
// given.
void registerStudentDialogueRead() {
  procedures::define(QLatin1String(StudentDialogueRead::Procedure),
                     [](Context& context) { return std::make_unique<StudentDialogueRead>(context); });
}

}  // namespace lexo::books
