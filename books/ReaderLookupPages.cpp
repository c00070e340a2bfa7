/*
 * Drives a dictionary search and a topic list from two independent pages that share only the
 * globals and the table buffers. On the word page a search fills result_, and current_ holds a
 * copy of one of its rows; the detail lines, the sound and the copy all work from that copy,
 * together with the codes saved when the search began. On the topic page load fills topics_ and
 * the visible list in the same order, so one index serves both, and current_ is that index or -1.
 * Both pages leave the copying to shared procedures and show the message that comes back.
 */
#include "ReaderLookupPages.h"
#include "platform/window/WindowKeys.h"

#include "BookSoundNames.h"
#include "ComprehensionQuestions.h"
#include "common/CopyWordToOwn.h"
#include "common/OwnWordMedia.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/context/Context.h"
#include "platform/text/Text.h"
#include "platform/window/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lexo::books {

using dictionary::GLO;

namespace {
// The table holds addresses of the globals, so the name is the one set at the time of the call.
// Code "3" gives index 2 and so GLO.Lan3; a code that is no language gives an empty name.
QString languageNameOf(const QString& code) {
  const String<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
  const int i = languageCodeIndex(code);
  return i >= 0 ? names[i]->str() : QString();
}

QPushButton* pushButton(QWidget* parent, const QString& caption, const char* name, const QString& tip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(tip);
  return b;
}

// The order must match the cells that scan puts together: the word type, six groups of three for
// the languages A, B and C, then the picture name, 1 + 18 + 1 = 20. The table takes its column
// count from this array.
const char* const ResultHeaders[] = {
    "WT",          "Lang A",     "Lang B",     "Lang C",     "Word Type A", "Word Type B", "Word Type C",
    "Grammar Bracket A", "Grammar Bracket B", "Grammar Bracket C", "Grammar A", "Grammar B", "Grammar C",
    "Info A",      "Info B",     "Info C",     "Synonyms A", "Synonyms B", "Synonyms C", "Image Name"};
}  // namespace

// ---- Topics ---------------------------------------------------------------------------------

std::vector<TopicRow> loadTopics(dictionary::Dictionary& d, const QString& reference, int headNumber,
                                 const QString& learnCode) {
  std::vector<TopicRow> rows;
  // The code is the same for the whole walk. When it is no language, l is negative and neither
  // text is set, so the rows carry numbers with empty texts.
  const int l = languageCodeIndex(learnCode);
  auto& file = d.Access.DiscussionTopics;
  d.Relate.DiscussionTopics.Open();
  file.setOrder(nullptr);
  TopicRow row;
  while (file.next() == tables::Status::Ok) {
    // Records of another lesson or another reader are passed over before they are counted, so they
    // leave no gaps: if the second and fifth records match, they become numbers 1 and 2.
    if (d.DIS.REFERENCE.str() != reference || d.DIS.SUBTHEMENO.toInt() != headNumber) continue;
    if (l >= 0) {
      const QChar letter('A' + l);
      // The letter follows from the index: learn code "3" gives l = 2 and reads DIS:POINTC. The
      // field is looked up by name for each record, so the spelling must match the table's.
      row.topic = d.DIS.field(QStringLiteral("DIS:POINT%1").arg(letter)).str();
      // The memo of language 5 is stored under its own spelling.
      row.task = d.DIS.field(l == 4 ? QStringLiteral("DIS:Topice") : QStringLiteral("DIS:Topic%1").arg(letter)).str().left(500);
    }
    // The number is the row's place in the answer, always its index plus one, and is not read from
    // the record.
    row.number = int(rows.size()) + 1;
    rows.push_back(row);
  }
  // Pairs with the Open above. A return added inside the loop would have to close the file as
  // well.
  d.Relate.DiscussionTopics.Close();
  return rows;
}

// ---- The "Info" page --------------------------------------------------------------------------

