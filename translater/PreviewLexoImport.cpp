/*
 * Shows a narrow list of vocabulary numbers with a panel of the highlighted row's texts beside it,
 * and plays or records that row's sentence. Moving the highlight refreshes the language label and
 * the bound texts through takeNewSelection. A press on Play or Record builds the sound name afresh
 * from the current record, stores and displays it, and then hands it to the sound call. The
 * displayed name therefore belongs to the last press and not to the highlighted row.
 */
#include "PreviewLexoImport.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "RecordSound.h"
#include "SoundNames.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace lexo::translater {

PreviewLexoImport::PreviewLexoImport(Context& context)
    : BrowseBase(context, QLatin1String(common::procedure::PreviewLexoImport), dict(context).Relate.Lexo_UnlimitedX),
      opening_(WindowOpening::now(GLO.F_LexounlimitedX)) {
  dict(context).pinFileName(QStringLiteral("Lexo_UnlimitedX"), opening_.fileName);
}

std::vector<BrowseColumn> PreviewLexoImport::columns() const {
  // Positions matter here: columnText recognises the last entry, index 15, by its number because
  // it has no field name. A column added or removed before it shifts that number.
  std::vector<BrowseColumn> c = {{"VOUX:VocabNo", "NO", 0},
          {"VOUX:WhatAbout1", "What About 1", 0},
          {"VOUX:WhatAbout2", "What About 2", 0},
          {"VOUX:WhatAboutTrans", "What About Trans", 0},
          {"VOUX:Sentence1", "Sentence 1", 0},
          {"VOUX:Sentence2", "Sentence 2", 0},
          {"VOUX:SentenceTrans", "Sentence Trans", 0},
          {"VOUX:HeaderNo", "Header NO", 0},
          {"VOUX:DictNumber", "Dict Number", 0},
          {"VOUX:FieldInMain", "Field In Main", 0},
          {"VOUX:IndexNo", "Index No", 0},
          {"VOUX:FromDictionary", "From Dictionary", 0},
          {"VOUX:IsCore", "Is Core", 0},
          {"VOUX:IsIdiomatic", "Is Idiomatic", 0},
          {"VOUX:StoryDiaLexo", "Story Dia Lexo", 0},
          {"", "LOC : Sentence", 0}};
  // The list shows the number only; the rest fills the panel beside it.
  for (size_t i = 1; i < c.size(); ++i) c[i].internal = true;
  return c;
}

std::vector<BrowseOrder> PreviewLexoImport::orders() const {
  return {{QStringLiteral("&1) NO"), QStringLiteral("VOUX:NO")},
          {QStringLiteral("&2) VocabNOD"), QStringLiteral("VOUX:VocabNOD")},
          {QStringLiteral("&3) GrabWordKey"), QStringLiteral("VOUX:GrabWordKey")}};
}

QString PreviewLexoImport::columnText(int column) {
  // This column is computed rather than read: it is the translated sentence in the cleaned form
  // used for recording names.
  if (column == 15) return cleanRecordingName(dict(context()).VOUX.SentenceTrans.str());
  return BrowseBase::columnText(column);
}

QString PreviewLexoImport::rowSoundName() {
  const auto& VOUX = dict(context()).VOUX;
  return vocabularySound(opening_.drive, VOUX.SentenceTrans.str(), VOUX.TranslatorIs.str());
}

void PreviewLexoImport::takePlay() {
  // Kept in a member so that the display, the sound call and soundFile() all use one and the same
  // name.
  soundFile_ = rowSoundName();
  // The label exists only after addControls has run, hence the test; the sound is played either
  // way.
  if (soundFileShow_) soundFileShow_->setText(soundFile_);
  PlaySound(soundFile_);
}

void PreviewLexoImport::takeRecord() {
  soundFile_ = rowSoundName();
  if (soundFileShow_) soundFileShow_->setText(soundFile_);
  // The indicator is passed along with the window, and the drive is the one held since the
  // opening, not a newly read one.
  RecordSound(window(), indicator_, soundFile_, opening_.drive);
}

void PreviewLexoImport::takeNewSelection() {
  if (selectedIndex() < 0) return;
  // Read again at every selection, so a changed translation language appears at the next move of
  // the highlight.
  if (language_) language_->setText(text::clipped(GLO.TranslaterLan));
  shownTexts_.show();
}

