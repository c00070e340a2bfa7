/*
 * Edits the added language of one dictionary word, together with its picture, main word type and
 * kind. createWindow builds the widgets and binds them to the DICX record; displayRecord then sets
 * what is not bound, the word type list and the picture. A picked picture's path waits in image_
 * from the file dialog until OK, where it decides the picture name, and it is cleared whenever a
 * record is displayed. OK goes through takeOkPressed, which ends in takeOk unless a delete is
 * declined. The codes of the word type list come from a table file and are kept between openings
 * of the form.
 */
#include "UpdateDictionaryTransDic.h"
#include "common/ProcedureNames.h"

#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "TranslaterDic.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/paths/FileState.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lexo::translater {

namespace {

// One edit box of the added language. The field text serves twice, as the widget's object name and
// as the key given to DICX.field(), so it has to match a field of the record; length becomes the
// box's maximum text length.
struct Entry {
  const char* field;
  int length;
};
// The entries of the language being added, in the form's order.
const Entry Entries[18] = {
    {"DICX:WordTypeTrans", 3},    {"DICX:LangTrans", 25},       {"DICX:GrammarTransA", 25},  {"DICX:GrammarTransB", 25},
    {"DICX:GrammarTransC", 25},   {"DICX:GrammarTransD", 25},   {"DICX:GrammarTransE", 25},  {"DICX:GrammarTransF", 25},
    {"DICX:GrammarTransG", 25},   {"DICX:InfoTrans", 60},       {"DICX:AlsoMeansTrans", 40}, {"DICX:SynonymsTrans", 40},
    {"DICX:AntonymsTrans", 40},   {"DICX:MakeSoundTrans", 40},  {"DICX:CombiWordTrans", 40}, {"DICX:InCollectiveTrans", 100},
    {"DICX:InGroupTrans", 25},    {"DICX:CanDoTrans", 100}};

// The rows of other texts: label and the field stem (stem + "1", "2", "Trans").
const char* const TextRows[9][2] = {{"Info", "Info"},           {"Also Means", "AlsoMeans"},     {"Synonym", "Synonyms"},
                                    {"Antonym", "Antonyms"},     {"Makes Sound", "MakeSound"},    {"CombiWord", "CombiWord"},
                                    {"Collective", "InCollective"}, {"In Group", "InGroup"},      {"Can Do", "CanDo"}};

const char* const IsTypeTip =
    "business: i.e chemist\njob: i.e plumber\nmanufactured: car, steak\nelement: water, iron\nabstract: love, hatred\n"
    "animal: cat, dog\nplant: rose, tree\nnatural product: egg, apple\nNone: does not apply (default)";

}  // namespace

// Turns a picked path into the short name stored with the word: "C:\ZVQ_Main\LexoImag\Apple.JPG"
// becomes "apple". An empty path gives an empty name, which the callers take as "leave the name
// box as it is".
QString pictureNameOf(const QString& pickedPath) {
  // The whole path: a path cut short would name another picture or none.
  const QString path = text::clipped(pickedPath);
  if (path.isEmpty()) return {};
  // The dialog answers with this machine's separators; the program's paths use backslashes.
  const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  // With no separator in the path cut is -1, so mid(0) takes the whole text as the file name.
  const QString file = path.mid(cut + 1);
  // The last four characters are dropped, which fits a dot and a three-letter ending. The floor of
  // 0 matters because left() with a negative count returns the whole string: "a.b" would come back
  // unchanged instead of empty. The cut to 20 matches the maximum length of the name box.
  return file.left(std::max<qsizetype>(0, file.size() - 4)).toLower().left(20);
}

namespace {
// The word types change seldom, and every open of the form read the whole table again before its
// first paint.  They are kept per file while the file stays as it was read (paths::FileState).
struct WordTypesRead {
  paths::FileState state;
  QStringList codes;
};

// Reads through a buffer and status of its own, so neither the record on the form nor its error
// status is touched. A failed open gives an empty list, the same as an empty table, and
// wordTypeCodes never keeps an empty list.
QStringList readWordTypeCodes(const QString& programFile) {
  QStringList codes;
  Lexo_WordTypeV26Record buffer;
  ErrorStatus status;
  tables::FileManager file(dictionary::Lexo_WordTypeV26Table(), buffer, status, [programFile] { return programFile; });
  file.setReadOnly(true);
  if (file.open() != 0) return codes;
  file.setOrder(nullptr);
  while (file.next() == tables::Status::Ok) codes << text::clipped(buffer.REFERENCE.str());
  file.close();
  return codes;
}
}  // namespace

