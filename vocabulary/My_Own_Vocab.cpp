// The own-vocabulary window; see My_Own_Vocab.h.
#include "My_Own_Vocab.h"
#include "common/ProcedureNames.h"
#include "Print_Vocabulary_List_OWN.h"
#include "platform/window/WindowKeys.h"

#include "common/OwnWordMedia.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/RecordingDotWatch.h"
#include "common/MediaNames.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/WholeText.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace lexo::vocabulary {

using namespace common;  // the search, the copy, own-word media and the recording toggle

using dictionary::GLO;

// The letter "A" lets every record through without looking at its own letter; otherwise the
// clipped letter must equal the chosen one exactly, capitals included. With "D" chosen a record
// holding "D" passes and one holding "O" does not, and a record with a blank letter shows under
// "A" but under none of the other radio buttons.
bool ownWordPassesFilter(const QString& wordFilter, const QString& lexoFilter) {
  return lexoFilter == QLatin1String("A") || text::clipped(wordFilter) == lexoFilter;
}

namespace {

// Scales the picture to fit the label's present size with its proportions kept: in a 140 by 110
// label a 400 by 200 picture becomes 140 by 70. A picture that cannot be loaded clears the label,
// so the one before it never stays. The "picture" property holds the path asked for, even when
// nothing was loaded from it.
void showPicture(QLabel* label, const QString& programPath) {
  if (!label) return;
  const QPixmap pixmap = common::loadPicture(programPath);
  label->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  label->setProperty("picture", programPath);
}

// The size is fixed because showPicture scales to label->size(); a label left to the layout could
// still have a provisional size when the first picture arrives.
QLabel* pictureLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setFixedSize(140, 110);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::StyledPanel);
  return l;
}

QPushButton* pushButton(QWidget* parent, const QString& text, const char* name, const QString& tip = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

// The columns of the result list, headed as the course heads them.
const char* const List3Headers[] = {"WT",        "Lang A",     "Lang B",     "Lang C",     "Word Type A", "Word Type B",
                                    "Word Type C", "Grammar A", "Grammar B", "Grammar C", "Forms A",     "Forms B",
                                    "Forms C",   "Synonyms A", "Synonyms B", "Synonyms C"};

}  // namespace

My_Own_Vocab::My_Own_Vocab(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_Own) {}

// The last column names no field: its text comes from columnText, which knows it by its position,
// 13 counted from 0. A column added or removed before it must change that number too.
std::vector<BrowseColumn> My_Own_Vocab::columns() const {
  return {{QStringLiteral("VMEIN:ExerciseNO"), QStringLiteral("NO"), 40},
          {QStringLiteral("VMEIN:Sentence1"), QStringLiteral("Home"), 150},
          {QStringLiteral("VMEIN:Sentence2"), QStringLiteral("Learn"), 150},
          {QStringLiteral("VMEIN:WORDTYPE"), QStringLiteral("WT"), 40},
          {QStringLiteral("VMEIN:DICTNUMBER"), QStringLiteral("DicNo"), 50},
          {QStringLiteral("VMEIN:Filter"), QStringLiteral("F"), 24},
          {QStringLiteral("VMEIN:FROM"), QStringLiteral("From"), 90},
          {QStringLiteral("VMEIN:DIRECT"), QStringLiteral("DCT"), 36},
          {QStringLiteral("VMEIN:LANA"), QStringLiteral("L A"), 30},
          {QStringLiteral("VMEIN:LANB"), QStringLiteral("LB"), 30},
          {QStringLiteral("VMEIN:IMAGE"), QStringLiteral("Image"), 0, true},
          {QStringLiteral("VMEIN:HEADERNO"), QStringLiteral("HNO"), 40},
          {QStringLiteral("VMEIN:IMAGENAME"), QStringLiteral("Image Name"), 90},
          {QString(), QStringLiteral("Lexo Filter"), 0, true}};
}

std::vector<BrowseOrder> My_Own_Vocab::orders() const {
  return {{QStringLiteral("by NO"), QStringLiteral("VMEIN:NO")},
          {QStringLiteral("by Home"), QStringLiteral("VMEIN:Lan1Key")},
          {QStringLiteral("by Learn"), QStringLiteral("VMEIN:Lan2Key")}};
}

