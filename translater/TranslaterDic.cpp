/*
 * Browses the words of one dictionary exchange file, with a panel beside the list for the
 * highlighted word's texts and picture and for playing and recording its translation. The
 * constructor takes the file and its drive from the globals once and pins the file. addControls
 * builds the panel and binds its labels to fields of the record buffer DICX, so takeNewSelection
 * has only to load the picture and show the bindings again. The play and record presses build
 * their path from the same buffer through wordSound.
 */
#include "TranslaterDic.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "RecordSound.h"
#include "SoundNames.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

namespace lexo::translater {

namespace {

// The texts beside the list, by field, with the label they stand under (none: no label).
struct Shown {
  const char* field;
  const char* label;
};
// The position of an entry decides its treatment in addControls: 0 and 1 stand beside the picture,
// 2 to 4 take the full width, 5 to 11 have a field of the word as their label, and 12 to 20 have
// the label as fixed text. Moving or adding an entry means changing those limits, and the count of
// 21, as well.
const Shown ShownTexts[21] = {
    {"DICX:WordType", nullptr},       {"DICX:WordTypeTrans", nullptr},  {"DICX:Lang1", nullptr},
    {"DICX:Lang2", nullptr},          {"DICX:LangTrans", nullptr},      {"DICX:GrammarTransA", "DICX:HeadA"},
    {"DICX:GrammarTransB", "DICX:HeadB"}, {"DICX:GrammarTransC", "DICX:HeadC"}, {"DICX:GrammarTransD", "DICX:HeadD"},
    {"DICX:GrammarTransE", "DICX:HeadE"}, {"DICX:GrammarTransF", "DICX:HeadF"}, {"DICX:GrammarTransG", "DICX:HeadG"},
    {"DICX:InfoTrans", "Info"},       {"DICX:AlsoMeansTrans", "Also Means"}, {"DICX:SynonymsTrans", "Synonyms"},
    {"DICX:AntonymsTrans", "Antonyms"}, {"DICX:MakeSoundTrans", "MakeSound"}, {"DICX:CombiWordTrans", "CombiWord"},
    {"DICX:InCollectiveTrans", "Collective"}, {"DICX:InGroupTrans", "InGroup"}, {"DICX:CanDoTrans", "CanDo"},
};
}  // namespace

QString dictionaryPicture(const QString& imageName) {
  return QStringLiteral("C") + text::clipped(GLO.UserDir) + QStringLiteral("\\LexoImag\\") + text::clipped(imageName) +
         QStringLiteral(".jpg");
}

void showDictionaryPicture(QLabel* label, const QString& imageName) {
  if (!label) return;
  QString file;
  // Without this test a blank name would be looked up as a file called just ".jpg".
  if (!text::clipped(imageName).isEmpty()) {
    const paths::Resolved r = paths::resolve(dictionaryPicture(imageName));
    if (r.ok()) file = r.localPath;
  }
  showPictureFile(label, file);
  // Set after the picture is loaded, because the path is offered as a tooltip only when the label
  // really holds a picture.
  label->setToolTip(label->pixmap().isNull() ? QString() : dictionaryPicture(imageName));
}

// The first character counts as the drive only when a colon follows it: "E:\LexoTrans\..." gives
// E, while a name without a drive, or shorter than two characters, gives a blank.
TranslaterDic::TranslaterDic(Context& context)
    : BrowseBase(context, QLatin1String(common::procedure::TranslaterDic), dict(context).Relate.DictionaryX),
      fileName_(GLO.F_DictionaryX.clipped()) {
  // The file the list of exchange files named, on its drive, for the whole life of the window.
  drive_ = fileName_.size() >= 2 && fileName_.at(1) == QLatin1Char(':') ? fileName_.at(0) : QLatin1Char(' ');
  dict(context).pinFileName(QStringLiteral("DictionaryX"), fileName_);
}

std::vector<BrowseColumn> TranslaterDic::columns() const {
  const int w = bySize(0, 0);
  // These first six entries are the ones left visible; the loop at the end marks everything from
  // index 6 on as internal. A new visible column belongs in this group and moves that limit.
  std::vector<BrowseColumn> c = {{"DICX:WordNo", "WNO", w},          {"DICX:WordType", "WT", w},
                                 {"DICX:WordTypeTrans", "WTT", w},   {"DICX:LangTrans", "Lang Trans", w},
                                 {"DICX:Lang1", "Lang 1", w},        {"DICX:Lang2", "Lang 2", w}};
  for (char g = 'A'; g <= 'G'; ++g)
    c.push_back({QStringLiteral("DICX:GrammarTrans%1").arg(QLatin1Char(g)), QStringLiteral("Grammar Trans %1").arg(QLatin1Char(g)), 0});
  for (char h = 'A'; h <= 'H'; ++h)
    c.push_back({QStringLiteral("DICX:Head%1").arg(QLatin1Char(h)), QStringLiteral("Head %1").arg(QLatin1Char(h)), 0});
  const char* more[][2] = {{"DICX:InfoTrans", "Info Trans"},
                           {"DICX:AlsoMeansTrans", "Also Means Trans"},
                           {"DICX:SynonymsTrans", "Synonyms Trans"},
                           {"DICX:AntonymsTrans", "Antonyms Trans"},
                           {"DICX:MakeSoundTrans", "Make Sound Trans"},
                           {"DICX:CombiWordTrans", "Combi Word Trans"},
                           {"DICX:InCollectiveTrans", "In Collective Trans"},
                           {"DICX:InGroupTrans", "In Group Trans"},
                           {"DICX:CanDoTrans", "Can Do Trans"},
                           {"DICX:ImageName", "Image Name"},
                           {"DICX:Image", "Image"},
                           {"DICX:IsAlive", "Is Alive"},
                           {"DICX:IsCollective", "Is Collective"},
                           {"DICX:LangAddedName", "Lang Added Name"},
                           {"DICX:Language", "Language"},
                           {"DICX:LastUpdate", "Last Update"}};
  for (auto& m : more) c.push_back({QLatin1String(m[0]), QLatin1String(m[1]), 0});
  // The list shows the word and its languages; the rest fills the panel beside it and is no
  // column a reader should read out.
  for (size_t i = 6; i < c.size(); ++i) c[i].internal = true;
  return c;
}

std::vector<BrowseOrder> TranslaterDic::orders() const {
  return {{QStringLiteral("NO"), QStringLiteral("DICX:Number")},
          {QStringLiteral("1"), QStringLiteral("DICX:Trans")},
          {QStringLiteral("Lang1"), QStringLiteral("DICX:Lan1")},
          {QStringLiteral("Lang2"), QStringLiteral("DICX:Lan2")}};
}

QString TranslaterDic::columnText(int column) {
  // Asked for every cell of every row read: the column list is made once, not for each cell.
  static const int lastUpdateColumn = int(columns().size()) - 1;
  // Six visible columns, seven grammar texts, eight heads and sixteen further fields make 37, so
  // the date has index 36. This holds only while DICX:LastUpdate stays the last entry in
  // columns().
  if (column == lastUpdateColumn) return tables::shortDateOfDayNumber(dict(context()).DICX.LastUpdate.toInt());
  return BrowseBase::columnText(column);
}

// Reads the record buffer, so both callers ask for a highlighted row first. With drive E, the
// translated word "was?" and language "B" the path is E:\LexoTrans\was2.wav.
QString TranslaterDic::wordSound() {
  const auto& DICX = dict(context()).DICX;
  return dictionarySound(drive_, DICX.LangTrans.str(), DICX.Language.str());
}

// Without a highlighted word nothing is played and soundFile_ keeps the path of the press before.
void TranslaterDic::takePlay() {
  if (selectedIndex() < 0) return;
  soundFile_ = wordSound();
  PlaySound(soundFile_);
}

void TranslaterDic::takeRecord() {
  // A press while recording stops it, with or without a highlighted word.
  soundFile_ = selectedIndex() < 0 ? QString() : wordSound();
  // With no highlighted word and no recording running, the empty name makes RecordSound show its
  // message and start nothing.
  RecordSound(window(), indicator_, soundFile_, QLatin1Char('C'));
}

void TranslaterDic::takeNewSelection() {
  if (selectedIndex() < 0) return;
  showDictionaryPicture(image_, dict(context()).DICX.ImageName.str());
  shown_.show();
}

void TranslaterDic::addControls(QWidget* window, QBoxLayout* layout) {
  if (closeButton()) closeButton()->setToolTip(QStringLiteral("Close Window"));
  if (changeButton()) changeButton()->setDefault(true);
  QTableView* view = listView();
  view->setStatusTip(QStringLiteral("Browsing the DictionaryX file"));
  // The position must be read before the list leaves the layout, since indexOf finds nothing
  // afterwards. The new row then takes exactly the list's old place, with the list and the panel
  // sharing its width 3 to 2.
  const int at = layout->indexOf(view);
  layout->removeWidget(view);
  auto* row = new QHBoxLayout;
  row->addWidget(view, 3);
  auto* panelWidget = new QWidget(window);
  auto* panel = new QGridLayout(panelWidget);
  row->addWidget(panelWidget, 2);
  layout->insertLayout(at, row, 1);
  view->horizontalHeader()->setStretchLastSection(false);

  auto& DICX = dict(context()).DICX;
  using Bound = FieldBindings::Bound;
  auto* heading = new QLabel(panelWidget);
  heading->setObjectName(QStringLiteral("DICX:LangAddedName"));
  styleHeading(heading, 14);
  panel->addWidget(heading, 0, 0, 1, 3);
  shown_.text(heading, DICX.LangAddedName, Bound::Shown);
  image_ = new QLabel(panelWidget);
  image_->setObjectName(QStringLiteral("Image1"));
  // The fixed size keeps the rows beside and below in place, whether a word has a picture or not.
  image_->setFixedSize(dialogUnits(image_, 80, 56));
  panel->addWidget(image_, 1, 0, 4, 1);
  auto* record = new QPushButton(toolIcon("SndRecord.ico"), QStringLiteral("Record"), panelWidget);
  record->setObjectName(QStringLiteral("BRecord"));
  // In a dialog a focused auto-default button takes the Enter key for itself; with that off for
  // Record and Play, Enter stays with the change button.
  record->setAutoDefault(false);
  auto* play = new QPushButton(toolIcon("SndPlay.ico"), QStringLiteral("Play"), panelWidget);
  play->setObjectName(QStringLiteral("BPlay"));
  play->setAutoDefault(false);
  indicator_ = new RecordIndicator(panelWidget);
  indicator_->setObjectName(QStringLiteral("ImageRecord"));
  connect(record, &QPushButton::clicked, this, &TranslaterDic::takeRecord);
  connect(play, &QPushButton::clicked, this, &TranslaterDic::takePlay);
  panel->addWidget(record, 1, 1);
  panel->addWidget(indicator_, 1, 2);
  panel->addWidget(play, 2, 1);

  // Rows 0 to 4 belong to the heading and to the picture with its neighbours, so the other texts
  // begin at row 5. Entries 2 to 4 take rows 5 to 7, entries 5 to 20 rows 8 to 23, and the two
  // check marks row 24.
  int line = 5;
  for (int i = 0; i < 21; ++i) {
    const Shown& s = ShownTexts[i];
    // The two word types stand in a row taller than they are, beside the picture, and a text held
    // in a document is centred in it a pixel lower: those two are selectable from the start, so
    // they neither look different nor move when the pointer reaches them.
    QLabel* text = i < 2 ? makeSelectableFromStart(panelWidget) : makeSelectableText(panelWidget);
    text->setObjectName(QLatin1String(s.field));
    shown_.text(text, DICX.field(QLatin1String(s.field)), Bound::Shown);
    // Entry 4 is DICX:LangTrans, the translated word that also names the recording.
    if (i == 4) styleText(text, 14, true, Qt::blue);
    if (i < 2) {
      panel->addWidget(text, 3, 1 + i);
      continue;
    }
    if (i < 5) {
      panel->addWidget(text, line++, 0, 1, 3);
      continue;
    }
    // Entries 5 to 11 start with an empty label, because the binding below fills it from the
    // highlighted word.
    auto* label = new QLabel(i < 12 ? QString() : QLatin1String(s.label), panelWidget);
    // The heads of the grammar forms are fields of the word.
    if (i < 12) {
      label->setObjectName(QLatin1String(s.label));
      shown_.text(label, DICX.field(QLatin1String(s.label)), Bound::Shown);
    }
    panel->addWidget(label, line, 0);
    panel->addWidget(text, line++, 1, 1, 2);
  }
  auto* isAlive = new QCheckBox(QStringLiteral("Is Alive"), panelWidget);
  isAlive->setObjectName(QStringLiteral("DICX:IsAlive"));
  isAlive->setToolTip(QStringLiteral("Object is a living thing."));
  auto* isCollective = new QCheckBox(QStringLiteral("Is Collective"), panelWidget);
  isCollective->setObjectName(QStringLiteral("DICX:IsCollective"));
  isCollective->setToolTip(QStringLiteral("Word is a collective, ie human = man, woman, child"));
  // Clicks pass through the two marks, so the mouse cannot alter what they show, yet they are not
  // greyed as disabled boxes would be.
  for (QCheckBox* box : {isAlive, isCollective}) box->setAttribute(Qt::WA_TransparentForMouseEvents);
  shown_.check(isAlive, DICX.IsAlive, Bound::Shown, QStringLiteral("1"), QStringLiteral("0"));
  shown_.check(isCollective, DICX.IsCollective, Bound::Shown, QStringLiteral("1"), QStringLiteral("0"));
  panel->addWidget(isAlive, line, 0);
  panel->addWidget(isCollective, line++, 1, 1, 2);
  // The empty row below the last one takes the spare height, which keeps the rows above together.
  panel->setRowStretch(line, 1);
}

QWidget* TranslaterDic::createWindow() {
  QWidget* w = BrowseBase::createWindow();
  w->resize(dialogUnits(w, bySize(682, 770), 300));
  return w;
}

// The factory makes a new object on every call, so the constructor reads the chosen file from the
// globals anew.
void registerTranslaterDic() {
  procedures::define(QLatin1String(common::procedure::TranslaterDic), [](Context& c) { return std::make_unique<TranslaterDic>(c); });
}

}  // namespace lexo::translater