void PreviewLexoImport::addControls(QWidget* window, QBoxLayout* layout) {
  if (QTabBar* tabs = tabBar()) {
    // Tabs count from zero, so this is the third one, the place GrabWordKey has in orders(). The
    // order stays defined there and only its tab is taken from the user.
    tabs->setTabVisible(2, false);
    tabs->setTabEnabled(2, false);
  }
  if (closeButton()) closeButton()->setToolTip(QStringLiteral("Close Window"));
  if (changeButton()) {
    changeButton()->setToolTip(QStringLiteral("Change the Record"));
    // Enter presses Change. Play and Record switch autoDefault off below, as they would otherwise
    // become the default button while they have the focus.
    changeButton()->setDefault(true);
  }
  QTableView* view = listView();
  view->setStatusTip(QStringLiteral("Browsing the Lexo_UnlimitedX file"));
  // The position has to be taken before the list is removed, as indexOf finds nothing afterwards.
  // The row holding list and panel then goes into the same place.
  const int at = layout->indexOf(view);
  layout->removeWidget(view);
  auto* row = new QHBoxLayout;
  row->addWidget(view);
  auto* panel = new QGridLayout;
  row->addLayout(panel, 1);
  layout->insertLayout(at, row, 1);
  view->horizontalHeader()->setStretchLastSection(false);
  view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  QFont font = view->font();
  font.setPointSize(12);
  font.setBold(true);
  view->setFont(font);
  // Measured after the bold 12 point font is set, so the width fits four digits in that font plus
  // 24 pixels for what surrounds them.
  view->setFixedWidth(view->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 24);

  language_ = new QLabel(window);
  language_->setObjectName(QStringLiteral("GLO:TranslaterLan"));
  styleText(language_, 14, true, Qt::blue);
  panel->addWidget(language_, 0, 0, 1, 3);
  auto& VOUX = dict(context()).VOUX;
  const tables::FieldRef fields[6] = {VOUX.Sentence1,  VOUX.Sentence2,  VOUX.SentenceTrans,
                                      VOUX.WhatAbout1, VOUX.WhatAbout2, VOUX.WhatAboutTrans};
  const char* names[6] = {"VOUX:Sentence1",  "VOUX:Sentence2",  "VOUX:SentenceTrans",
                          "VOUX:WhatAbout1", "VOUX:WhatAbout2", "VOUX:WhatAboutTrans"};
  // Texts fill panel rows 1 to 6 under the language label in row 0. The two translations, indexes
  // 2 and 5, are blue and bold; only the first also gets a new size, since 0 keeps the other's.
  for (int i = 0; i < 6; ++i) {
    QLabel* text = makeSelectableText(window);
    text->setObjectName(QLatin1String(names[i]));
    if (i == 2) styleText(text, 12, true, Qt::blue);
    if (i == 5) styleText(text, 0, true, Qt::blue);
    panel->addWidget(text, 1 + i, 0, 1, 3);
    shownTexts_.text(text, fields[i], FieldBindings::Bound::Shown);
  }
  auto* play = new QPushButton(toolIcon("SndPlay.ico"), QStringLiteral("Play"), window);
  play->setObjectName(QStringLiteral("BPlay"));
  play->setAutoDefault(false);
  auto* record = new QPushButton(toolIcon("SndRecord.ico"), QStringLiteral("Record"), window);
  record->setObjectName(QStringLiteral("BRecord"));
  record->setAutoDefault(false);
  connect(play, &QPushButton::clicked, this, &PreviewLexoImport::takePlay);
  connect(record, &QPushButton::clicked, this, &PreviewLexoImport::takeRecord);
  indicator_ = new RecordIndicator(window);
  indicator_->setObjectName(QStringLiteral("ImageRecord"));
  panel->addWidget(play, 7, 0);
  panel->addWidget(record, 7, 1);
  panel->addWidget(indicator_, 7, 2);
  soundFileShow_ = new QLabel(window);
  soundFileShow_->setObjectName(QStringLiteral("SoundFile"));
  panel->addWidget(soundFileShow_, 8, 0, 1, 3);
  // Row 9 is empty and takes all spare height, which keeps the rows above it together at the top.
  panel->setRowStretch(9, 1);
}

QWidget* PreviewLexoImport::createWindow() {
  QWidget* w = BrowseBase::createWindow();
  // The base builds the window first, because dialogUnits needs it to turn the units into pixels.
  w->resize(dialogUnits(w, 325, 228));
  return w;
}

void registerPreviewLexoImport() {
  procedures::define(QLatin1String(common::procedure::PreviewLexoImport), [](Context& c) { return std::make_unique<PreviewLexoImport>(c); });
}

}  // namespace lexo::translater
