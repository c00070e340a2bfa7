/*
 * Shows one dialogue line in three stacked parts, the teacher's and those of two speakers, each
 * with two given texts, a translation and its sound buttons. addControls builds the parts and
 * files their widgets in parts_, and takeNewSelection later uses that array to show or hide whole
 * parts for the highlighted record. The index order teacher, first, second is shared by
 * addControls, part() and HideEntry and must stay the same in all three.
 */
#include "PreviewDiaImport.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "SoundNames.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace lexo::translater {

// Each part is decided separately and starts as nullopt. For example, teacherOn 1 with "F" gives
// teacher true, first true, second false, while teacherOn 2 with a blank person leaves all three
// undecided.
DialogueParts dialogueParts(int teacherOn, const QString& showPerson) {
  DialogueParts parts;
  if (teacherOn == 0) parts.teacher = false;
  else if (teacherOn == 1) parts.teacher = true;
  const QString who = text::clipped(showPerson);
  if (who == QLatin1String("B")) parts.first = true, parts.second = true;
  else if (who == QLatin1String("F")) parts.first = true, parts.second = false;
  else if (who == QLatin1String("S")) parts.first = false, parts.second = true;
  return parts;
}

// Part T has fixed wording, A names the first person and any other letter the second. Part B at
// speed S with person2 "Anna" gives "Recording Anna Story SLOW"; at another speed it gives
// "Recording Anna".
QString dialogueRecordingMessage(QChar part, QChar speed, const QString& person1, const QString& person2) {
  const bool slow = speed == QLatin1Char('S');
  if (part == QLatin1Char('T')) return slow ? QStringLiteral("Recording Intro SLOW") : QStringLiteral("Recording Intro");
  const QString person = text::clipped(part == QLatin1Char('A') ? person1 : person2);
  return QStringLiteral("Recording ") + person + (slow ? QStringLiteral(" Story SLOW") : QString());
}

PreviewDiaImport::PreviewDiaImport(Context& context)
    : TranslationPreview(context, QLatin1String(common::procedure::PreviewDiaImport), dict(context).Relate.DialoguesX,
                         QStringLiteral("DialoguesX"), GLO.F_Dialoguesx) {}

const PreviewDiaImport::PartControls& PreviewDiaImport::part(QChar p) const {
  // Any letter other than T and A falls to index 2, so an unexpected letter answers the second
  // speaker's controls instead of failing.
  return parts_[p == QLatin1Char('T') ? 0 : p == QLatin1Char('A') ? 1 : 2];
}

std::vector<BrowseColumn> PreviewDiaImport::columns() const {
  return numberShownOnly({{"DIAX:Number", "N0", 0},          {"DIAX:Person1", "Person 1", 0},       {"DIAX:Person2", "Person 2", 0},
          {"DIAX:Image", "Image", 0},        {"DIAX:ImageDirect", "Image Direct", 0}, {"DIAX:ShowPerson", "Show Person", 0},
          {"DIAX:ImageDisplay", "Image Display", 0}, {"DIAX:TranslatorIs", "Translator Is", 0},
          {"DIAX:StoryA1", "Story A 1", 0},  {"DIAX:StoryA2", "Story A 2", 0},     {"DIAX:StoryB1", "Story B 1", 0},
          {"DIAX:StoryB2", "Story B 2", 0},  {"DIAX:StoryTrans1", "Story Trans 1", 0},
          {"DIAX:StoryTrans2", "Story Trans 2", 0}, {"DIAX:TeacherA", "Teacher A", 0},
          {"DIAX:TeacherB", "Teacher B", 0}, {"DIAX:TeacherTrans", "Teacher Trans", 0}});
}

std::vector<BrowseOrder> PreviewDiaImport::orders() const { return {{QString(), QStringLiteral("DIAX:NO")}}; }

