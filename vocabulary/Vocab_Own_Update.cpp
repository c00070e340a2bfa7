// The own-word form; see Vocab_Own_Update.h.
#include "Vocab_Own_Update.h"

#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/RecordingDotWatch.h"
#include "dictionary/Dictionary.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace lexo::vocabulary {

using namespace common;  // the search, the copy, own-word media and the recording toggle

using dictionary::GLO;

// The order sets each radio button's place: five to a row, ten entries fill rows 0 and 1 of the
// type box. An eleventh would land in row 2, column 0, where createWindow puts the code field.
const std::vector<WordTypeChoice>& ownWordTypes() {
  static const std::vector<WordTypeChoice> types{{"NOU", "Noun"},   {"VER", "Verb"},    {"ADJ", "Adjektive"},
                                                 {"PRP", "Preposition"}, {"PRO", "Pronoun"}, {"ADV", "Adverb"},
                                                 {"ART", "Article"}, {"AAA", "Phrase"},  {"XPR", "Idiom"},
                                                 {"ZZZ", "Undefined"}};
  return types;
}

namespace {

// A chosen local file as the program names it: the drive whose folder holds it, else as chosen.
QString programPathOf(const QString& local) {
  // Cleaning gives the chosen path and the drive folders the same form, with forward slashes, so
  // they can be compared as text. With drive C kept in /data/c, the file /data/c/Pics/cat.jpg
  // becomes C:\Pics\cat.jpg. Letters are tried from A to Z and the first folder that holds the
  // file wins.
  const QString clean = QDir::cleanPath(local);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const QString folder = paths::driveFolder(QLatin1Char(letter));
    if (folder.isEmpty()) continue;
    const QString root = QDir::cleanPath(folder);
    // The added slash makes the match end at a folder boundary, so /data/c does not claim a file
    // in /data/cc.
    if (clean.startsWith(root + QLatin1Char('/')))
      return QString(QLatin1Char(letter)) + QLatin1Char(':') + QDir::toNativeSeparators(clean.mid(root.size())).replace(QLatin1Char('/'), QLatin1Char('\\'));
  }
  // No drive folder holds the file, so the path keeps its own start and just its slashes are
  // turned.
  return QString(clean).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QPushButton* namedButton(QWidget* parent, const QString& text, const char* name, const QString& tip = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

// The dialog is a function kept in a static and returned by reference, so assigning to the result
// replaces it for every form from then on. The default one is built at the first call.
Vocab_Own_Update::PictureDialog& Vocab_Own_Update::pictureDialog() {
  static PictureDialog dialog = [](QWidget* parent) {
    // When the start folder does not resolve, an empty path is passed and the dialog picks its own
    // starting place.
    const paths::Resolved start = paths::resolve(QStringLiteral("C:\\ZVQ_Eu\\MeinLexo"));
    const QString file = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Select Image"), start.ok() ? start.localPath : QString(),
        QStringLiteral("All Images (*.jpg);;Bitmap (*.bmp);;Graphic (*.gif);;Jpeg (*.jpg);;Icons (*.ico)"));
    return file.isEmpty() ? QString() : programPathOf(file);
  };
  return dialog;
}

Vocab_Own_Update::Vocab_Own_Update(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_Own) {}

QString Vocab_Own_Update::captionFor(int request) {
  switch (request) {
    case ViewRecord: return QStringLiteral("View Record");
    case InsertRecord: return QStringLiteral("Add new ");
    case ChangeRecord: return QStringLiteral("Change data");
    default: return QString();
  }
}

// Builds the widgets, connects their handlers and binds them to the record buffer last, when all
// the bound widgets exist. The widgets hang below the returned window; the member pointers just
// refer to them and are null until this has run.
QWidget* Vocab_Own_Update::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  auto entry = [&](const char* name, bool readOnly, const QString& tip = {}) {
    auto* e = new QLineEdit(w);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    if (!tip.isEmpty()) e->setToolTip(tip);
    return e;
  };
  auto label = [&](const char* name) {
    auto* l = new QLabel(w);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  exerciseNo_ = entry("VMEIN:ExerciseNO", true, QStringLiteral("Number of the exercise."));
  headerNo_ = entry("VMEIN:HEADERNO", true);
  sentence1_ = entry("VMEIN:Sentence1", false, QStringLiteral("Vocabulary / Words / Phrases"));
  // Both words are limited to 40 characters while typing, the same width the trainer shows.
  sentence1_->setMaxLength(40);
  sentence2_ = entry("VMEIN:Sentence2", false, QStringLiteral("Vocabulary / Words / Phrases"));
  sentence2_->setMaxLength(40);
  lana_ = label("VMEIN:LANA");
  lanb_ = label("VMEIN:LANB");
  auto* clear1 = namedButton(w, QStringLiteral("Clear"), "ClearIt:1", QStringLiteral("Clear the line...."));
  auto* clear2 = namedButton(w, QStringLiteral("Clear"), "ClearIt:2", QStringLiteral("Clear the line...."));
  grid->addWidget(new QLabel(QStringLiteral("No:"), w), 0, 0);
  grid->addWidget(exerciseNo_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Lesson:"), w), 0, 2);
  grid->addWidget(headerNo_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Home:"), w), 1, 0);
  grid->addWidget(sentence1_, 1, 1, 1, 3);
  grid->addWidget(lana_, 1, 4);
  grid->addWidget(clear1, 1, 5);
  grid->addWidget(new QLabel(QStringLiteral("Learn:"), w), 2, 0);
  grid->addWidget(sentence2_, 2, 1, 1, 3);
  grid->addWidget(lanb_, 2, 4);
  grid->addWidget(clear2, 2, 5);
  layout->addLayout(grid);
  connect(clear1, &QPushButton::clicked, this, [this] {
    sentence1_->clear();
    sentence1_->setFocus();
  });
  connect(clear2, &QPushButton::clicked, this, [this] {
    sentence2_->clear();
    sentence2_->setFocus();
  });

  auto* typeBox = new QGroupBox(QStringLiteral("Word Type"), w);
  typeBox->setObjectName(QStringLiteral("WordTypeOption"));
  auto* typeGrid = new QGridLayout(typeBox);
  wordTypes_ = new QButtonGroup(this);
  int i = 0;
  for (const WordTypeChoice& t : ownWordTypes()) {
    auto* r = new QRadioButton(QLatin1String(t.text), typeBox);
    r->setObjectName(QStringLiteral("WordType:") + QLatin1String(t.code));
    // The code travels with the button as a property: a click copies it into the word type field,
    // and displayRecord compares it with the stored type.
    r->setProperty("code", QLatin1String(t.code));
    wordTypes_->addButton(r);
    typeGrid->addWidget(r, i / 5, i % 5);
    ++i;
  }
  wordType_ = entry("VMEIN:WORDTYPE", true, QStringLiteral("Select wordtype"));
  wordType_->setMaximumWidth(60);
  typeGrid->addWidget(wordType_, 2, 0);
  // buttonClicked comes from a user's click and not from setChecked, so displayRecord can mark a
  // button without writing the type back. The field itself is read-only, which leaves the buttons
  // as the way to change the type in the form.
  connect(wordTypes_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { wordType_->setText(b->property("code").toString()); });
  layout->addWidget(typeBox);

  auto* pictureRow = new QHBoxLayout;
  image_ = entry("VMEIN:IMAGE", false, QStringLiteral("Image Attached to Word."));
  image_->setMaxLength(50);
  auto* lookup = namedButton(w, QStringLiteral("Picture..."), "LookupFile", QStringLiteral("Get Image"));
  image1_ = label("Image1");
  image1_->setFixedSize(120, 90);
  image1_->setFrameShape(QFrame::StyledPanel);
  image1_->setAlignment(Qt::AlignCenter);
  from_ = label("VMEIN:FROM");
  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(image_);
  pictureColumn->addWidget(lookup);
  pictureColumn->addWidget(from_);
  pictureRow->addLayout(pictureColumn, 1);
  pictureRow->addWidget(image1_);
  layout->addLayout(pictureRow);
  connect(lookup, &QPushButton::clicked, this, [this] { lookupFile(); });
  // A path typed by hand gets the same treatment as one from the dialog: the drive is removed, the
  // picture name is derived and the preview is refreshed.
  connect(image_, &QLineEdit::editingFinished, this, [this] { stripDrive(); });

  auto* sounds = new QHBoxLayout;
  recordHome_ = namedButton(w, QStringLiteral("Record Home"), "BRecordH");
  recordLearn_ = namedButton(w, QStringLiteral("Record    To Learn"), "BRecordL");
  play1_ = namedButton(w, QStringLiteral("Play Home"), "Play1");
  play2_ = namedButton(w, QStringLiteral("Play Learn"), "Play2");
  indicator_ = new RecordIndicator(w);
  indicator_->setObjectName(QStringLiteral("ImageRecord"));
  indicator_->showPicture(QLatin1String(common::OpeningDot));
  // A recording of this form stopped from another window: the buttons rest with the dot.
  new RecordingDotWatch(indicator_, [this](bool recording) {
    if (recording) return;
    // Recording stays locked for a word whose DIRECT is 1, as in displayRecord, while both play
    // buttons come back for every word.
    const bool direct = dictionary::dict(context()).VMEIN.DIRECT.toInt() == 1;
    recordHome_->setEnabled(!direct);
    recordLearn_->setEnabled(!direct);
    play1_->setEnabled(true);
    play2_->setEnabled(true);
  });
  for (QWidget* c : std::initializer_list<QWidget*>{recordHome_, play1_, recordLearn_, play2_, indicator_}) sounds->addWidget(c);
  sounds->addStretch(1);
  layout->addLayout(sounds);
  soundFileLabel_ = label("SoundFile");
  layout->addWidget(soundFileLabel_);
  // "A" stands for the home word and "B" for the learn word; recordSide treats any selector other
  // than "A" as the learn side.
  connect(recordHome_, &QPushButton::clicked, this, [this] { recordSide(QStringLiteral("A")); });
  connect(recordLearn_, &QPushButton::clicked, this, [this] { recordSide(QStringLiteral("B")); });
  connect(play1_, &QPushButton::clicked, this, [this] { playSide(OwnSide::Home); });
  connect(play2_, &QPushButton::clicked, this, [this] { playSide(OwnSide::Learn); });

  const window::OkCancel buttons = window::addOkCancelRow(layout, w, window::saveOrDropOkCancel());
  connect(buttons.ok, &QPushButton::clicked, this, &FormBase::takeOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &FormBase::takeCancel);

  // The words, the lesson and the source are shown here and stored by updateRecord, which
  // cleans them first; the rest are taken as they stand.
  auto& v = dictionary::dict(context()).VMEIN;
  bindField(lanb_, v.LANB);
  bindField(sentence1_, v.Sentence1, Bound::Shown);
  bindField(sentence2_, v.Sentence2, Bound::Shown);
  bindField(wordType_, v.WORDTYPE);
  bindField(headerNo_, v.HEADERNO, Bound::Shown);
  bindField(image_, v.IMAGE);
  bindField(exerciseNo_, v.ExerciseNO, Bound::Shown);
  bindField(lana_, v.LANA);
  bindField(from_, v.FROM);
  return w;
}

// The base class prepares the record first. The defaults below apply to a successful insert alone:
// a view, a change or a failed start returns with the record untouched by this method.
int Vocab_Own_Update::Init() {
  const int answer = FormBase::Init();
  if (answer != LevelBenign || request() != InsertRecord) return answer;
  // A new word is the learner's own, in the current lesson and the program's two languages.
  auto& v = dictionary::dict(context()).VMEIN;
  v.HEADERNO = int(GLO.HeadNumber);
  v.DIRECT = 0;
  v.Filter = "O";
  // Languages already present in the record are kept; just a blank one takes the program's current
  // language.
  if (v.LANA.isBlank()) v.LANA = GLO.LanguageHome.str();
  if (v.LANB.isBlank()) v.LANB = GLO.LanguageLearn.str();
  // The lowest free number, not one past the highest: a list numbered up to 250 still takes words
  // in its gaps.  With none free the learner is told so and the form does not open.
  const std::optional<int> number = dictionary::nextOwnWordNumber(context());
  // A level other than LevelBenign tells the caller that the form was not prepared, and no number
  // is written to the record.
  if (!number) return LevelNotify;
  v.ExerciseNO = *number;
  return answer;
}

// Brings the controls that are not bound to a field in line with the record: the radio buttons
// follow WORDTYPE, and both record buttons are off when DIRECT is 1.
void Vocab_Own_Update::displayRecord() {
  auto& v = dictionary::dict(context()).VMEIN;
  for (QAbstractButton* b : wordTypes_->buttons()) b->setChecked(b->property("code").toString() == v.WORDTYPE.str());
  const bool direct = v.DIRECT.toInt() == 1;
  recordHome_->setEnabled(!direct);
  recordLearn_->setEnabled(!direct);
}

// Judges the record buffer, not the entry fields, so updateRecord must have stored the words
// before this is asked. One filled word of the pair is enough.
bool Vocab_Own_Update::acceptsRecord() {
  auto& v = dictionary::dict(context()).VMEIN;
  if (!v.Sentence1.isBlank() || !v.Sentence2.isBlank()) {
    // A change keeps the number the word already has; numbering again would move it to another
    // free number.
    if (request() != InsertRecord) return true;
    // Another window may have taken the number shown since the form opened.
    const std::optional<int> number = dictionary::nextOwnWordNumber(context());
    // The last free number may have gone while the form was open; the insert is then refused.
    if (!number) return false;
    v.ExerciseNO = *number;
    return true;
  }
  // The static initializer runs once for the whole program, so the message is defined at the first
  // refusal and not again at later ones.
  static const bool defined = [] {
    GlobalErrors().define(BlankPairMessage, QStringLiteral("No Word Given"),
                          QStringLiteral("Both words are blank, so nothing was saved.  Type the word in your "
                                         "language, the word to learn, or both, then press OK."),
                          LevelNotify);
    return true;
  }();
  Q_UNUSED(defined);
  GlobalErrors().throwMessage(BlankPairMessage, context().GlobalErrorStatus);
  sentence1_->setFocus();
  return false;
}

// Stores the fields that createWindow binds as shown only. A word made of spaces alone becomes
// empty text, so a pair of such words counts as blank in acceptsRecord.
void Vocab_Own_Update::updateRecord() {
  auto& v = dictionary::dict(context()).VMEIN;
  v.Sentence1 = sentence1_->text().trimmed().isEmpty() ? QString() : text::leftTrimmed(sentence1_->text());
  v.Sentence2 = sentence2_->text().trimmed().isEmpty() ? QString() : text::leftTrimmed(sentence2_->text());
  // The lesson is written on every save, so a changed word also takes the current lesson number.
  v.HEADERNO = int(GLO.HeadNumber);
  // The label is filled before it is copied, so the screen and the record show the same source. A
  // source that is already there stays.
  if (text::clipped(from_->text()).isEmpty()) from_->setText(QStringLiteral("own"));
  v.FROM = from_->text();
}

void Vocab_Own_Update::takeOpened() {
  FormBase::takeOpened();
  // This must be read before stripDrive runs. That call can derive a name from the picture, and
  // the flag would then take the derived name for one the word already had and block later picture
  // choices from renaming it.
  keepsPictureName_ = !dictionary::dict(context()).VMEIN.IMAGENAME.isBlank();
  stripDrive();
  // Typing goes into the home word from the start, never to a button that Space or Enter would
  // press (set once the window is shown: handing it to its caller's window moves an earlier focus).
  sentence1_->setFocus();
}

// Takes the picture path from the entry field, cleans it and writes it back to field, record and
// preview. Opening the form, finishing an edit and choosing a file all end here, and running it
// again on a cleaned path is expected: a path without a drive must pass through unchanged.
void Vocab_Own_Update::stripDrive() {
  auto& v = dictionary::dict(context()).VMEIN;
  if (image_) v.IMAGE = image_->text();
  v.IMAGE = pathWithoutDrive(v.IMAGE.str());
  // The name is derived from the path after the drive is gone, and again at each choice as long as
  // the word came without a name.
  if (!keepsPictureName_) v.IMAGENAME = pictureNameOf(v.IMAGE.str());
  if (image_) image_->setText(v.IMAGE.str());
  // The stored path has no drive, so the data path is put in front to find the file.
  const QPixmap pixmap = common::loadPicture(GLO.D_DataPath.str() + v.IMAGE.str());
  // The preview label is fixed at 120 by 90, and the ratio is kept: a 400 by 200 picture is drawn
  // at 120 by 60. A picture that cannot be loaded clears the label, so the previous one does not
  // linger.
  image1_->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(image1_->size(), Qt::KeepAspectRatio));
  // Keeps the full path on the label, since the pixmap does not tell which file it came from.
  image1_->setProperty("picture", GLO.D_DataPath.str() + v.IMAGE.str());
}

void Vocab_Own_Update::lookupFile() {
  const QString chosen = pictureDialog()(window());
  // A cancelled dialog keeps the picture the word has.
  if (text::clipped(chosen).isEmpty()) return;
  // setText does not raise editingFinished, so stripDrive has to be called here; otherwise the
  // drive letter would stay in the field and the preview would not change.
  image_->setText(chosen);
  stripDrive();
}

// One button both starts and stops a recording. The file is named from the word as it stands in
// the entry field, saved or not. While recording, the pressed button stays enabled so that it can
// stop the recording; the other record button and both play buttons are off.
void Vocab_Own_Update::recordSide(const QString& selector) {
  const bool home = selector == QLatin1String("A");
  soundFile_ = ownWordRecordingFile(home ? sentence1_->text() : sentence2_->text(), home ? OwnSide::Home : OwnSide::Learn);
  soundFileLabel_->setText(soundFile_);
  (home ? recordLearn_ : recordHome_)->setEnabled(false);
  play1_->setEnabled(false);
  play2_->setEnabled(false);
  // On a start the method leaves with the other buttons still off. Any other result, a stop
  // included, falls through and frees them all.
  if (RecordSound(*this, indicator_, soundFile_) == RecordToggle::Started) return;
  // DIRECT need not be tested here: a word with DIRECT 1 has both record buttons disabled, so this
  // handler is not reached by a click.
  recordHome_->setEnabled(true);
  recordLearn_->setEnabled(true);
  play1_->setEnabled(true);
  play2_->setEnabled(true);
}

// The file depends on DIRECT, the word now in the entry field, that side's language and the side
// itself, so an edited word is looked up under its new text before it is saved.
void Vocab_Own_Update::playSide(OwnSide side) {
  auto& v = dictionary::dict(context()).VMEIN;
  const bool home = side == OwnSide::Home;
  soundFile_ = ownWordSoundFile(v.DIRECT.toInt() == 1, home ? sentence1_->text() : sentence2_->text(),
                                home ? v.LANA.str() : v.LANB.str(), side);
  soundFileLabel_->setText(soundFile_);
  PlaySound(soundFile_, window());
}

void registerVocab_Own_Update() {
  // Ties the procedure name to a factory that builds a new form at each call; the name cannot open
  // this form until this function has run.
  procedures::define(QLatin1String(Vocab_Own_Update::Procedure),
                     [](Context& c) { return std::make_unique<Vocab_Own_Update>(c); });
}

}  // namespace lexo::vocabulary