// Returns the codes from the kept list when the file's state equals the one stored with it, and
// otherwise reads the table. The state is taken before reading, so that a change during the read
// shows up when it is compared again afterwards.
QStringList wordTypeCodes(const QString& programFile) {
  const paths::Resolved r = paths::resolve(programFile);
  const std::optional<paths::FileState> before = r.ok() ? paths::fileStateOf(r.localPath) : std::nullopt;
  // A path that does not resolve, a missing file or something that is not a file ends here with an
  // empty list; the kept lists are left alone.
  if (!before || !before->isFile) return {};
  // Shared by all calls and keyed by the resolved path, so two program names for one file share an
  // entry. There is no lock around it, so calls have to stay on one thread.
  static QHash<QString, WordTypesRead> kept;
  const auto it = kept.constFind(r.localPath);
  if (it != kept.constEnd() && it->state == *before) return it->codes;
  QStringList codes = readWordTypeCodes(programFile);
  // Kept only when the file did not change while it was read and has been still for a while.
  if (!codes.isEmpty() && before->settled() && paths::fileStateOf(r.localPath) == before)
    kept.insert(r.localPath, WordTypesRead{*before, codes});
  else
    kept.remove(r.localPath);
  // The fresh codes are returned whether or not they were kept; the test above only decides about
  // reuse. When it fails, an older entry for the path is dropped too, since its state no longer
  // matched.
  return codes;
}

UpdateDictionaryTransDic::UpdateDictionaryTransDic(Context& context)
    : ExchangeForm(context, QLatin1String(common::procedure::UpdateDictionaryTransDic), dict(context).Relate.DictionaryX) {}

QString UpdateDictionaryTransDic::captionFor(int request) {
  switch (request) {
    case ChangeRecord: return QStringLiteral("Change Student Detail");
    case InsertRecord: return QStringLiteral("Add Student");
    case ViewRecord: return QStringLiteral("View Record");
    default: return {};
  }
}

// An insert is refused here, although captionFor has a text for it: the form works on words that
// already exist.
bool UpdateDictionaryTransDic::allowsRequest(int request) const {
  return request == ChangeRecord || request == ViewRecord || request == DeleteRecord;
}