// Judges the record now in the VMEIN buffer, so the record must have been read before the call.
// recount reads nothing but VMEIN:Filter for this test; if the test comes to use another field,
// that field must be added to the columns read there.
bool My_Own_Vocab::acceptRecord() {
  return ownWordPassesFilter(dictionary::dict(context()).VMEIN.Filter.str(), lexoFilter_);
}

// Column 13 shows the letter of the chosen filter, the same in each row; the other columns are
// left to the base.
QString My_Own_Vocab::columnText(int column) {
  if (column == 13) return lexoFilter_;
  return BrowseBase::columnText(column);
}

void My_Own_Vocab::openTables() {
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  addTable(d.Relate.DictioIndex);
  addTable(d.Relate.DictionaryA);
}

// The list and its buttons already exist when this runs. It adds the Print button, the filter row
// and the two tabs, and ends by filling the three word lines, which must exist by then.
void My_Own_Vocab::addControls(QWidget* w, QBoxLayout* layout) {
  listView()->setObjectName(QStringLiteral("BrowseLexo"));
  // Viewing only, the list has no buttons that write.
  if (insertButton()) {
    insertButton()->setObjectName(QStringLiteral("Insert:2"));
    insertButton()->setToolTip(QStringLiteral("Add new Word."));
    changeButton()->setObjectName(QStringLiteral("Change:2"));
    changeButton()->setToolTip(QStringLiteral("Change Word."));
    deleteButton()->setObjectName(QStringLiteral("Delete:2"));
    deleteButton()->setToolTip(QStringLiteral("Delete Word"));
  }
  closeButton()->setToolTip(QStringLiteral("Close and Exit"));
  auto* print = pushButton(w, QStringLiteral("&Print"), "BPrint", QStringLiteral("Print Vocab"));
  // The layout's last item is taken to be the button row, so this must run before the tabs are
  // added at the end. Print goes in front of the row's last item: in a row of four it takes index
  // 3 and the fourth moves behind it. If the last item is not a box layout, the cast gives null
  // and Print is not put into a row.
  if (auto* row = qobject_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout()))
    row->insertWidget(row->count() - 1, print);
  connect(print, &QPushButton::clicked, this, [this] { this->print(); });

  // The filter with its count.
  auto* filterRow = new QHBoxLayout;
  auto* filterBox = new QGroupBox(QStringLiteral("Lexo Filter"), w);
  filterBox->setObjectName(QStringLiteral("LexoFilter"));
  auto* filterLayout = new QHBoxLayout(filterBox);
  filter_ = new QButtonGroup(this);
  const std::pair<const char*, const char*> radios[] = {
      {"All", "A"}, {"Own", "O"}, {"Dictionary", "D"}, {"Flashcard", "F"}, {"Test", "T"}};
  for (const auto& [label, letter] : radios) {
    auto* r = new QRadioButton(QLatin1String(label), filterBox);
    r->setObjectName(QStringLiteral("LexoFilter:") + QLatin1String(letter));
    // The letter travels with the button as a property, so the click handler hands it to setFilter
    // without knowing which button was pressed.
    r->setProperty("letter", QLatin1String(letter));
    // The button of the current filter starts checked. This does not start a reload, since
    // buttonClicked is not sent for a change made by setChecked.
    r->setChecked(QLatin1String(letter) == lexoFilter_);
    filter_->addButton(r);
    filterLayout->addWidget(r);
  }
  connect(filter_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { setFilter(b->property("letter").toString()); });
  filterRow->addWidget(filterBox, 1);
  auto* countLabel = new QLabel(QStringLiteral("Count:"), w);
  count_ = new QLineEdit(w);
  count_->setObjectName(QStringLiteral("CountRecords"));
  count_->setReadOnly(true);
  count_->setMaximumWidth(70);
  countLabel->setBuddy(count_);
  filterRow->addWidget(countLabel);
  filterRow->addWidget(count_);
  // Index 1 puts the filter row directly below the layout's first item.
  layout->insertLayout(1, filterRow);

  auto* tabs = new QTabWidget(w);
  tabs->setObjectName(QStringLiteral("Sheet2"));

  // The selected word with its picture and sounds.
  auto* wordPage = new QWidget(tabs);
  auto* wordGrid = new QGridLayout(wordPage);
  auto readOnly = [&](const char* name) {
    auto* e = new QLineEdit(wordPage);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
  };
  headerNo_ = readOnly("VMEIN:HEADERNO");
  sentence1_ = readOnly("VMEIN:Sentence1");
  sentence2_ = readOnly("VMEIN:Sentence2");
  from_ = new QLabel(wordPage);
  from_->setObjectName(QStringLiteral("VMEIN:FROM"));
  imageName_ = new QLabel(wordPage);
  imageName_->setObjectName(QStringLiteral("VMEIN:IMAGENAME"));
  wordType_ = new QLabel(wordPage);
  wordType_->setObjectName(QStringLiteral("VMEIN:WORDTYPE"));
  wordGrid->addWidget(new QLabel(QStringLiteral("Lesson:"), wordPage), 0, 0);
  wordGrid->addWidget(headerNo_, 0, 1);
  wordGrid->addWidget(new QLabel(QStringLiteral("Home:"), wordPage), 1, 0);
  wordGrid->addWidget(sentence1_, 1, 1);
  wordGrid->addWidget(new QLabel(QStringLiteral("Learn:"), wordPage), 2, 0);
  wordGrid->addWidget(sentence2_, 2, 1);
  auto* facts = new QHBoxLayout;
  facts->addWidget(wordType_);
  facts->addWidget(from_);
  facts->addWidget(imageName_);
  wordGrid->addLayout(facts, 3, 1);
  recordHome_ = pushButton(wordPage, QStringLiteral("Record Home"), "BRecordH");
  recordLearn_ = pushButton(wordPage, QStringLiteral("Record Learn"), "BRecordL");
  play1_ = pushButton(wordPage, QStringLiteral("Play Home"), "Play1");
  play2_ = pushButton(wordPage, QStringLiteral("Play Learn"), "Play2");
  indicator_ = new RecordIndicator(wordPage);
  indicator_->setObjectName(QStringLiteral("ImageRecord"));
  indicator_->showPicture(QLatin1String(common::OpeningDot));
  // A recording of this window stopped from another window: the buttons rest with the dot.
  new RecordingDotWatch(indicator_, [this](bool recording) {
    if (!recording) showSelected();
  });
  soundFileLabel_ = new QLabel(wordPage);
  soundFileLabel_->setObjectName(QStringLiteral("SoundFile"));
  auto* sounds = new QHBoxLayout;
  for (QWidget* c : std::initializer_list<QWidget*>{recordHome_, play1_, recordLearn_, play2_, indicator_}) sounds->addWidget(c);
  sounds->addStretch(1);
  wordGrid->addLayout(sounds, 4, 0, 1, 2);
  wordGrid->addWidget(soundFileLabel_, 5, 0, 1, 2);
  image2_ = pictureLabel(wordPage, "Image2");
  wordGrid->addWidget(image2_, 0, 2, 5, 1);
  connect(recordHome_, &QPushButton::clicked, this, [this] { recordSide(QStringLiteral("A")); });
  connect(recordLearn_, &QPushButton::clicked, this, [this] { recordSide(QStringLiteral("B")); });
  connect(play1_, &QPushButton::clicked, this, [this] { playSide(OwnSide::Home); });
  connect(play2_, &QPushButton::clicked, this, [this] { playSide(OwnSide::Learn); });
  tabs->addTab(wordPage, QStringLiteral("Word"));

  // The dictionary panel.
  auto* info = new QWidget(tabs);
  auto* infoLayout = new QVBoxLayout(info);
  auto* heading = new QLabel(QStringLiteral("Dictionary / Wörterbuch"), info);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  infoLayout->addWidget(heading);
  auto* findRow = new QGridLayout;
  findHome_ = new QLineEdit(info);
  findHome_->setObjectName(QStringLiteral("FindWordHome"));
  findHome_->setMaxLength(25);
  findLearn_ = new QLineEdit(info);
  findLearn_->setObjectName(QStringLiteral("FindWordLearn"));
  findLearn_->setMaxLength(25);
  scanHome_ = pushButton(info, QStringLiteral("Search"), "ScanHome", QStringLiteral("Search the home word"));
  scanLearn_ = pushButton(info, QStringLiteral("Search"), "ScanLearn", QStringLiteral("Search the learn word"));
  findRow->addWidget(new QLabel(GLO.LanguageHomeShow.str() + QLatin1Char(':'), info), 0, 0);
  findRow->addWidget(findHome_, 0, 1);
  findRow->addWidget(scanHome_, 0, 2);
  findRow->addWidget(new QLabel(GLO.LanguageLearnShow.str() + QLatin1Char(':'), info), 1, 0);
  findRow->addWidget(findLearn_, 1, 1);
  findRow->addWidget(scanLearn_, 1, 2);
  message1_ = new QLabel(info);
  message1_->setObjectName(QStringLiteral("GLO:Message1"));
  // Room for the longest status from the start: the word entries beside it keep their width
  // whatever a search says.
  int statusWidth = 0;
  for (const QString& status : DictionarySearch::statusTexts())
    statusWidth = std::max(statusWidth, message1_->fontMetrics().horizontalAdvance(status));
  message1_->setMinimumWidth(statusWidth);
  message2_ = new QLabel(info);
  message2_->setObjectName(QStringLiteral("GLO:Message2"));
  gotcha_ = new QLabel(QStringLiteral("0"), info);
  gotcha_->setObjectName(QStringLiteral("Gotcha"));
  findRow->addWidget(message1_, 0, 3);
  findRow->addWidget(message2_, 1, 3);
  findRow->addWidget(new QLabel(QStringLiteral("Found:"), info), 0, 4);
  findRow->addWidget(gotcha_, 0, 5);
  infoLayout->addLayout(findRow);
  window::setTakesEnter(findHome_);
  // Enter in an entry and the Search button beside it do the same; the argument tells which entry
  // is searched, false for home and true for learn.
  connect(findHome_, &QLineEdit::returnPressed, this, [this] { scan(false); });
  window::setTakesEnter(findLearn_);
  connect(findLearn_, &QLineEdit::returnPressed, this, [this] { scan(true); });
  connect(scanHome_, &QPushButton::clicked, this, [this] { scan(false); });
  connect(scanLearn_, &QPushButton::clicked, this, [this] { scan(true); });

  resultRow_ = new QHBoxLayout;
  // The result list is made when the page is first shown; till then the room it asks for (the
  // fixed size any scrolled list asks for) keeps the page, and so the window, laid out as with it.
  resultRow_->addSpacerItem(new QSpacerItem(256, 192, QSizePolicy::Expanding, QSizePolicy::Expanding));
  resultRow_->setStretch(0, 1);
  imageWord_ = pictureLabel(info, "ImageWord");
  resultRow_->addWidget(imageWord_);
  infoLayout->addLayout(resultRow_, 1);
  for (int c = 0; c < 3; ++c) {
    rowText_[c] = new QLabel(info);
    rowText_[c]->setObjectName(QStringLiteral("Row%1").arg(QLatin1Char(char('A' + c))));
    rowText_[c]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A word with long grammar notes or synonyms never widens the window past the screen (its
    // status, Copy and Close with it): the line shows it whole in a smaller size.
    rowText_[c]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window::showTextWhole(rowText_[c]);
    infoLayout->addWidget(rowText_[c]);
  }
  auto* actions = new QHBoxLayout;
  auto* playA = pushButton(info, QStringLiteral("Play Word A"), "PlayWordLearn");
  auto* playB = pushButton(info, QStringLiteral("Play Word B"), "PlayWordHome");
  auto* copy = pushButton(info, QStringLiteral("Copy to My Vocabulary"), "MakeCopy");
  actions->addWidget(playA);
  actions->addWidget(playB);
  actions->addStretch(1);
  actions->addWidget(copy);
  infoLayout->addLayout(actions);
  // Column 0 is the language that was searched and column 1 the other one of the pair, so which
  // language each button speaks changes with the direction of the last search.
  connect(playA, &QPushButton::clicked, this, [this] { playDictionaryWord(0); });
  connect(playB, &QPushButton::clicked, this, [this] { playDictionaryWord(1); });
  connect(copy, &QPushButton::clicked, this, [this] { copyWord(); });
  tabs->addTab(info, QStringLiteral("Info"));
  // Connected after both pages were added, so adding them does not build the result list. It is
  // built once the dictionary page is visible, and later changes of tab find it already made.
  connect(tabs, &QTabWidget::currentChanged, this, [this, info](int) {
    if (info->isVisible()) makeResultList();
  });

  layout->addWidget(tabs);
  // The own words keep room for several rows beside the panel below them.
  listView()->setMinimumHeight(150);
  w->resize(860, 760);
  // The list enables "Change" with every reload; this window keeps it disabled.
  connect(listView()->model(), &QAbstractItemModel::modelReset, this, [this] {
    if (changeButton()) changeButton()->setEnabled(false);
    // Counted with the first reading of the list, so the count shows with it; a list whose
    // file was refused (held past the wait) is not asked again: one refusal per press.
    if (!counted_ && primary().isPhysicallyOpen()) recount();
  });
  // No search has run yet, so this puts the language headings into the three lines, in the order
  // of the current search direction.
  showRow(row_);
}

