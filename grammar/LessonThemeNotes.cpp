// The teacher-notes window; see LessonThemeNotes.h.
#include "LessonThemeNotes.h"
#include "common/ProcedureNames.h"

#include "common/CopyTopicToNotes.h"
#include "common/Pictures.h"
#include "NoteWindowParts.h"
#include "Print_Note.h"
#include "ViewImageLarge2.h"
#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/RichTextFormat.h"
#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

namespace lexo::grammar {

using dictionary::GLO;
using dictionary::languageName;

namespace {

// Turns a stored language code into a slot number. A code of exactly one character is parsed, so
// "3" gives 3; "9", "0", "x", "12" and an empty code give 0, which callers must take as "no
// language", since the fields built from it are numbered 1 to 8.
int languageDigit(const QString& code) {
  const int n = code.size() == 1 ? code.toInt() : 0;
  return n >= 1 && n <= 8 ? n : 0;
}

// Fits the picture into the label with its proportions kept. label->size() can be used before the
// window is laid out because addControls gives both picture labels a fixed size. A picture that
// did not load sets an empty pixmap, so the previous note's picture does not stay on the label;
// the "picture" property takes the path either way.
void showScaled(QLabel* label, const QString& programPath) {
  const QPixmap pixmap = common::loadPicture(programPath);
  label->setProperty("picture", programPath);
  label->setPixmap(pixmap.isNull() ? QPixmap()
                                   : pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// Walks the whole word file in one pass, so the word record buffer no longer holds what it held
// before the call. A language code that languageDigit rejects leaves that side's two texts empty
// but still adds the word, so the list keeps one row for each "T" record.
std::vector<ThemeWord> themeVocabulary(Context& context) {
  auto& d = dictionary::dict(context);
  const int learn = languageDigit(GLO.LanguageLearn.str());
  const int home = languageDigit(GLO.LanguageHome.str());
  std::vector<ThemeWord> words;
  auto& file = d.Access.Lexo_Unlimited;
  file.setOrder(nullptr);
  // Any status other than Ok ends the reading, the end of the file as well as an error; the words
  // read so far are kept.
  while (file.next() == tables::Status::Ok) {
    if (d.VOU.StoryDiaLexo.str() != QLatin1String("T")) continue;
    ThemeWord w;
    if (learn) {
      // The language number picks the field by name: with learn = 3 the word comes from
      // VOU:SENTENCE3 and its example from VOU:BubbleExample3, cut to the lengths ThemeWord
      // states.
      w.learn = d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(learn)).str().left(50);
      w.learnMore = d.VOU.field(QStringLiteral("VOU:BubbleExample%1").arg(learn)).str().left(500);
    }
    if (home) {
      w.home = d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(home)).str().left(50);
      w.homeMore = d.VOU.field(QStringLiteral("VOU:BubbleExample%1").arg(home)).str().left(500);
    }
    words.push_back(w);
  }
  // QString's < compares character codes, so capitals sort before small letters: "Zebra" comes
  // before "apple". The stable sort keeps words with the same learn text in the order they were
  // read, and leaves that order untouched when there is no learn language.
  std::stable_sort(words.begin(), words.end(), [](const ThemeWord& a, const ThemeWord& b) { return a.learn < b.learn; });
  return words;
}

// Only the stored type is clipped, not the option, so the option must be the bare letter as the
// radio buttons carry it. The comparison is case-sensitive.
bool notePassesType(const QString& noteType, const QString& option) {
  return option == QLatin1String("A") || text::clipped(noteType) == option;
}

LessonThemeNotes::LessonThemeNotes(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_Teacher_Notes) {}

// The positions matter: columnText picks columns 4, 5 and 8 by number, so a column inserted or
// moved here needs the same change there. Column 5 names no field and gets its text only from
// columnText.
std::vector<BrowseColumn> LessonThemeNotes::columns() const {
  return {{QStringLiteral("VOTN:NO"), QStringLiteral("NO"), 36},
          {QStringLiteral("VOTN:Type"), QStringLiteral("T"), 24},
          {QStringLiteral("VOTN:HEADER"), QStringLiteral("Header"), 200},
          {QStringLiteral("VOTN:LANGUAGEIS"), QStringLiteral("Language Is"), 90},
          {QStringLiteral("VOTN:Memo"), QStringLiteral("Memo"), 120},
          {QString(), QStringLiteral("GLO : Note Number"), 0, true},
          {QStringLiteral("VOTN:IMAGE"), QStringLiteral("Image"), 0, true},
          {QStringLiteral("VOTN:IMAGEIS"), QStringLiteral("Image Is"), 0, true},
          {QStringLiteral("VOTN:MyNotes"), QStringLiteral("My Notes"), 100},
          {QStringLiteral("VOTN:TEACHER1"), QStringLiteral("Teacher 1"), 0, true},
          {QStringLiteral("VOTN:TEACHER2"), QStringLiteral("Teacher 2"), 0, true}};
}

std::vector<BrowseOrder> LessonThemeNotes::orders() const {
  return {{QStringLiteral("&1) NoKey"), QStringLiteral("VOTN:NoKey")}};
}

// Reads noteType_ at the time of the call, so a new type takes effect only when the list is read
// again; setNoteType does that with refresh().
bool LessonThemeNotes::acceptRecord() {
  return notePassesType(dictionary::dict(context()).VOTN.Type.str(), noteType_);
}

// Memo and My Notes are stored as formatted text; they are turned into plain text, and
// simplified() folds line breaks and runs of blanks into single spaces so a note fits one row.
// Column 5 shows the global that takeRowLoaded sets, not a field of the record.
QString LessonThemeNotes::columnText(int column) {
  auto& t = dictionary::dict(context()).VOTN;
  switch (column) {
    case 4: return plainTextOfStored(t.Memo.str()).simplified();
    case 5: return QString::number(GLO.NoteNumber);
    case 8: return plainTextOfStored(t.MyNotes.str()).simplified();
    default: return BrowseBase::columnText(column);
  }
}

// Loading rows overwrites the global note number, so it need not belong to the selected note
// afterwards. That is why showSelected and the "Print Note" button set it again themselves.
void LessonThemeNotes::takeRowLoaded() { GLO.NoteNumber = std::int16_t(dictionary::dict(context()).VOTN.NO.toInt()); }

void LessonThemeNotes::openTables() {
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  // The word file is read by themeVocabulary while the window is being made, so it has to be open
  // by then; Lexo_SubTheme serves the header fetch in copyToMyNotes.
  addTable(d.Relate.Lexo_Unlimited);
  addTable(d.Relate.Lexo_SubTheme);
  // The copies go where "My Notes" reads, also when no lesson menu named that file yet.
  common::useOwnNotesFile();
  addTable(d.Relate.Lexo_Student_Notes);
}

// addControls must have run before the theme words are filled in, because fillThemeVocabulary
// writes straight into lexoList_ without a null check.
QWidget* LessonThemeNotes::createWindow() {
  QWidget* w = BrowseBase::createWindow();  // makes the list
  // The theme words (a lesson's words, not a long list) are read and shown before the window
  // is, so the window is laid out and painted once, filled.
  fillThemeVocabulary();
  return roomForNotes(w, listView(), {1120, 840});
}

// Builds the window from top to bottom around what the layout already holds: the heading goes in
// at position 0 and the note types at 1. The texts and then the lower boxes go in at count() - 1,
// just before the last item, so that item stays at the bottom and the two rows keep their order.
void LessonThemeNotes::addControls(QWidget* w, QBoxLayout* layout) {
  listView()->setObjectName(QStringLiteral("Browse:1"));
  changeButton()->setText(QStringLiteral("My Notes"));
  changeButton()->setToolTip(QStringLiteral("My Own Notes"));
  closeButton()->setText(QStringLiteral("Close"));

  auto* top = new QHBoxLayout;
  languageIs_ = new QLabel(w);
  languageIs_->setObjectName(QStringLiteral("VOTN:LanguageIs"));
  header_ = new QLabel(w);
  header_->setObjectName(QStringLiteral("VOTN:Header"));
  QFont bold = header_->font();
  bold.setBold(true);
  header_->setFont(bold);
  message2_ = new QLabel(w);
  message2_->setObjectName(QStringLiteral("GLO:Message2"));
  theme::setTextColour(message2_, Qt::blue);
  top->addWidget(languageIs_);
  top->addWidget(header_, 1);
  top->addWidget(message2_);
  layout->insertLayout(0, top);

  auto* typeBox = new QGroupBox(QStringLiteral("Note Type"), w);
  typeBox->setObjectName(QStringLiteral("NoteType"));
  auto* typeRow = new QHBoxLayout(typeBox);
  types_ = new QButtonGroup(this);
  const std::pair<const char*, const char*> radios[] = {{"All", "A"},     {"Worksheet", "W"}, {"General", "G"},
                                                        {"Examples", "E"}, {"Work ToDo", "T"}, {"Structures TO DO", "1"},
                                                        {"2", "2"},       {"3", "3"}};
  for (const auto& [label, letter] : radios) {
    auto* r = new QRadioButton(QLatin1String(label), typeBox);
    r->setObjectName(QStringLiteral("NoteType:") + QLatin1String(letter));
    r->setProperty("letter", QLatin1String(letter));
    // The check mark follows noteType_, so a type set before the window was made shows correctly
    // here.
    r->setChecked(QLatin1String(letter) == noteType_);
    types_->addButton(r);
    typeRow->addWidget(r);
    const QString l = QLatin1String(letter);
    // These three types have no visible button, but they stay in the group, so setNoteType("1")
    // can still check its button and filter by it.
    if (l == QLatin1String("1") || l == QLatin1String("2") || l == QLatin1String("3")) r->hide();
  }
  typeRow->addStretch(1);
  // buttonClicked comes only from the user's click, not from setChecked, so setNoteType can check
  // a button without being called again through this connection.
  connect(types_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { setNoteType(b->property("letter").toString()); });
  layout->insertWidget(1, typeBox);

  // The texts: eight language panes with their buttons, and the sheet with "G" and "1".."8".
  auto* texts = new QHBoxLayout;
  auto* paneGrid = new QGridLayout;
  // The panes are appended in language order, so panes_[n - 1] belongs to language n; showSelected
  // relies on this.
  for (int n = 1; n <= 8; ++n) {
    auto* label = new QLabel(languageName(n), w);
    label->setObjectName(QStringLiteral("Lan%1").arg(n));
    auto* pane = shownRichText(w, QStringLiteral("VOTN:Teacher%1").arg(n));
    // A line each at least: the eight panes, the theme words and the notes fit a 1366x768 screen
    // whole, so a button's message at the top is in view while the learner is at the bottom.
    pane->setMinimumHeight(28);
    auto* button = noteButton(w, QStringLiteral(">"), QStringLiteral("BL%1").arg(n).toLatin1().constData(),
                              QStringLiteral("Show %1").arg(languageName(n)));
    // The button's text is only ">", so the accessible name is what tells a screen reader which
    // language it shows.
    button->setAccessibleName(QStringLiteral("Show %1").arg(languageName(n)));
    button->setMaximumWidth(32);
    paneGrid->addWidget(label, n - 1, 0);
    paneGrid->addWidget(pane, n - 1, 1);
    paneGrid->addWidget(button, n - 1, 2);
    panes_.push_back(pane);
    connect(button, &QPushButton::clicked, this, [this, n] { pressLanguage(n); });
  }
  texts->addLayout(paneGrid, 1);
  sheet2_ = new QTabWidget(w);
  sheet2_->setObjectName(QStringLiteral("SHEET2"));
  memo_ = shownRichText(sheet2_, QStringLiteral("VOTN:Memo"));
  sheet2_->addTab(memo_, QStringLiteral("G"));
  // With "G" at tab 0, the tab index equals the language number, while sheetPanes_ starts at 0:
  // language 3 is tab 3 and sheetPanes_[2]. pressLanguage and showSheetText both depend on "G"
  // staying first.
  for (int n = 1; n <= 8; ++n) {
    auto* pane = shownRichText(sheet2_, QStringLiteral("Sheet:Teacher%1").arg(n));
    sheet2_->addTab(pane, QString::number(n));
    sheetPanes_.push_back(pane);
  }
  texts->addWidget(sheet2_, 1);
  connect(sheet2_, &QTabWidget::currentChanged, this, [this](int index) { showSheetText(index); });

  // The picture with its click region, in a column as wide as the wider picture whether a note
  // shows one or not, so choosing another note or type moves none of the panes beside it.
  auto* pictures = new QWidget(w);
  auto* pictureColumn = new QVBoxLayout(pictures);
  pictureColumn->setContentsMargins(0, 0, 0, 0);
  imageP_ = new QLabel(w);
  imageP_->setObjectName(QStringLiteral("IMAGEP"));
  imageP_->setFixedSize(120, 160);
  imageP_->setAlignment(Qt::AlignCenter);
  imageL_ = new QLabel(w);
  imageL_->setObjectName(QStringLiteral("IMAGEL"));
  imageL_->setFixedSize(180, 130);
  imageL_->setAlignment(Qt::AlignCenter);
  region_ = noteButton(w, QStringLiteral("Show large"), "REGION1", QStringLiteral("Show the picture large"));
  // Nothing is selected yet, so the pictures and the button start hidden; showPicture decides
  // their visibility for each note.
  imageP_->hide();
  imageL_->hide();
  region_->hide();
  // Either picture stands in one place of the taller one's height: "Show large" below stays put.
  auto* place = new QGridLayout;
  place->addWidget(imageP_, 0, 0, Qt::AlignCenter);
  place->addWidget(imageL_, 0, 0, Qt::AlignCenter);
  // A hidden label takes no room in a layout, so without this minimum the row would shrink with
  // the shorter picture or with none. Here it is max(160, 130) = 160.
  place->setRowMinimumHeight(0, std::max(imageP_->height(), imageL_->height()));
  pictureColumn->addLayout(place);
  pictureColumn->addWidget(region_);
  pictureColumn->addStretch(1);
  pictures->setFixedWidth(imageL_->width());
  texts->addWidget(pictures);
  layout->insertLayout(layout->count() - 1, texts, 2);
  // No picture is passed along: showPicture has already put the shown note's paths into
  // largePicture(context()).
  connect(region_, &QPushButton::clicked, this, [this] { procedures::call(context(), QLatin1String(ViewImageLarge2::Procedure)); });

  // The theme words and the learner's remark.
  auto* lower = new QHBoxLayout;
  auto* themeBox = new QGroupBox(QStringLiteral("ThemeLexo"), w);
  themeBox->setObjectName(QStringLiteral("ThemeLexo"));
  auto* themeLayout = new QVBoxLayout(themeBox);
  // The examples show in the boxes below (from themeWords_), not as columns a reader would read out.
  lexoList_ = new QTableWidget(0, 2, themeBox);
  lexoList_->setObjectName(QStringLiteral("LEXOLIST"));
  lexoList_->setHorizontalHeaderLabels({QStringLiteral("Learn Language"), QStringLiteral("Home Language")});
  lexoList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lexoList_->setSelectionMode(QAbstractItemView::SingleSelection);
  lexoList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lexoList_->horizontalHeader()->setStretchLastSection(true);
  lexoList_->verticalHeader()->hide();
  learnMore_ = new QPlainTextEdit(themeBox);
  learnMore_->setObjectName(QStringLiteral("LEARNMORE"));
  learnMore_->setReadOnly(true);
  homeMore_ = new QPlainTextEdit(themeBox);
  homeMore_->setObjectName(QStringLiteral("HOMEMORE"));
  homeMore_->setReadOnly(true);
  lexoList_->setMinimumHeight(60);
  learnMore_->setMinimumHeight(40);
  homeMore_->setMinimumHeight(40);
  auto* more = new QHBoxLayout;
  more->addWidget(learnMore_);
  more->addWidget(homeMore_);
  themeLayout->addWidget(lexoList_, 1);
  themeLayout->addLayout(more);
  auto* lexoButtons = new QHBoxLayout;
  auto* learn = noteButton(themeBox, QStringLiteral("Learn Vocabulary"), "BLEARNLEXO");
  auto* printLexo = noteButton(themeBox, QStringLiteral("Print Vocabulary List"), "BPRINTLEXO");
  lexoButtons->addWidget(learn);
  lexoButtons->addWidget(printLexo);
  themeLayout->addLayout(lexoButtons);
  lower->addWidget(themeBox, 1);
  // The signal also reports the column and the previous cell, which are dropped here. The row is
  // -1 when no cell is current, and pickThemeWord ignores that.
  connect(lexoList_, &QTableWidget::currentCellChanged, this, [this](int row) { pickThemeWord(row); });
  connect(learn, &QPushButton::clicked, this, [this] { callAround(QLatin1String(common::procedure::LexoTutor_Student_New)); });
  connect(printLexo, &QPushButton::clicked, this, [this] { callAround(QLatin1String(common::procedure::PrintWithExample)); });

  auto* notesBox = new QGroupBox(QStringLiteral("My Notes"), w);
  notesBox->setObjectName(QStringLiteral("MyNotesBox"));
  auto* notesLayout = new QVBoxLayout(notesBox);
  myNotes_ = shownRichText(notesBox, QStringLiteral("VOTN:MyNotes"));
  myNotes_->setToolTip(QStringLiteral("Student Notes"));
  notesLayout->addWidget(myNotes_, 1);
  auto* noteButtons = new QHBoxLayout;
  transfer_ = noteButton(notesBox, QStringLiteral("Copy"), "BTRANSFER", QStringLiteral("Copy to MyNotes"));
  transfer_->setAccessibleName(QStringLiteral("Copy to MyNotes"));
  // Off until showSelected finds a selected note of a type that may be copied.
  transfer_->setEnabled(false);
  auto* printNote = noteButton(notesBox, QStringLiteral("Print Note"), "BPRINTNOTE", QStringLiteral("Print selected"));
  noteButtons->addWidget(transfer_);
  noteButtons->addWidget(printNote);
  notesLayout->addLayout(noteButtons);
  lower->addWidget(notesBox, 1);
  layout->insertLayout(layout->count() - 1, lower, 2);
  connect(transfer_, &QPushButton::clicked, this, [this] { copyToMyNotes(); });
  connect(printNote, &QPushButton::clicked, this, [this] {
    if (selectedIndex() < 0) return;
    // Print_Note gets no argument, so the number is put into the global just before it starts.
    GLO.NoteNumber = std::int16_t(dictionary::dict(context()).VOTN.NO.toInt());
    procedures::start(QLatin1String(Print_Note::Procedure));
    refresh();
  });
}

int LessonThemeNotes::Kill() {
  // With the words gone, a late row change from the list fails the range check in pickThemeWord
  // and does nothing.
  themeWords_.clear();
  return BrowseBase::Kill();
}

// The type must be stored before refresh(), because acceptRecord filters by it. Before the window
// is made types_ is null, so no button is touched, showSelected returns at once, and addControls
// later checks the button that matches.
void LessonThemeNotes::setNoteType(const QString& type) {
  noteType_ = type;
  for (QAbstractButton* b : types_ ? types_->buttons() : QList<QAbstractButton*>())
    if (b->property("letter").toString() == type) b->setChecked(true);
  refresh();
  showSelected();
}

// Row i of the list is themeWords_[i], and pickThemeWord looks the examples up by that row.
// Sorting the table on its own would pair words with the wrong examples. The rows are created
// before the cells are set, and the table owns the items.
void LessonThemeNotes::fillThemeVocabulary() {
  themeWords_ = themeVocabulary(context());
  lexoList_->setRowCount(int(themeWords_.size()));
  for (int i = 0; i < int(themeWords_.size()); ++i) {
    const ThemeWord& t = themeWords_[size_t(i)];
    lexoList_->setItem(i, 0, new QTableWidgetItem(t.learn));
    lexoList_->setItem(i, 1, new QTableWidgetItem(t.home));
  }
}

void LessonThemeNotes::pickThemeWord(int row) {
  // Covers row -1 as well as a row beyond the words; the two example boxes then keep their text.
  if (row < 0 || row >= int(themeWords_.size())) return;
  themePosition_ = std::min(row + 1, 255);
  learnMore_->setPlainText(themeWords_[size_t(row)].learnMore);
  homeMore_->setPlainText(themeWords_[size_t(row)].homeMore);
}

void LessonThemeNotes::showPicture() {
  auto& t = dictionary::dict(context()).VOTN;
  const bool any = selectedIndex() >= 0;
  // Without a selection an empty NotePicture is used, so both labels are hidden and the paths for
  // the large view are cleared too, rather than left from the note shown before.
  const NotePicture p = any ? notePicture(t.IMAGEIS.str(), t.IMAGE.str(), GLO.D_DataPath.str()) : NotePicture{};
  LargePicture& large = largePicture(context());
  large.landscape = p.landscape;
  large.portrait = p.portrait;
  imageP_->setVisible(!p.portrait.isEmpty());
  imageL_->setVisible(!p.landscape.isEmpty());
  region_->setVisible(p.shown());
  showScaled(imageP_, p.portrait);
  showScaled(imageL_, p.landscape);
}

// Refills everything that depends on the selected note. With no selection, as when a type has no
// notes, the record buffer may still hold some other note, so each text is blanked instead of
// being read from it.
void LessonThemeNotes::showSelected() {
  if (!window()) return;
  auto& t = dictionary::dict(context()).VOTN;
  const bool any = selectedIndex() >= 0;
  if (any) GLO.NoteNumber = std::int16_t(t.NO.toInt());
  showPicture();
  // The message tells how the last copy went and would be misleading beside another note, so both
  // the global and its label are emptied.
  GLO.Message2 = "";
  message2_->clear();
  const QString type = t.Type.str();
  transfer_->setEnabled(any && (type == QLatin1String("T") || type == QLatin1String("W")));
  languageIs_->setText(any ? t.LANGUAGEIS.str() : QString());
  header_->setText(any ? t.HEADER.str() : QString());
  for (int n = 1; n <= 8; ++n) {
    const size_t i = size_t(n - 1);
    // The panes on the left are always visible and take their text now. The sheet's tabs are only
    // marked stale, so formatted text is laid out a second time only for a tab the learner opens.
    sheetTexts_[i] = any ? t.field(QStringLiteral("VOTN:TEACHER%1").arg(n)).str() : QString();
    panes_[i]->setStoredText(sheetTexts_[i]);
    sheetStale_[i] = true;
  }
  // The open tab has to be filled here, because choosing another note does not change the tab and
  // so currentChanged does not fire. On "G" the call does nothing; the memo is set just below.
  showSheetText(sheet2_->currentIndex());
  memo_->setStoredText(any ? t.Memo.str() : QString());
  myNotes_->setStoredText(any ? t.MyNotes.str() : QString());
}

void LessonThemeNotes::showSheetText(int tab) {
  // Turns away "G" (0) and -1, the index of a sheet without a current tab, before the index is
  // used on the arrays.
  if (tab < 1 || tab > 8) return;
  const size_t i = size_t(tab - 1);
  // The flag is set by showSelected for each note and cleared on first showing: opening tab 3,
  // leaving it and coming back sets its text once, until another note is chosen.
  if (!sheetStale_[i]) return;
  sheetStale_[i] = false;
  sheetPanes_[i]->setStoredText(sheetTexts_[i]);
}

void LessonThemeNotes::pressLanguage(int language) {
  // If the tab changes, currentChanged runs showSheetText, which fills it; nothing needs to be
  // filled here.
  sheet2_->setCurrentIndex(toggle_.press(language));
}

void LessonThemeNotes::copyToMyNotes() {
  if (selectedIndex() < 0) return;
  // copyTeacherNoteToOwn gets only the tables, so the note to copy must be in the record buffer;
  // other rows may have been loaded since the selection, and this brings the selected one back.
  list().fetch(selectedIndex());
  // The lesson menu leaves the header of the last lesson it listed in the buffer, not
  // necessarily the chosen one: the copy names the lesson whose notes these are.
  auto& d = dictionary::dict(context());
  // With no lesson number there is no header to look up, and the buffer stays as it is.
  if (GLO.HeadNumber > 0) {
    // The key value goes into the buffer first, because the fetch looks up the record by what
    // RefNO's field holds: for HeadNumber 12 it reads header 12.
    d.VOH.NUMBER = int(GLO.HeadNumber);
    d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);
  }
  const NoteCopy copy = copyTeacherNoteToOwn(d);
  message2_->setText(copy.message);
}

// The called procedure works on the same global fields and record buffers, so the list is read
// again and the panes are refilled afterwards. showSelected also clears a copy message still on
// display.
void LessonThemeNotes::callAround(const QString& procedure) {
  procedures::call(context(), procedure);
  refresh();
  showSelected();
}

// Must run before anything calls this window by its name. The factory makes a new object each time
// it runs, so the note type starts again at "A".
void registerLessonThemeNotes() {
  procedures::define(QLatin1String(LessonThemeNotes::Procedure),
                     [](Context& c) { return std::make_unique<LessonThemeNotes>(c); });
}

}  // namespace lexo::grammar