QWidget* UpdateDictionaryTransDic::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("UpdateDictionaryTransDic"));
  w->setWindowTitle(QStringLiteral("Form DictionaryUser"));
  auto* outer = new QVBoxLayout(w);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns, 1);
  auto* grid = new QGridLayout;
  columns->addLayout(grid, 3);

  auto readOnly = [&](const QString& name) {
    auto* e = new QLineEdit(w);
    e->setObjectName(name);
    e->setReadOnly(true);
    // Keeps the given texts out of the Tab order, so Tab moves between the controls the user can
    // work with.
    e->setFocusPolicy(Qt::NoFocus);
    if (givenCount_ < 40) given_[givenCount_++] = e;
    return e;
  };
  // The index fixes the role of a box, and the grid loops and takeCopy count on it: 0 is the word
  // type, 1 the word, 2 to 8 the grammar forms A to G, 9 to 17 the other texts in the order of
  // TextRows.
  for (int i = 0; i < 18; ++i) {
    entries_[i] = new QLineEdit(w);
    entries_[i]->setObjectName(QLatin1String(Entries[i].field));
    entries_[i]->setMaxLength(Entries[i].length);
    entries_[i]->setToolTip(QStringLiteral("Any special Grammatical details."));
  }
  // The loop gave every entry the grammar tip; the first two get their own, so these calls must
  // come after it.
  entries_[0]->setToolTip(QStringLiteral("Select wordtype"));
  entries_[0]->setMaximumWidth(entries_[0]->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
  entries_[1]->setToolTip(QStringLiteral("Core Word.\nThe main stem word from which other words derive,\n"
                                         "i.e. plays : core word=play (to play)"));
  // The number is both the button's place in lockedInView_ (0 to 2) and the copy step passed to
  // takeCopy. The click handler captures it by value because it runs long after this lambda's call
  // has ended.
  auto copyButton = [&](const char* name, int which) {
    auto* b = new QPushButton(QStringLiteral("Copy"), w);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, which] { takeCopy(which); });
    lockedInView_[which] = b;
    return b;
  };

  heading_ = new QLabel(w);
  heading_->setObjectName(QStringLiteral("DICX:LangAddedName"));
  styleHeading(heading_, 12);
  heading_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  grid->addWidget(heading_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("TYPE & Word"), w), 0, 0);
  grid->addWidget(readOnly(QStringLiteral("DICX:WordType1")), 1, 0);
  grid->addWidget(readOnly(QStringLiteral("DICX:Lang1")), 1, 1, 1, 2);
  grid->addWidget(readOnly(QStringLiteral("DICX:WordType2")), 2, 0);
  grid->addWidget(readOnly(QStringLiteral("DICX:Lang2")), 2, 1, 1, 2);
  grid->addWidget(entries_[0], 3, 0);
  grid->addWidget(entries_[1], 3, 1, 1, 2);
  grid->addWidget(copyButton("Button4", 0), 3, 3);
  // One row for each grammar form. For g = 2 the letter is C: HeadC, Grammar1C and Grammar2C stand
  // in row 6 beside entries_[4], which is GrammarTransC. The first two rows also get a Copy
  // button, which copies that row's entry into the next.
  for (int g = 0; g < 7; ++g) {
    const QChar c(QLatin1Char(char('A' + g)));
    auto* head = readOnly(QStringLiteral("DICX:Head") + c);
    grid->addWidget(head, 4 + g, 0);
    grid->addWidget(readOnly(QStringLiteral("DICX:Grammar1") + c), 4 + g, 1);
    grid->addWidget(readOnly(QStringLiteral("DICX:Grammar2") + c), 4 + g, 2);
    grid->addWidget(entries_[2 + g], 4 + g, 3);
    if (g == 0) grid->addWidget(copyButton("Button4:2", 1), 4, 4);
    if (g == 1) grid->addWidget(copyButton("Button4:3", 2), 5, 4);
  }
  // These rows follow the seven grammar rows, which end at row 10. For r = 3 the stem is
  // "DICX:Antonyms": its two given texts stand in row 14 beside entries_[12], AntonymsTrans. A
  // change of order in TextRows needs the same change in Entries.
  for (int r = 0; r < 9; ++r) {
    const QString stem = QStringLiteral("DICX:") + QLatin1String(TextRows[r][1]);
    grid->addWidget(new QLabel(QLatin1String(TextRows[r][0]), w), 11 + r, 0);
    grid->addWidget(readOnly(stem + QLatin1Char('1')), 11 + r, 1);
    grid->addWidget(readOnly(stem + QLatin1Char('2')), 11 + r, 2);
    grid->addWidget(entries_[9 + r], 11 + r, 3);
  }

  auto* side = new QVBoxLayout;
  columns->addLayout(side, 1);
  language_ = new QLabel(w);
  language_->setObjectName(QStringLiteral("DICX:Language"));
  styleText(language_, 18, true, Qt::blue);
  side->addWidget(language_);
  picture_ = new QLabel(w);
  picture_->setObjectName(QStringLiteral("Image1"));
  picture_->setFixedSize(160, 120);
  side->addWidget(picture_);
  auto* imageRow = new QHBoxLayout;
  imageName_ = new QLineEdit(w);
  imageName_->setObjectName(QStringLiteral("DICX:ImageName"));
  imageName_->setMaxLength(20);
  imageName_->setToolTip(QStringLiteral("Image Attached to Word.\nPicked directly from Bin."));
  auto* lookup = new QPushButton(QStringLiteral("..."), w);
  lookup->setObjectName(QStringLiteral("LookupFile"));
  lookup->setAutoDefault(false);
  connect(lookup, &QPushButton::clicked, this, &UpdateDictionaryTransDic::takeLookupFile);
  lockedInView_[3] = lookup;
  imageRow->addWidget(imageName_);
  imageRow->addWidget(lookup);
  side->addLayout(imageRow);
  side->addWidget(new QLabel(QStringLiteral("Main Word Type"), w));
  auto* typeRow = new QHBoxLayout;
  wordType_ = new QLineEdit(w);
  wordType_->setObjectName(QStringLiteral("DICX:WordType"));
  wordType_->setReadOnly(true);
  wordType_->setFocusPolicy(Qt::NoFocus);
  wordTypes_ = new QComboBox(w);
  wordTypes_->setObjectName(QStringLiteral("VOW:Reference"));
  wordTypes_->setAccessibleName(QStringLiteral("Main Word Type"));  // its label stands over the row
  wordTypes_->setMaxVisibleItems(15);
  wordTypes_->addItems(wordTypeCodes(GLO.F_Lexo_WordType.clipped()));
  // Adding items to an empty combo box selects the first one; this takes that back, so no type
  // looks chosen before a record is displayed.
  wordTypes_->setCurrentIndex(-1);
  // activated comes only from a choice by the user, not from setCurrentIndex. So displayRecord can
  // select an item without writing into wordType_, and a record whose type is not in the list
  // keeps its text.
  connect(wordTypes_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) wordType_->setText(wordTypes_->itemText(index));
  });
  lockedInView_[4] = wordTypes_;
  typeRow->addWidget(wordType_);
  typeRow->addWidget(wordTypes_);
  side->addLayout(typeRow);
  isAlive_ = new QCheckBox(QStringLiteral("Is Alive"), w);
  isAlive_->setObjectName(QStringLiteral("DICX:IsAlive"));
  isAlive_->setToolTip(QStringLiteral("Object is a living thing."));
  side->addWidget(isAlive_);
  QCheckBox* shownMarks[2] = {};  // IsCollective, IsGroupHeader
  for (int i = 0; i < 2; ++i) {
    const QString name = QLatin1String(i == 0 ? "Is Collective" : "Is Group Header");
    shownMarks[i] = new QCheckBox(name, w);
    // Gives "DICX:IsCollective" from "Is Collective". remove() changes the string it is called on,
    // so it works on a copy and the label text keeps its spaces.
    shownMarks[i]->setObjectName(QStringLiteral("DICX:") + QString(name).remove(QLatin1Char(' ')));
    shownMarks[i]->setEnabled(false);
    side->addWidget(shownMarks[i]);
  }
  auto* kinds = new QGroupBox(QStringLiteral("Is Type"), w);
  kinds->setObjectName(QStringLiteral("DICX:IsType"));
  kinds->setToolTip(QLatin1String(IsTypeTip));
  auto* kindsLayout = new QVBoxLayout(kinds);
  isType_ = new QButtonGroup(kinds);
  for (int i = 0; i < 9; ++i) {
    auto* b = new QRadioButton(QLatin1String(IsTypeButtons[i].text), kinds);
    b->setObjectName(QStringLiteral("IsType%1").arg(i + 1));
    // The button's id is its index in IsTypeButtons, the same number that is paired with its
    // letter for bindOptions below.
    isType_->addButton(b, i);
    kindsLayout->addWidget(b);
  }
  side->addWidget(kinds);
  auto* lastUpdate = new QLabel(w);
  lastUpdate->setObjectName(QStringLiteral("DICX:LastUpdate"));
  side->addWidget(lastUpdate);
  side->addStretch(1);

  const auto [ok, cancel] = window::addOkCancelRow(outer, w, window::explainedOkCancel());
  // OK passes through this form's own handler, which asks before a delete and applies a picked
  // picture; Cancel needs neither and goes straight to the base.
  connect(ok, &QPushButton::clicked, this, &UpdateDictionaryTransDic::takeOkPressed);
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);

  auto& DICX = dict(context()).DICX;
  for (int i = 0; i < givenCount_; ++i)
    bindField(given_[i], DICX.field(given_[i]->objectName()), Bound::Shown, History::Unlisted);
  for (int i = 0; i < 18; ++i) bindField(entries_[i], DICX.field(QLatin1String(Entries[i].field)));
  bindField(imageName_, DICX.ImageName);
  bindField(heading_, DICX.LangAddedName, Bound::Shown, History::Unlisted);
  bindField(language_, DICX.Language, Bound::Shown, History::Unlisted);
  // Bound as edited although the box is read-only: it receives the choice from wordTypes_, which
  // has no binding of its own.
  bindField(wordType_, DICX.WordType, Bound::Edited, History::Unlisted);
  const QString on = QStringLiteral("1"), off = QStringLiteral("0");
  bindCheck(isAlive_, DICX.IsAlive, Bound::Edited, on, off, History::Unlisted);
  bindCheck(shownMarks[0], DICX.IsCollective, Bound::Shown, on, off, History::Unlisted);
  bindCheck(shownMarks[1], DICX.IsGroupHeader, Bound::Shown, on, off, History::Unlisted);
  // By button: "Abstract" and "Animal" both store "A", which opens as "Abstract".
  std::vector<std::pair<int, QString>> letters;
  for (int i = 0; i < 9; ++i) letters.emplace_back(i, QString(QLatin1Char(IsTypeButtons[i].letter)));
  bindOptions(kinds, isType_, DICX.IsType, std::move(letters), History::Unlisted);
  bindDate(lastUpdate, DICX.LastUpdate, History::Unlisted);
  return w;
}

