/*
 * Lists the records of one header file, shows the highlighted record's titles, language and
 * picture, and opens the vocabulary, story and dialogue windows on its exchange files. The record
 * reaches those windows through globals: takeNewSelection stores the three file paths and the
 * record number in GLO, and takeStart has this done afresh before it starts a window. Once that
 * start returns, resetFromBuffer restores the highlighted row if the buffer has moved to another.
 * Drive and header file are fixed in the constructor, so later changes of the globals do not
 * affect them.
 */
#include "TranslaterDo.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "platform/text/Text.h"
#include "platform/window/WholeText.h"
#include "platform/window/LabelPicture.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <iterator>
#include <vector>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

namespace lexo::translater {

// A blank name still yields the folder: drive E and an empty story file give "E:\LexoTrans\".
// Whether a record has a file must therefore be asked of its own field, as takeNewSelection and
// takeStart do, and not of the finished path.
HeaderFiles headerFiles(QChar drive, const QString& storyFile, const QString& dialogueFile, const QString& lexoFile) {
  const QString folder = QString(drive) + QStringLiteral(":\\LexoTrans\\");
  return {folder + text::clipped(storyFile), folder + text::clipped(dialogueFile), folder + text::clipped(lexoFile)};
}

TranslaterDo::TranslaterDo(Context& context)
    : BrowseBase(context, QLatin1String(common::procedure::TranslaterDo), dict(context).Relate.TranslateHeader) {
  const QString drive = GLO.D_DataPath.clipped();
  // Only the first character of the data path is used, and an empty path gives a blank drive.
  drive_ = drive.isEmpty() ? QLatin1Char(' ') : drive.at(0);
  // The header file this window lists, whatever the frame chooses while it is open.
  dict(context).pinFileName(QStringLiteral("TranslateHeader"), GLO.F_TransData);
}

// Entries 13 to 15 name no table field, and columnText fills them by position from the globals. A
// column placed before them must shift those case numbers too.
std::vector<BrowseColumn> TranslaterDo::columns() const {
  return {{"TRA:Number", "NO", 40},
          {"TRA:CombiName", "Main Topic:", 200},
          {"TRA:ThemeNo", "Theme NO", 0},
          {"TRA:SubThemeSortOrder", "Sub Theme Sort Order", 0},
          {"TRA:StoryTitleA", "Story Title A", 0},
          {"TRA:StoryTitleB", "Story Title B", 0},
          {"TRA:StoryTitleTrans", "Story Title Trans", 0},
          {"TRA:DialogueTitleA", "Dialogue Title A", 0},
          {"TRA:DialogueTitleB", "Dialogue Title B", 0},
          {"TRA:DialogueTitleTrans", "Dialogue Title Trans", 0},
          {"TRA:StoryFile", "Story File", 0},
          {"TRA:DialogueFile", "Dialogue File", 0},
          {"TRA:LexoFile", "Lexo File", 0},
          {"", "GLO : F Story Book X", 0},
          {"", "GLO : F Dialogues X", 0},
          {"", "GLO : F Lexo Unlimited X", 0},
          {"TRA:ImageMain", "Image Main", 0},
          {"TRA:ImageDirect", "Image Direct", 0},
          {"TRA:ImageDisplay", "Image Display", 0},
          {"TRA:TranslatorIs", "Translator Is", 0}};
}

std::vector<BrowseOrder> TranslaterDo::orders() const {
  return {{QStringLiteral("&1) Sortkey"), QStringLiteral("TRA:Sortkey")}, {QStringLiteral("&2) Num"), QStringLiteral("TRA:Num")}};
}

QString TranslaterDo::columnText(int column) {
  switch (column) {
    case 13: return GLO.F_StorybookX;
    case 14: return GLO.F_Dialoguesx;
    case 15: return GLO.F_LexounlimitedX;
    default: return BrowseBase::columnText(column);
  }
}

// Works on whatever row the buffer TRA holds at the moment, so the wanted row has to be fetched
// beforehand.
void TranslaterDo::putFileNames() {
  const auto& TRA = dict(context()).TRA;
  const HeaderFiles files = headerFiles(drive_, TRA.StoryFile.str(), TRA.DialogueFile.str(), TRA.LexoFile.str());
  GLO.F_StorybookX = files.story;
  GLO.F_Dialoguesx = files.dialogue;
  GLO.F_LexounlimitedX = files.lexo;
}

// A row load overwrites the three globals, so afterwards they belong to the row just loaded, which
// need not be the highlighted one. takeNewSelection sets them for the selection again.
void TranslaterDo::takeRowLoaded() { putFileNames(); }

void TranslaterDo::takeNewSelection() {
  auto& TRA = dict(context()).TRA;
  if (selectedIndex() < 0) {
    // An empty list: no row's files, so "Vocab" opens a window without an exchange file.
    GLO.F_StorybookX = "";
    GLO.F_Dialoguesx = "";
    GLO.F_LexounlimitedX = "";
    if (story_) story_->setEnabled(false);
    if (dialogue_) dialogue_->setEnabled(false);
    return;
  }
  putFileNames();
  // The value passes through a 16-bit integer, so record numbers have to stay within 32767.
  GLO.HeadNumber = std::int16_t(TRA.Number.toInt());
  if (story_) story_->setEnabled(!text::clipped(TRA.StoryFile.str()).isEmpty());
  if (dialogue_) dialogue_->setEnabled(!text::clipped(TRA.DialogueFile.str()).isEmpty());
  ShowImage();
  // This one test covers the whole group: addControls makes combiName_ together with titles_ and
  // fileNames_, which are used below without tests of their own.
  if (combiName_) {
    combiName_->setText(TRA.CombiName.str());
    // The order must match titleNames in addControls, since text and label meet only by index.
    const tables::FieldRef titles[] = {TRA.StoryTitleA, TRA.StoryTitleB, TRA.StoryTitleTrans,
                                       TRA.DialogueTitleA, TRA.DialogueTitleB, TRA.DialogueTitleTrans};
    for (int i = 0; i < 6; ++i) titles_[i]->setText(titles[i].str());
    fileNames_[0]->setText(GLO.F_StorybookX);
    fileNames_[1]->setText(GLO.F_Dialoguesx);
    fileNames_[2]->setText(GLO.F_LexounlimitedX);
  }
}

void TranslaterDo::ShowImage() {
  auto& TRA = dict(context()).TRA;
  // The default is written into the record buffer itself, so the showPicture call below and later
  // readers of the buffer get "S" and not a blank.
  if (text::clipped(TRA.ImageDisplay.str()).isEmpty()) TRA.ImageDisplay = "S";
  if (rectangular_) showPicture(TRA.ImageMain.str(), TRA.ImageDisplay.str());
  const QString name = GLO.languageName(TRA.TranslatorIs.str());
  // A translator letter without a language name leaves the last known name standing.
  if (!name.isEmpty()) showLanguage_ = name;
  if (language_) language_->setText(showLanguage_);
}

void TranslaterDo::showPicture(const QString& image, const QString& display) {
  QString localPath;
  // showFrame picks which of the two labels takes the picture and fills in localPath, so it has to
  // run before the picture is handed on.
  QLabel* frame = showFrame(rectangular_, sideways_, image, display, localPath);
  // The opening row's picture: decoding and scaling it took a sixth of the press before the
  // window could answer, so it follows the window's first paint.  A row without a picture, or
  // one highlighted meanwhile, drops it.
  window::showPictureAfterFirstPaint(window(), frame, localPath, showPictureFile);
}

void TranslaterDo::takeStart(const QString& procedure) {
  if (selectedIndex() >= 0) {
    // Rows loaded since the selection may have changed the buffer and the globals, so the
    // highlighted row is fetched and its paths and number are stored again before the new window
    // can read them.
    list().fetch(selectedIndex());
    takeNewSelection();
  }
  // A row without the file (or no row at all) would open a window on the bare exchange folder,
  // which the table layer can only answer with a fatal error that ends the tool.
  const auto& TRA = dict(context()).TRA;
  // A procedure other than the vocabulary and story windows counts as the dialogue window, so a
  // fourth button would need its own case here.
  const QString file = procedure == QLatin1String(common::procedure::PreviewLexoImport)    ? TRA.LexoFile.str()
                       : procedure == QLatin1String(common::procedure::PreviewStoryImport) ? TRA.StoryFile.str()
                                                                          : TRA.DialogueFile.str();
  if (selectedIndex() < 0 || text::clipped(file).isEmpty()) {
    QMessageBox::information(window(), QStringLiteral("TranslateHeader File"), QLatin1String(NoExchangeFileText));
    return;
  }
  procedures::start(procedure);
  resetFromBuffer();
}

void TranslaterDo::resetFromBuffer() {
  // The list keeps the rows it holds (starting a window changes none of them): reading and
  // painting it again would cost the new window its opening.  The highlighted row is put back
  // into the buffer and the globals again when the buffer no longer holds it.
  if (selectedIndex() < 0 || primary().currentRow() == selectedRow()) return;
  // Only a successful fetch is followed by takeNewSelection; otherwise the globals would be filled
  // from a buffer that does not hold the highlighted row.
  if (list().fetch(selectedIndex())) takeNewSelection();
}

void TranslaterDo::addControls(QWidget* window, QBoxLayout* layout) {
  if (closeButton()) closeButton()->setToolTip(QStringLiteral("Close Window"));
  if (changeButton()) {
    changeButton()->setToolTip(QStringLiteral("Change the Record"));
    changeButton()->setDefault(true);
  }
  auto* panel = new QWidget(window);
  auto* grid = new QGridLayout(panel);
  language_ = new QLabel(panel);
  language_->setObjectName(QStringLiteral("LOC:ShowLanguage"));
  styleText(language_, 16, true, Qt::blue);
  combiName_ = new QLabel(panel);
  combiName_->setObjectName(QStringLiteral("TRA:CombiName"));
  styleText(combiName_, 12, true, Qt::blue);
  grid->addWidget(language_, 0, 0);
  grid->addWidget(combiName_, 0, 1, 1, 2);
  const char* titleNames[] = {"TRA:StoryTitleA", "TRA:StoryTitleB", "TRA:StoryTitleTrans",
                              "TRA:DialogueTitleA", "TRA:DialogueTitleB", "TRA:DialogueTitleTrans"};
  for (int i = 0; i < 6; ++i) {
    titles_[i] = new QLabel(panel);
    titles_[i]->setObjectName(QLatin1String(titleNames[i]));
    if (i % 3 == 2) styleText(titles_[i], 0, true, Qt::blue);
    // The remainder gives the row and the quotient the column: index 4, the second dialogue title,
    // lands in row 2, column 1. Story titles thus stand left and dialogue titles right, each with
    // its translation, the third, in bold blue.
    grid->addWidget(titles_[i], 1 + i % 3, i / 3);
  }
  auto* buttons = new QVBoxLayout;
  // Each call adds its button to the same vertical layout, so the order of the calls is the order
  // on screen.
  auto button = [&](const char* name, const char* textOf) {
    auto* b = new QPushButton(QString::fromLatin1(textOf), panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  vocab_ = button("BLexo", "Vocab");
  story_ = button("BStory", "Story");
  dialogue_ = button("BDia", "Dialog");
  // Both wait for a highlighted record that names their file. Vocab is not switched this way; its
  // file is tested in takeStart when it is pressed.
  story_->setEnabled(false);
  dialogue_->setEnabled(false);
  connect(vocab_, &QPushButton::clicked, this, [this] { takeStart(QLatin1String(common::procedure::PreviewLexoImport)); });
  connect(story_, &QPushButton::clicked, this, [this] { takeStart(QLatin1String(common::procedure::PreviewStoryImport)); });
  connect(dialogue_, &QPushButton::clicked, this, [this] { takeStart(QLatin1String(common::procedure::PreviewDiaImport)); });
  grid->addLayout(buttons, 0, 3, 4, 1);
  rectangular_ = makePicture(panel, QStringLiteral("Rectangular"), QSize(120, 100));
  sideways_ = makePicture(panel, QStringLiteral("Sideways"), QSize(140, 100));
  grid->addWidget(rectangular_, 0, 4, 4, 1);
  grid->addWidget(sideways_, 0, 5, 4, 1);
  // The order story, dialogue, vocabulary is the one in which takeNewSelection fills fileNames_.
  const char* fileNames[] = {"GLO:F_StorybookX", "GLO:F_Dialoguesx", "GLO:F_LexounlimitedX"};
  for (int i = 0; i < 3; ++i) {
    fileNames_[i] = new QLabel(panel);
    fileNames_[i]->setObjectName(QLatin1String(fileNames[i]));
    grid->addWidget(fileNames_[i], 4 + i, 0, 1, 4);
  }
  // The record's texts take their columns' share, not their own width (a longer one is drawn
  // smaller, whole), so moving to another record moves nothing in the window.
  std::vector<QLabel*> texts{language_, combiName_};
  texts.insert(texts.end(), std::begin(titles_), std::end(titles_));
  texts.insert(texts.end(), std::begin(fileNames_), std::end(fileNames_));
  for (QLabel* text : texts) {
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window::showTextWhole(text);
  }
  // Only the three text columns stretch, in equal shares, so a wider window gives its extra width
  // to the texts and not to the buttons or pictures.
  for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
  layout->addWidget(panel);
  if (listView()) listView()->setStatusTip(QStringLiteral("Browsing the TranslateHeader file"));
}

QWidget* TranslaterDo::createWindow() {
  QWidget* w = BrowseBase::createWindow();
  // The resize follows the base call because dialogUnits needs the finished window widget.
  w->resize(dialogUnits(w, 560, 330));
  return w;
}

// The factory makes a new object on every call, so the constructor takes the drive and the header
// file from the globals as they stand then.
void registerTranslaterDo() {
  procedures::define(QLatin1String(common::procedure::TranslaterDo), [](Context& c) { return std::make_unique<TranslaterDo>(c); });
}

}  // namespace lexo::translater