// May be called any number of times; the list is made by the first call. Both the tab change and
// showSearch call it, so a search result always finds a list to fill. The picture label supplies
// the parent page, so addControls must have made it.
void My_Own_Vocab::makeResultList() {
  if (list3_) return;
  QWidget* info = imageWord_->parentWidget();
  list3_ = new QTableWidget(0, int(std::size(List3Headers)), info);
  list3_->setObjectName(QStringLiteral("List3"));
  QStringList headers;
  for (const char* h : List3Headers) headers << QLatin1String(h);
  list3_->setHorizontalHeaderLabels(headers);
  list3_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list3_->setSelectionMode(QAbstractItemView::SingleSelection);
  list3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list3_->verticalHeader()->hide();
  list3_->setMinimumHeight(90);
  // Item 0 is still the spacer that held the room. takeAt removes it from the layout and hands it
  // to the caller, hence the delete. The list goes in at the same index with the same stretch of
  // 1, so the picture keeps its place to the right.
  delete resultRow_->takeAt(0);
  resultRow_->insertWidget(0, list3_, 1);
  // A child made under a page that is already visible starts hidden, so it has to be shown
  // explicitly.
  list3_->show();
  connect(list3_, &QTableWidget::cellClicked, this, [this](int row, int) { takeListRow(row); });
}