void UpdateDictionaryTransDic::displayRecord() {
  auto& DICX = dict(context()).DICX;
  // createWindow gave the window a title; a delete is shown with none, in line with the empty
  // caption captionFor returns for it.
  if (request() == DeleteRecord && window()) window()->setWindowTitle(QString());
  // MatchFixedString compares the whole text without regard to case. A type that is not in the
  // list gives -1, which leaves the list blank while wordType_ still shows the stored text.
  wordTypes_->setCurrentIndex(wordTypes_->findText(text::clipped(DICX.WordType.str()), Qt::MatchFixedString));
  // Without this, a picture picked for an earlier record would name this one at OK.
  image_.clear();
  showDictionaryPicture(picture_, DICX.ImageName.str());
}

void UpdateDictionaryTransDic::takeViewMode() {
  ExchangeForm::takeViewMode();
  // These controls write into other boxes when used: the three Copy buttons, the picture lookup
  // and the word type list. Viewing must therefore disable them as well; an unfilled place is
  // skipped.
  for (QWidget* w : lockedInView_)
    if (w) w->setEnabled(false);
}

void UpdateDictionaryTransDic::takeCopy(int which) {
  // Word -> A, A -> B, B -> C: the whole text, as the entries show it now.
  entries_[2 + which]->setText(entries_[1 + which]->text());
}

