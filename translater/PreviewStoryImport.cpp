/*
 * Shows one storybook line in two stacked parts, the teacher's introduction and the story, each
 * with two given texts at the left, a tinted translation in the middle and sound buttons at the
 * right. addControls builds both parts in one loop from parallel arrays and binds the boxes to
 * record fields. Moving the highlight passes the record's picture fields to showRecord, and both
 * parts stay visible for every record. Sound names join values fixed for the window with the
 * number of the current line.
 */
#include "PreviewStoryImport.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "SoundNames.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace lexo::translater {

// Only T counts as the introduction; every other part letter gets the story wording. Part A at
// speed S gives "Recording Story SLOW".
QString storyRecordingMessage(QChar part, QChar speed) {
  const bool slow = speed == QLatin1Char('S');
  if (part == QLatin1Char('T')) return slow ? QStringLiteral("Recording Intro SLOW") : QStringLiteral("Recording Intro");
  return slow ? QStringLiteral("Recording Story SLOW") : QStringLiteral("Recording Story");
}

PreviewStoryImport::PreviewStoryImport(Context& context)
    : TranslationPreview(context, QLatin1String(common::procedure::PreviewStoryImport), dict(context).Relate.StoryBookX,
                         QStringLiteral("StoryBookX"), GLO.F_StorybookX) {}

std::vector<BrowseColumn> PreviewStoryImport::columns() const {
  return numberShownOnly({{"STOX:Number", "NO", 0},
          {"STOX:TeacherA", "Teacher A", 0},
          {"STOX:TeacherB", "Teacher B", 0},
          {"STOX:TeacherTranslation", "Teacher Translation", 0},
          {"STOX:StoryA", "Story A", 0},
          {"STOX:StoryB", "Story B", 0},
          {"STOX:StoryTranslation", "Story Translation", 0},
          {"STOX:TeacherOn", "Teacher On", 0},
          {"STOX:Image", "Image", 0},
          {"STOX:ImageDirect", "Image Direct", 0},
          {"STOX:ImageDisplay", "Image Display", 0}});
}

std::vector<BrowseOrder> PreviewStoryImport::orders() const { return {{QString(), QStringLiteral("STOX:NO")}}; }

void PreviewStoryImport::addControls(QWidget* window, QBoxLayout* layout) {
  QBoxLayout* panel = beginTranslationPanel(window, layout, QStringLiteral("Browsing the StoryBookX file"));
  auto& STOX = dict(context()).STOX;
  // In the story part StoryB comes before StoryA, so StoryB is the upper box. The names array
  // below keeps the same order, and the two must change together.
  const tables::FieldRef fields[6] = {STOX.TeacherA, STOX.TeacherB, STOX.TeacherTranslation,
                                      STOX.StoryB,   STOX.StoryA,   STOX.StoryTranslation};
  const bool rich = build() == Build::Lite;
  auto* grid = new QGridLayout;
  panel->addLayout(grid, 1);
  const char* names[6] = {"STOX:TeacherA", "STOX:TeacherB", "STOX:TeacherTranslation",
                          "STOX:StoryB",   "STOX:StoryA",   "STOX:StoryTranslation"};
  // Index 0 is the width of the teacher's given texts, index 1 that of the story's. Both
  // translations use index 1, so they come out equally wide whatever part they belong to.
  const int givenWidth[2] = {dialogUnitsWide(window, bySize(213, 304)), dialogUnitsWide(window, bySize(279, 304))};
  const char* buttons[2][2] = {{"BRecordT", "BPlayT"}, {"BRecordS", "BPlayS"}};
  // The story is recorded and played under the letter A, the teacher's introduction under T.
  const QChar letters[2] = {QLatin1Char('T'), QLatin1Char('A')};
  // Next free grid row. The teacher takes rows 0 and 1, the rule row 2 and the story rows 3 and 4,
  // so the panel is ended with 5.
  int row = 0;
  for (int p = 0; p < 2; ++p) {
    if (p > 0) {
      auto* rule = new QFrame(window);
      rule->setFrameShape(QFrame::HLine);
      grid->addWidget(rule, row++, 0, 1, 4);
    }
    QWidget* first = makeTextBox(window, QLatin1String(names[p * 3]), false, true);
    QWidget* second = makeTextBox(window, QLatin1String(names[p * 3 + 1]), false, true);
    QWidget* trans = makeTextBox(window, QLatin1String(names[p * 3 + 2]), rich, true);
    setLaidOutWidth(first, givenWidth[p]);
    setLaidOutWidth(second, givenWidth[p]);
    setLaidOutWidth(trans, givenWidth[1]);
    // Height of one given box in dialog units. The translation spans both rows and gets twice
    // that: 48 beside two boxes of 24, 104 beside two of 52.
    const int lines = p == 0 ? 24 : 52;
    for (QWidget* box : {first, second}) box->setFixedHeight(dialogUnits(window, 0, lines).height());
    trans->setFixedHeight(dialogUnits(window, 0, 2 * lines).height());
    QPalette pale = trans->palette();
    pale.setColor(QPalette::Base, p == 0 ? QColor(255, 255, 210) : QColor(215, 255, 255));
    // The pale base is the same in every theme, so the text is fixed to black too; a dark theme's
    // light text would be unreadable on it.
    pale.setColor(QPalette::Text, Qt::black);
    trans->setPalette(pale);
    showsText(first, fields[p * 3]);
    showsText(second, fields[p * 3 + 1]);
    showsText(trans, fields[p * 3 + 2]);
    grid->addWidget(first, row, 0);
    grid->addWidget(second, row + 1, 0);
    grid->addWidget(trans, row, 1, 2, 1);
    // The record button stands beside the upper given text and the play button beside the lower
    // one.
    grid->addWidget(makeSoundButton(window, QLatin1String(buttons[p][0]), true, letters[p]), row, 2);
    grid->addWidget(makeSoundButton(window, QLatin1String(buttons[p][1]), false, letters[p]), row + 1, 2);
    row += 2;
  }
  endTranslationPanel(window, panel, grid, row, dialogUnits(window, bySize(88, 131), bySize(110, 153)),
                      dialogUnits(window, bySize(120, 179), bySize(102, 120)), dialogUnitsWide(window, bySize(682, 849)));
}

void PreviewStoryImport::takeNewSelection() {
  // With no row highlighted there is no record to take a picture from, and the window stays as it
  // is.
  if (selectedIndex() < 0) return;
  auto& STOX = dict(context()).STOX;
  showRecord(STOX.Image, STOX.ImageDisplay);
}

// The number is read at each call, so the name follows the highlighted line.
QString PreviewStoryImport::soundName(QChar part, QChar speed) {
  return storySound(opening().drive, opening().headNumber, opening().letter, part,
                    int(dict(context()).STOX.Number.toInt()), speed);
}

void registerPreviewStoryImport() {
  // Defines a factory under the procedure's name; each call of it makes a new window object for
  // the context it is given.
  procedures::define(QLatin1String(common::procedure::PreviewStoryImport), [](Context& c) { return std::make_unique<PreviewStoryImport>(c); });
}

}  // namespace lexo::translater