void My_Own_Vocab::takeOpened() {
  // The report prints what the window shows from the start.
  GLO.GuessLetter = lexoFilter_;
  if (changeButton()) changeButton()->setEnabled(false);
  showSelected();
}

// The letter must be stored before the reload and the count, because acceptRecord reads it for
// both. GLO.GuessLetter is kept equal to it for the printed report. The count is taken explicitly,
// since after the first count a reload no longer brings one.
void My_Own_Vocab::setFilter(const QString& letter) {
  lexoFilter_ = letter;
  GLO.GuessLetter = letter;
  refresh();
  recount();
}

void My_Own_Vocab::takeOrderChanged(int) {
  // An order by a word leaves out the records without one.
  recount();
}

// An insert or a delete moves the count by one without reading the file through. A request that
// was not completed leaves the count alone.
void My_Own_Vocab::takeUpdated(int request, int response, std::int64_t row) {
  if (response != RequestCompleted) return;
  if (request == InsertRecord) countWritten(+1, row);
  else if (request == DeleteRecord) countWritten(-1, row);
  else recount();  // a changed word may have left the filter or the order
}

// Finds the count in one of two ways: from the file's own total when nothing can be left out,
// otherwise by reading the file through in the list's order and testing each record. Of 120
// records with 45 holding "D", filter "D" gives 45 by the second way, provided the order leaves
// none of them out. records_ keeps the total of 120 for countWritten to compare with.
void My_Own_Vocab::recount() {
  counted_ = true;
  tables::FileManager& file = primary();
  records_ = file.records();
  const tables::KeyDecl* key = list().key();
  // An optional key leaves out records, so with such an order the file's total could be too high
  // even under "A", and the records have to be read through.
  if (lexoFilter_ == QLatin1String("A") && !(key && key->optional)) {
    countRecords_ = int(records_);
  } else {
    // The walk below reads into the file's one buffer, which the rest of the window uses as the
    // selected record. Its contents and the current row are therefore kept and put back
    // afterwards.
    tables::Record saved(file.decl());
    saved.copyFrom(file.buffer());
    const std::int64_t current = file.currentRow();
    // Only the filter letter is read, which is all that acceptRecord needs, so counting a long
    // list does not fetch whole records.
    file.setReadColumns({file.decl().slotOf(QStringLiteral("VMEIN:Filter"))});
    file.setOrder(key);
    int count = 0;
    while (file.next() == tables::Status::Ok)
      if (acceptRecord()) ++count;
    // Full reading has to be restored before the fetch below, or the current record would come
    // back with its filter letter alone.
    file.setReadColumns({});
    // A record read in part is never current: the one that was is made current again.
    if (current > 0) file.fetchRow(current);
    // This comes after the fetch because the fetch fills the buffer from the file. The saved
    // contents may differ from the file, for instance in the IMAGE path that showSelected
    // shortens, and would otherwise be lost.
    file.buffer().copyFrom(saved);
    countRecords_ = count;
  }
  showCount();
}