void UpdateDictionaryTransDic::takeLookupFile() {
  const paths::Resolved start = paths::resolve(QStringLiteral("C:\\ZVQ_Main\\LexoImag\\"));
  // If the picture folder does not resolve, the empty string makes the dialog open in the current
  // directory.
  QFileDialog dialog(window(), QStringLiteral("Select A File"), start.ok() ? start.localPath : QString(),
                     QStringLiteral("All Files (*.*)"));
  dialog.setObjectName(QStringLiteral("SelectAFile"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.selectFile(QStringLiteral("*.jpg"));
  const bool picked = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // A cancelled dialog passes on an empty path, which also forgets a picture picked before.
  takeImagePicked(picked ? dialog.selectedFiles().constFirst() : QString());
}

// Remembers the path for takeOkPressed and puts its short name into the box. An empty path leaves
// the name there alone. The picture is drawn from the box's text, so it follows the name on show
// in either case.
void UpdateDictionaryTransDic::takeImagePicked(const QString& path) {
  image_ = path;
  const QString name = pictureNameOf(image_);
  if (!name.isEmpty()) imageName_->setText(name);
  showDictionaryPicture(picture_, imageName_->text());
}

void UpdateDictionaryTransDic::takeOkPressed() {
  if (request() == DeleteRecord) {
    const QString word = text::clipped(dict(context()).DICX.Lang1.str());
    const auto answer = QMessageBox::question(window(), QLatin1String(DeleteWordTitle),
                                              QString::fromLatin1(DeleteWordText).arg(word),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Anything but Yes, including closing the question, leaves the word and the form as they were.
    // No is the default button, so Enter alone does not delete.
    if (answer != QMessageBox::Yes) return;
    takeOk();
    return;
  }
  // The last picked picture names the word, over a name typed by hand.
  const QString name = pictureNameOf(image_);
  // After picking apple.jpg and then typing "pear", OK puts "apple" back. It has to happen before
  // takeOk, which finishes the form.
  if (!name.isEmpty()) imageName_->setText(name);
  takeOk();
}

void UpdateDictionaryTransDic::updateRecord() {
  // A word being deleted gets no new date; for the other requests the day of the change is stamped
  // into the record.
  if (request() == DeleteRecord) return;
  dict(context()).DICX.LastUpdate = tables::todayNumber();
}

void registerUpdateDictionaryTransDic() {
  procedures::define(QLatin1String(common::procedure::UpdateDictionaryTransDic),
                     [](Context& c) { return std::make_unique<UpdateDictionaryTransDic>(c); });
}

}  // namespace lexo::translater