ReaderInfoPage::ReaderInfoPage(Context& context, const QString& copyTip, QWidget* parent)
    : QWidget(parent), context_(context) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 4);
  box->setSpacing(4);
  auto* find = new QGridLayout;
  // The two names above the entries are read once, when the page is made, while scan reads the
  // language codes again for each search.
  auto* learnName = new QLabel(languageNameOf(GLO.LanguageLearn.str()), this);
  learnName->setObjectName(QStringLiteral("LearnName"));
  theme::setTextColour(learnName, QColor(Qt::red));
  auto* homeName = new QLabel(languageNameOf(GLO.LanguageHome.str()), this);
  homeName->setObjectName(QStringLiteral("HomeName"));
  theme::setTextColour(homeName, QColor(Qt::blue));
  findLearn_ = new QLineEdit(this);
  findLearn_->setObjectName(QStringLiteral("FindWordLearn"));
  findLearn_->setMaxLength(25);
  findHome_ = new QLineEdit(this);
  findHome_->setObjectName(QStringLiteral("FindWordHome"));
  findHome_->setMaxLength(25);
  const QString scanTip = QStringLiteral("Scan vocabulary from Dictionary.");
  scanLearn_ = pushButton(this, QStringLiteral("Search"), "ScanLearn", scanTip);
  scanHome_ = pushButton(this, QStringLiteral("Search"), "ScanHome", scanTip);
  find->addWidget(learnName, 0, 0);
  find->addWidget(homeName, 0, 2);
  find->addWidget(findLearn_, 1, 0);
  find->addWidget(scanLearn_, 1, 1);
  find->addWidget(findHome_, 1, 2);
  find->addWidget(scanHome_, 1, 3);
  message1_ = new QLabel(this);
  message1_->setObjectName(QStringLiteral("GLO:Message1"));
  QFont large = message1_->font();
  large.setBold(true);
  large.setPointSize(large.pointSize() + 3);
  message1_->setFont(large);
  message2_ = new QLabel(this);
  message2_->setObjectName(QStringLiteral("GLO:Message2"));
  gotcha_ = new QLabel(QStringLiteral("0"), this);
  gotcha_->setObjectName(QStringLiteral("Gotcha"));
  gotcha_->setToolTip(QStringLiteral("Matches found"));
  find->addWidget(message1_, 0, 4);
  find->addWidget(message2_, 1, 4);
  find->addWidget(gotcha_, 1, 5);
  find->setColumnStretch(4, 1);
  box->addLayout(find);
  connect(scanLearn_, &QPushButton::clicked, this, [this] { scan(true); });
  connect(scanHome_, &QPushButton::clicked, this, [this] { scan(false); });
  window::setTakesEnter(findLearn_);
  connect(findLearn_, &QLineEdit::returnPressed, this, [this] { scan(true); });
  window::setTakesEnter(findHome_);
  connect(findHome_, &QLineEdit::returnPressed, this, [this] { scan(false); });

  auto* middle = new QHBoxLayout;
  // Starts with no rows; scan sets the row count for each result.
  list_ = new QTableWidget(0, int(std::size(ResultHeaders)), this);
  list_->setObjectName(QStringLiteral("List4"));
  QStringList headers;
  for (const char* h : ResultHeaders) headers << QLatin1String(h);
  list_->setHorizontalHeaderLabels(headers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  list_->setMinimumHeight(80);
  // Only a click takes a row: the arrow keys move the highlight without fetching it.
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { takeRow(row); });
  middle->addWidget(list_, 1);
  // The picture with "Say" and the copy beside it, so the page stays low.
  auto* side = new QVBoxLayout;
  image_ = new QLabel(this);
  image_->setObjectName(QStringLiteral("ImageWord"));
  image_->setFixedSize(120, 90);
  // The picture is stretched to the fixed 120 by 90 whatever its own proportions, so the page's
  // layout does not move with the picture's size.
  image_->setScaledContents(true);
  side->addWidget(image_);
  auto* say = pushButton(this, QStringLiteral("Say"), "PlayWordLearn", QStringLiteral("Say"));
  auto* copy = pushButton(this, QStringLiteral("Copy"), "MakeCopy", copyTip);
  auto* actions = new QHBoxLayout;
  actions->addWidget(say);
  actions->addWidget(copy);
  side->addLayout(actions);
  side->addStretch(1);
  middle->addLayout(side);
  box->addLayout(middle, 1);
  connect(say, &QPushButton::clicked, this, &ReaderInfoPage::playWord);
  connect(copy, &QPushButton::clicked, this, &ReaderInfoPage::copyWord);

  auto* detail = new QGridLayout;
  // One line for each language block of a row: block 0 is the searched language, block 1 the other
  // of the pair, block 2 the third language.
  for (int c = 0; c < 3; ++c) {
    heads_[size_t(c)] = new QLabel(this);
    heads_[size_t(c)]->setObjectName(c == 0 ? QStringLiteral("LOC:FindHead1") : c == 1 ? QStringLiteral("LOC:FindHead2")
                                                                                        : QStringLiteral("ThirdName"));
    QFont bold = heads_[size_t(c)]->font();
    bold.setBold(true);
    heads_[size_t(c)]->setFont(bold);
    rows_[size_t(c)] = new QLabel(this);
    rows_[size_t(c)]->setObjectName(QStringLiteral("ResultRow%1").arg(c + 1));
    rows_[size_t(c)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail->addWidget(heads_[size_t(c)], c, 0);
    detail->addWidget(rows_[size_t(c)], c, 1);
  }
  detail->setColumnStretch(1, 1);
  box->addLayout(detail);
  // Only the third heading can be set here. The first two change places with the direction of the
  // search, so scan sets them.
  heads_[2]->setText(languageNameOf(GLO.LanguageThird.str()));

}