// Adjusts the count after one record was added (+1) or deleted (-1). The file's total must have
// moved by exactly that much since the last count: with 120 known, an insert must give 121. If it
// gives 122, something else was written too, and everything is counted afresh.
void My_Own_Vocab::countWritten(int added, std::int64_t row) {
  const std::int64_t records = primary().records();
  if (records != records_ + added) {
    recount();
    return;
  }
  records_ = records;
  // A deleted word was one of the list's; an added one counts when the list shows it.
  if (added < 0) countRecords_ = std::max(countRecords_ - 1, 0);
  else if (listed(row)) ++countRecords_;
  showCount();
}

// Tells whether the list, in its present order and filter, shows the record with this row number.
// It positions the file at the row and reads one record; if another record or none comes back, the
// order does not contain the row. acceptRecord stands last because it judges the record just read.
// The buffer is put back in either case; a row of zero or less is never listed.
bool My_Own_Vocab::listed(std::int64_t row) {
  if (row <= 0) return false;
  tables::FileManager& file = primary();
  tables::Record saved(file.decl());
  saved.copyFrom(file.buffer());
  // Read in the list's own order, so that an order leaving the record out is seen as it is.
  const bool shows = file.setOrderAtRow(list().key(), row, true) == tables::Status::Ok &&
                     file.next() == tables::Status::Ok && file.lastRowRead() == row && acceptRecord();
  file.buffer().copyFrom(saved);
  return shows;
}