void PreviewDiaImport::addControls(QWidget* window, QBoxLayout* layout) {
  QBoxLayout* panel = beginTranslationPanel(window, layout, QStringLiteral("Browsing the StoryBookX file"));
  auto& DIAX = dict(context()).DIAX;
  // Three entries per part, in the order given text, given text, translation; part p starts at p *
  // 3. The names array below runs in the same order, and both must change together or a box would
  // show another field than its name says.
  const tables::FieldRef fields[9] = {DIAX.TeacherA, DIAX.TeacherB, DIAX.TeacherTrans, DIAX.StoryA1, DIAX.StoryB1,
                                      DIAX.StoryTrans1, DIAX.StoryA2, DIAX.StoryB2, DIAX.StoryTrans2};
  const bool rich = build() == Build::Lite;
  const int boxWidth = dialogUnitsWide(window, bySize(229, 304));
  auto* grid = new QGridLayout;
  panel->addLayout(grid, 1);
  const char* names[9] = {"DIAX:TeacherA", "DIAX:TeacherB", "DIAX:TeacherTrans", "DIAX:StoryA1", "DIAX:StoryB1",
                          "DIAX:StoryTrans1", "DIAX:StoryA2", "DIAX:StoryB2", "DIAX:StoryTrans2"};
  const char* buttons[3][2] = {{"BRecordT", "BPlayT"}, {"BRecordS", "BPlayS"}, {"BRecordS2", "BPlayS2"}};
  const QChar letters[3] = {QLatin1Char('T'), QLatin1Char('A'), QLatin1Char('B')};
  // Counts grid rows over the loop. The teacher takes rows 0 and 1, a rule row 2, the first
  // speaker rows 3 and 4, a rule row 5, the second speaker rows 6 and 7, so endTranslationPanel
  // receives 8.
  int row = 0;
  for (int p = 0; p < 3; ++p) {
    if (p > 0) {
      auto* rule = new QFrame(window);
      rule->setFrameShape(QFrame::HLine);
      grid->addWidget(rule, row++, 0, 1, 4);
    }
    QWidget* a = makeTextBox(window, QLatin1String(names[p * 3]), false, true);
    QWidget* b = makeTextBox(window, QLatin1String(names[p * 3 + 1]), false, true);
    QWidget* trans = makeTextBox(window, QLatin1String(names[p * 3 + 2]), rich, true);
    for (QWidget* box : {a, b, trans}) setLaidOutWidth(box, boxWidth);
    for (QWidget* box : {a, b}) box->setFixedHeight(dialogUnits(window, 0, 30).height());
    trans->setFixedHeight(p == 0 ? dialogUnits(window, 0, 64).height() : dialogUnits(window, 0, 30).height());
    showsText(a, fields[p * 3]);
    showsText(b, fields[p * 3 + 1]);
    showsText(trans, fields[p * 3 + 2]);
    // The translation starts hidden and is in the part's widget list, so HideEntry shows it once a
    // record gives that part a definite true.
    trans->hide();
    grid->addWidget(a, row, 0);
    grid->addWidget(b, row + 1, 0);
    PartControls& controls = parts_[p];
    controls.widgets = {a, b, trans};
    if (p > 0) {
      // A reference to the member pointer, so the label created next is stored in person1_ or
      // person2_ itself.
      QLabel*& person = p == 1 ? person1_ : person2_;
      person = new QLabel(window);
      person->setObjectName(p == 1 ? QStringLiteral("DIAX:Person1") : QStringLiteral("DIAX:Person2"));
      showsText(person, p == 1 ? DIAX.Person1 : DIAX.Person2);
      styleText(person, 14, true, window->palette().color(QPalette::WindowText));
      grid->addWidget(person, row, 1);
      // The name belongs to the part's widgets, so it disappears together with the speaker's
      // texts.
      controls.widgets.push_back(person);
      grid->addWidget(trans, row + 1, 1);
    } else {
      // Without a person's name above it, the teacher's translation spans both rows; a speaker's
      // sits in the second row, under the name.
      grid->addWidget(trans, row, 1, 2, 1);
    }
    controls.record = makeSoundButton(window, QLatin1String(buttons[p][0]), true, letters[p]);
    controls.play = makeSoundButton(window, QLatin1String(buttons[p][1]), false, letters[p]);
    grid->addWidget(controls.record, row, 2);
    grid->addWidget(controls.play, row + 1, 2);
    // A part the record does not show keeps its room, so moving to another record moves no
    // other part, rule or button up or down.
    for (QWidget* w : controls.widgets) screenfit::keepRoomWhenHidden(w);
    screenfit::keepRoomWhenHidden(controls.record);
    screenfit::keepRoomWhenHidden(controls.play);
    row += 2;
  }
  endTranslationPanel(window, panel, grid, row, dialogUnits(window, bySize(103, 119), bySize(127, 143)),
                      dialogUnits(window, bySize(119, 155), bySize(97, 114)), dialogUnitsWide(window, bySize(683, 842)));
}

void PreviewDiaImport::takeNewSelection() {
  // Without a highlighted row there is no record to show, so the parts keep their last state.
  if (selectedIndex() < 0) return;
  auto& DIAX = dict(context()).DIAX;
  showRecord(DIAX.Image, DIAX.ImageDisplay);
  HideEntry();
}

void PreviewDiaImport::HideEntry() {
  auto& DIAX = dict(context()).DIAX;
  const DialogueParts shown = dialogueParts(int(DIAX.TeacherOn.toInt()), DIAX.ShowPerson.str());
  // Same order as parts_: index 0 teacher, 1 first speaker, 2 second speaker.
  const std::optional<bool> states[3] = {shown.teacher, shown.first, shown.second};
  for (int p = 0; p < 3; ++p) {
    // Tests whether a state was decided, not whether it is true: a decided false goes on and hides
    // the part, while nullopt skips it and leaves the previous record's state standing.
    if (!states[p]) continue;
    for (QWidget* w : parts_[p].widgets) w->setVisible(*states[p]);
    if (parts_[p].record) parts_[p].record->setVisible(*states[p]);
    if (parts_[p].play) parts_[p].play->setVisible(*states[p]);
  }
  if (window()) window()->update();
}

// The line number is read from the current record at each call, while drive, head number and
// letter come from the window's opening.
QString PreviewDiaImport::soundName(QChar part, QChar speed) {
  return dialogueSound(opening().drive, opening().headNumber, opening().letter, part,
                       int(dict(context()).DIAX.Number.toInt()), speed);
}

QString PreviewDiaImport::recordingMessage(QChar part, QChar speed) {
  auto& DIAX = dict(context()).DIAX;
  return dialogueRecordingMessage(part, speed, DIAX.Person1.str(), DIAX.Person2.str());
}

void registerPreviewDiaImport() {
  procedures::define(QLatin1String(common::procedure::PreviewDiaImport), [](Context& c) { return std::make_unique<PreviewDiaImport>(c); });
}

}  // namespace lexo::translater