// Runs to the end before it returns: the search reports its progress through the callback, then
// its final answer fills the messages, the table, the current row and the picture. The codes are
// saved first because playWord and copyWord use them later.
void ReaderInfoPage::scan(bool byLearnWord) {
  // A search in one language blanks the other's entry.
  (byLearnWord ? findHome_ : findLearn_)->clear();
  byLearnWord_ = byLearnWord;
  // With learn code "2" and home code "1", a learn search gives A = "2" and B = "1", and a home
  // search the reverse. They must stay those of the result on show, since block 0 of each row is
  // in language A.
  codeA_ = byLearnWord ? GLO.LanguageLearn.str() : GLO.LanguageHome.str();
  codeB_ = byLearnWord ? GLO.LanguageHome.str() : GLO.LanguageLearn.str();
  heads_[0]->setText(languageNameOf(codeA_));
  heads_[1]->setText(languageNameOf(codeB_));
  // Both buttons stay off until the end of the method. An early return added in between would have
  // to switch them on again.
  scanHome_->setEnabled(false);
  scanLearn_->setEnabled(false);
  common::DictionarySearch search(dictionary::dict(context_), [this](const common::DictionarySearchResult& r) {
    message1_->setText(r.status);
    message2_->setText(GLO.Message2.str());
    gotcha_->setText(QString::number(r.gotcha));
    // No value leaves the picture as it is, while a value that is an empty name clears it.
    if (r.pictureName) showPicture(*r.pictureName);
    // Paints at once; update would leave the painting to a later event, and the progress might not
    // be seen while the search is running.
    message1_->repaint();
  });
  result_ = search.run({(byLearnWord ? findLearn_ : findHome_)->text(), codeA_, codeB_, GLO.LanguageThird.str()});
  message1_->setText(result_.status);
  message2_->setText(GLO.Message2.str());
  gotcha_->setText(QString::number(result_.gotcha));
  // Removes the old cells but keeps the column headers, which clear would remove too.
  list_->clearContents();
  list_->setRowCount(int(result_.rows.size()));
  for (int i = 0; i < int(result_.rows.size()); ++i) {
    const common::DictionaryRow& r = result_.rows[size_t(i)];
    // Built in the order of ResultHeaders: cell 0 is the word type, 1 to 3 the words, 4 to 6 their
    // types, and so on in threes up to the synonyms in 16 to 18, then the picture name in 19.
    QStringList cells{r.wordType};
    for (const auto& c : r.column) cells << c.word;
    for (const auto& c : r.column) cells << c.wordType;
    for (const auto& c : r.column) cells << c.grammarBracket;
    for (const auto& c : r.column) cells << c.grammar;
    for (const auto& c : r.column) cells << c.info;
    for (const auto& c : r.column) cells << c.synonyms;
    cells << r.pictureName;
    for (int c = 0; c < cells.size(); ++c) list_->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  // Replaced with every search, so "Say" and "Copy" cannot act on a row of the previous result.
  current_ = result_.current;
  showRow();
  if (result_.pictureName) showPicture(*result_.pictureName);
  scanHome_->setEnabled(true);
  scanLearn_->setEnabled(true);
}

// The table row is also the index in result_.rows, because scan fills both in one order; sorting
// the table would break this. An index out of range leaves the current row alone.
void ReaderInfoPage::takeRow(int index) {
  if (index < 0 || index >= int(result_.rows.size())) return;
  current_ = result_.rows[size_t(index)];
  showRow();
  // Called even for an empty name, which removes the picture of the row taken before.
  showPicture(current_.pictureName);
}

void ReaderInfoPage::showRow() {
  for (int c = 0; c < 3; ++c) {
    const common::DictionaryColumn& col = current_.column[size_t(c)];
    QStringList parts{col.word, col.wordType, col.grammarBracket, col.grammar, col.info, col.synonyms};
    // A null string equals an empty one here, so all empty parts go and leave no double gaps: the
    // word "Haus" with type "n" and nothing else shows as "Haus  n".
    parts.removeAll(QString());
    rows_[size_t(c)]->setText(parts.join(QStringLiteral("  ")));
  }
}

void ReaderInfoPage::showPicture(const QString& pictureName) {
  // No picture name: nothing to show, and the previous word's picture must not stay.
  if (text::clipped(pictureName).isEmpty()) {
    picture_.clear();
    image_->clear();
    return;
  }
  // picture_ is kept in step with the image, since pictureShown answers from it.
  picture_ = common::dictionaryPictureFile(pictureName);
  image_->setPixmap(common::loadPicture(picture_));
}

void ReaderInfoPage::playWord() {
  // Block 1 is the searched language's word, said with that language's digit.
  const QString word = text::clipped(current_.column[0].word);
  if (word.isEmpty()) return;
  // Uses the code saved by the search and not the present global, so the word and the language of
  // its sound belong together.
  const QString file = dictionaryWordSound(dictionary::dataRoot(), word, codeA_);
  GLO.SoundFile = file;
  common::PlaySound(file, window());
  emit soundPlayed(file);
}

// The row goes with the direction and codes of its search: block 0 is the learn word after a learn
// search and the home word after a home search, which the row alone does not tell.
void ReaderInfoPage::copyWord() {
  const common::CopyResult r =
      common::CopyWordToOwn(context_).copy({current_, byLearnWord_, codeA_, codeB_, result_.gotcha});
  message2_->setText(r.message);
  update();
}

// ---- The "Disc" page --------------------------------------------------------------------------

ReaderTopicsPage::ReaderTopicsPage(Context& context, const QString& reference, bool withTask, const QString& copyName,
                                   const QString& copyCaption, const QString& copyTip,
                                   std::function<QString()> lessonTitle, QWidget* parent)
    : QWidget(parent), context_(context), reference_(reference), lessonTitle_(std::move(lessonTitle)) {
  auto* box = new QHBoxLayout(this);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("List5"));
  list_->setRootIsDecorated(false);
  QStringList headers{QStringLiteral("No"), QStringLiteral("Topic")};
  if (withTask) headers << QStringLiteral("Do Topic");
  list_->setHeaderLabels(headers);
  list_->header()->resizeSection(0, 40);
  list_->header()->resizeSection(1, 220);
  box->addWidget(list_, 2);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The signal comes for clicks and arrow keys alike, and without an item when the list has no
    // current one left.
    if (item) selectRow(list_->indexOfTopLevelItem(item));
  });
  auto* right = new QVBoxLayout;
  task_ = new QTextEdit(this);
  task_->setObjectName(QStringLiteral("DoTopic"));
  task_->setReadOnly(true);
  right->addWidget(task_, 1);
  auto* row = new QHBoxLayout;
  message2_ = new QLabel(this);
  message2_->setObjectName(QStringLiteral("GLO:Message2"));
  auto* copy = new QPushButton(copyCaption, this);
  copy->setObjectName(copyName);
  copy->setToolTip(copyTip);
  row->addWidget(message2_, 1);
  row->addWidget(copy);
  right->addLayout(row);
  box->addLayout(right, 3);
  connect(copy, &QPushButton::clicked, this, [this] { copyTopic(); });
  // Remembered on the list itself for load, whose rows must have as many cells as there are
  // headers.
  list_->setProperty("withTask", withTask);
}