void My_Own_Vocab::showCount() {
  if (count_) count_->setText(QString::number(countRecords_));
}

// Fills the word page from the record in the buffer. It can be called before addControls has made
// the page, which the test of image2_ catches. With no row selected the fields are blanked, since
// the buffer may still hold an earlier record, and recording and playing are disabled.
void My_Own_Vocab::showSelected() {
  // The list enables "Change" with every selection; this window keeps it disabled.
  if (changeButton()) changeButton()->setEnabled(false);
  if (!image2_) return;
  auto& v = dictionary::dict(context()).VMEIN;
  const bool any = selectedIndex() >= 0;
  // The drive is taken off because the path is appended to the program's data path below. The
  // field is changed in the buffer; nothing is written to the file here.
  v.IMAGE = pathWithoutDrive(v.IMAGE.str());
  showPicture(image2_, any ? GLO.D_DataPath.str() + v.IMAGE.str() : QString());
  headerNo_->setText(any ? v.HEADERNO.str() : QString());
  sentence1_->setText(any ? v.Sentence1.str() : QString());
  sentence2_->setText(any ? v.Sentence2.str() : QString());
  from_->setText(any ? v.FROM.str() : QString());
  imageName_->setText(any ? v.IMAGENAME.str() : QString());
  wordType_->setText(any ? v.WORDTYPE.str() : QString());
  // A dictionary word sounds as the course speaks it; only own words are recorded.
  const bool direct = any && v.DIRECT.toInt() == 1;
  recordHome_->setEnabled(any && !direct);
  recordLearn_->setEnabled(any && !direct);
  play1_->setEnabled(any);
  play2_->setEnabled(any);
}