void ReaderTopicsPage::load() {
  topics_ = loadTopics(dictionary::dict(context_), reference_, int(GLO.HeadNumber), GLO.LanguageLearn.str());
  const bool withTask = list_->property("withTask").toBool();
  // topics_ already holds the new rows while the list still shows the old ones. Without the
  // blocker, clearing the list could report a change of the current item and select a topic by an
  // old index.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const TopicRow& t : topics_) {
    QStringList cells{QString::number(t.number), t.topic};
    // Line breaks and runs of blanks become single blanks so that the task fits one line; the text
    // field gets the task unchanged from topics_.
    if (withTask) cells << t.task.simplified();
    list_->addTopLevelItem(new QTreeWidgetItem(cells));
  }
  current_ = -1;
  task_->clear();
}

// Reached from the list's own signal and by direct calls. In the first case the highlight is
// already right; in the second it is moved with signals blocked, or this method would be called
// again from within itself.
void ReaderTopicsPage::selectRow(int index) {
  if (index < 0 || index >= int(topics_.size())) return;
  current_ = index;
  if (list_->indexOfTopLevelItem(list_->currentItem()) != index) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentItem(list_->topLevelItem(index));
  }
  task_->setPlainText(topics_[size_t(index)].task);
}

common::TopicCopyResult ReaderTopicsPage::copyTopic() {
  common::TopicToCopy topic;
  // Without a current topic the two texts are not filled in, but the shared copy is still called,
  // and its message tells the learner the outcome.
  if (current_ >= 0 && current_ < int(topics_.size())) {
    topic.topic = topics_[size_t(current_)].topic;
    topic.task = topics_[size_t(current_)].task;
  }
  auto& d = dictionary::dict(context_);
  topic.reference = reference_;
  // Read from the lesson header in the shared buffer, so that record must still be there when the
  // button is pressed.
  topic.subThemeNo = int(d.VOH.NUMBER.toInt());
  // Calling an empty std::function would throw, so a page made without a title source passes an
  // empty title.
  topic.titleHeader = lessonTitle_ ? lessonTitle_() : QString();
  topic.languageIs = GLO.LanguageLearnShow.str();
  const common::TopicCopyResult result = common::copyTopicToNotes(d, topic);
  message2_->setText(result.message);
  return result;
}

}  // namespace lexo::books