// Works as a toggle: one press starts the recording, the next press of the same button ends it.
// Meanwhile the other record button and both play buttons are disabled, so the second press can
// only come from the side being recorded. The file name is built from the word's text and its
// side.
void My_Own_Vocab::recordSide(const QString& selector) {
  recordSelector_ = selector;
  auto& v = dictionary::dict(context()).VMEIN;
  const bool home = selector == QLatin1String("A");
  soundFile_ = home ? ownWordRecordingFile(v.Sentence1.str(), OwnSide::Home)
                    : ownWordRecordingFile(v.Sentence2.str(), OwnSide::Learn);
  soundFileLabel_->setText(soundFile_);
  (home ? recordLearn_ : recordHome_)->setEnabled(false);
  play1_->setEnabled(false);
  play2_->setEnabled(false);
  // While recording runs, the buttons stay as set above. In every other outcome they are enabled
  // again, and showSelected then has the last word, disabling what the selected record does not
  // allow.
  if (RecordSound(*this, indicator_, soundFile_) == RecordToggle::Started) return;
  recordHome_->setEnabled(true);
  recordLearn_->setEnabled(true);
  play1_->setEnabled(true);
  play2_->setEnabled(true);
  showSelected();
}

// Home goes with Sentence1 and LANA, Learn with Sentence2 and LANB. Unlike recordSide, the file
// chosen also depends on DIRECT, so a dictionary word and an own word with the same text can lead
// to different sounds.
void My_Own_Vocab::playSide(OwnSide side) {
  auto& v = dictionary::dict(context()).VMEIN;
  const bool home = side == OwnSide::Home;
  soundFile_ = ownWordSoundFile(v.DIRECT.toInt() == 1, home ? v.Sentence1.str() : v.Sentence2.str(),
                                home ? v.LANA.str() : v.LANB.str(), side);
  soundFileLabel_->setText(soundFile_);
  PlaySound(soundFile_, window());
}

void My_Own_Vocab::scan(bool byLearnWord) {
  (byLearnWord ? findHome_ : findLearn_)->clear();
  // The direction and both language codes are kept after the search, because showRow, the play
  // buttons and copyWord need them for the row found. codeA_ is always the language searched in:
  // with German as home and English to learn, a learn search puts the English code in codeA_ and
  // the German one in codeB_.
  byLearnWord_ = byLearnWord;
  codeA_ = byLearnWord ? GLO.LanguageLearn.str() : GLO.LanguageHome.str();
  codeB_ = byLearnWord ? GLO.LanguageHome.str() : GLO.LanguageLearn.str();
  scanHome_->setEnabled(false);
  scanLearn_->setEnabled(false);
  // The search calls this while it runs, so status and number found move along before the result
  // is there. Both Search buttons stay disabled until run returns.
  DictionarySearch search(dictionary::dict(context()), [this](const DictionarySearchResult& r) {
    message1_->setText(r.status);
    message2_->setText(GLO.Message2.str());
    gotcha_->setText(QString::number(r.gotcha));
  });
  // The whole result is kept, since takeListRow later picks its rows from it by number.
  search_ = search.run({(byLearnWord ? findLearn_ : findHome_)->text(), codeA_, codeB_, GLO.LanguageThird.str()});
  showSearch(search_);
  scanHome_->setEnabled(true);
  scanLearn_->setEnabled(true);
}

// Shows a finished search: the list of all rows, the current row in the three lines and the
// picture. The current row comes with the result and is what Play and Copy use until another row
// is clicked.
void My_Own_Vocab::showSearch(const DictionarySearchResult& result) {
  makeResultList();
  message1_->setText(result.status);
  message2_->setText(GLO.Message2.str());
  gotcha_->setText(QString::number(result.gotcha));
  list3_->clearContents();
  list3_->setRowCount(int(result.rows.size()));
  for (int i = 0; i < int(result.rows.size()); ++i) {
    const DictionaryRow& r = result.rows[size_t(i)];
    // The cells must follow the order of List3Headers: the word type first, then five groups of
    // three languages. Grammar B, for example, is group 2, language 1, so it lands in column 1 + 3
    // * 2 + 1 = 8. The columns headed Grammar take grammarBracket and those headed Forms take
    // grammar.
    QStringList cells{r.wordType};
    for (const DictionaryColumn& c : r.column) cells << c.word;
    for (const DictionaryColumn& c : r.column) cells << c.wordType;
    for (const DictionaryColumn& c : r.column) cells << c.grammarBracket;
    for (const DictionaryColumn& c : r.column) cells << c.grammar;
    for (const DictionaryColumn& c : r.column) cells << c.synonyms;
    for (int c = 0; c < cells.size(); ++c) list3_->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  row_ = result.current;
  showRow(row_);
  // The picture of what the search found, or none: never the previous word's.
  const QString picture = result.pictureName ? text::clipped(*result.pictureName) : QString();
  showPicture(imageWord_, picture.isEmpty() ? QString() : dictionaryPictureFile(picture));
}

// Writes one line per language, the searched one first, the third language last. Empty parts are
// removed before joining so that they leave no gaps: word "Haus", no word type and grammar "das"
// give "Haus  das" after the heading. The direction must be set before the call, as the headings
// depend on it.
void My_Own_Vocab::showRow(const DictionaryRow& row) {
  const QString heads[3] = {byLearnWord_ ? GLO.LanguageLearnShow.str() : GLO.LanguageHomeShow.str(),
                            byLearnWord_ ? GLO.LanguageHomeShow.str() : GLO.LanguageLearnShow.str(),
                            GLO.LanguageThirdShow.str()};
  for (int c = 0; c < 3; ++c) {
    const DictionaryColumn& col = row.column[size_t(c)];
    QStringList parts{col.word, col.wordType, col.grammarBracket, col.grammar, col.info, col.synonyms};
    parts.removeAll(QString());
    rowText_[c]->setText(heads[c] + QStringLiteral(": ") + parts.join(QStringLiteral("  ")));
    rowText_[c]->setToolTip(rowText_[c]->text());
  }
}

// The clicked row number is used directly as an index into search_.rows, which holds because the
// list is filled in that order and sorting is not switched on. A number outside the result keeps
// the row shown before.
void My_Own_Vocab::takeListRow(int index) {
  if (index >= 0 && index < int(search_.rows.size())) row_ = search_.rows[size_t(index)];
  showRow(row_);
  showPicture(imageWord_, dictionaryPictureFile(row_.pictureName));
}

// The sound needs the word together with its language: column 0 takes codeA_, any other column
// codeB_, as the last search set them.
void My_Own_Vocab::playDictionaryWord(int column) {
  soundFile_ = dictionaryWordSoundFile(row_.column[size_t(column)].word, column == 0 ? codeA_ : codeB_);
  soundFileLabel_->setText(soundFile_);
  PlaySound(soundFile_, window());
}

// Copies the row now shown, with the direction and codes of its search. The message appears
// whatever the outcome; unless the word was copied, list and count stay as they are. The count
// relies on the file still standing on the new record, so it comes before the reload, which reads
// the file again.
void My_Own_Vocab::copyWord() {
  const CopyResult r = CopyWordToOwn(context()).copy({row_, byLearnWord_, codeA_, codeB_, search_.gotcha});
  message2_->setText(r.message);
  if (r.outcome != CopyOutcome::Copied) return;
  countWritten(+1, primary().currentRow());
  refresh();
}

// Starts the report if its procedure is defined; otherwise the press does nothing. The filter is
// not passed here: it reaches the report through GLO.GuessLetter.
void My_Own_Vocab::print() {
  if (!procedures::isDefined(QLatin1String(common::procedure::Print_Vocabulary_List_OWN))) return;
  procedures::start(QLatin1String(Print_Vocabulary_List_OWN::Procedure));
}

void registerMy_Own_Vocab() {
  procedures::define(QLatin1String(My_Own_Vocab::Procedure), [](Context& c) { return std::make_unique<My_Own_Vocab>(c); });
}

}  // namespace lexo::vocabulary
