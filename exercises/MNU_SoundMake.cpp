// The sound menu (see the header for what must stay true).
#include "MNU_SoundMake.h"

#include "SoundLearnExercises.h"
#include "SoundLearnExercisesWrite.h"
#include "SoundLearnExercisesTest.h"
#include "SoundPracticeNames.h"
#include "WindowSize.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/SoundTables.h"
#include "platform/sound/Sound.h"
#include "platform/text/FixedText.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"
#include "platform/window/WrappingLabel.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

namespace lexo::exercises {

using dictionary::GLO;

namespace {

// The label belongs to parent through Qt's ownership, so callers keep a plain pointer and never
// delete it.
QLabel* wrappedLabel(QWidget* parent, const QString& name) {
  auto* l = new window::WrappingLabel(parent);
  l->setObjectName(name);
  return l;
}

// The height stays between 40 and 90 pixels, so a long text scrolls inside its box instead of
// stretching the window.
QTextEdit* boundedReadOnlyText(QWidget* parent, const QString& name) {
  auto* edit = new QTextEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setAcceptRichText(false);
  edit->setMinimumHeight(40);
  edit->setMaximumHeight(90);
  return edit;
}

}  // namespace

MNU_SoundMake::MNU_SoundMake(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.LexoSoundPractise) {}

std::vector<BrowseColumn> MNU_SoundMake::columns() const {
  return {{QStringLiteral("VOCS:NO"), QStringLiteral("No"), 40}, {QStringLiteral("VOCS:SOUNDIS"), QStringLiteral("Sound Is"), 90}};
}

// The position in this list matters: takeOrderChanged takes index 0 to be "by Number", so swapping
// the entries would hide the recording controls on the wrong tab.
std::vector<BrowseOrder> MNU_SoundMake::orders() const {
  return {{QStringLiteral("&1) by Number"), QStringLiteral("VOCS:NOKEY")},
          {QStringLiteral("&2) by Sound"), QStringLiteral("VOCS:SOUNDKEY")}};
}

QPushButton* MNU_SoundMake::button(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setToolTip(tip);
  return b;
}

// Builds the panel and then moves the base's list beside it. Controls that other methods touch
// later go into members; the rest stay local, as the parent widget owns them and only the
// connections below need them.
void MNU_SoundMake::addControls(QWidget* window, QBoxLayout* layout) {
  // The names are built with the values the window opened with.
  root_ = dictionary::dataRoot();
  learn_ = GLO.LanguageLearn.str().trimmed();

  auto* panel = new QWidget(window);
  auto* grid = new QGridLayout(panel);
  soundIs_ = wrappedLabel(panel, QStringLiteral("VOCS:SOUNDIS"));
  QFont large = soundIs_->font();
  large.setPointSize(large.pointSize() * 2);
  large.setBold(true);
  soundIs_->setFont(large);
  info_ = wrappedLabel(panel, QStringLiteral("VOCS:INFO"));
  example_ = wrappedLabel(panel, QStringLiteral("VOCS:SOUNDEXAMPLE"));
  theme::setTextColour(example_, Qt::red);
  showForeign_ = wrappedLabel(panel, QStringLiteral("LOC:SHOWFOREIGN"));
  theme::setTextColour(showForeign_, Qt::blue);
  grid->addWidget(soundIs_, 0, 0);
  grid->addWidget(info_, 0, 1, 1, 3);

  auto* playSound = button(panel, QStringLiteral("BPLAYSOUND"), QStringLiteral("Play"), QStringLiteral("Play the sound"));
  recordSound_ = button(panel, QStringLiteral("BRECORDMYSOUND"), QStringLiteral("Record"), QStringLiteral("Record my sound"));
  indicator1_ = new common::RecordIndicator(panel);
  indicator1_->setObjectName(QStringLiteral("IMAGERECORD1"));
  auto* sayStud = button(panel, QStringLiteral("BSAYSTUD"), QStringLiteral("My Voice"), QStringLiteral("Play my sound"));
  auto* playLine = button(panel, QStringLiteral("BPLAYLINE"), QStringLiteral("Play"), QStringLiteral("Play the sentence"));
  auto* recordLine = button(panel, QStringLiteral("BRECORDMYLINE"), QStringLiteral("Record"), QStringLiteral("Record my sentence"));
  indicator2_ = new common::RecordIndicator(panel);
  indicator2_->setObjectName(QStringLiteral("IMAGERECORD2"));
  sayStudLine_ = button(panel, QStringLiteral("BSAYSTUDLINE"), QStringLiteral("My Voice"), QStringLiteral("Play my sentence"));
  auto* soundRow = new QHBoxLayout;
  // The casts give every element the same type; a braced list of mixed pointer types would not
  // compile in a range-for.
  for (QWidget* w : {static_cast<QWidget*>(playSound), static_cast<QWidget*>(recordSound_), static_cast<QWidget*>(indicator1_),
                     static_cast<QWidget*>(sayStud)})
    soundRow->addWidget(w);
  soundRow->addStretch(1);
  grid->addLayout(soundRow, 1, 0, 1, 4);
  grid->addWidget(example_, 2, 0, 1, 4);
  grid->addWidget(showForeign_, 3, 0, 1, 4);
  auto* lineRow = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(playLine), static_cast<QWidget*>(recordLine), static_cast<QWidget*>(indicator2_),
                     static_cast<QWidget*>(sayStudLine_)})
    lineRow->addWidget(w);
  lineRow->addStretch(1);
  grid->addLayout(lineRow, 4, 0, 1, 4);
  showHome_ = boundedReadOnlyText(panel, QStringLiteral("SHOWHOMELANGUAGE"));
  grid->addWidget(showHome_, 5, 0, 1, 4);
  comment_ = boundedReadOnlyText(panel, QStringLiteral("VOCS:COMMENT"));
  grid->addWidget(comment_, 6, 0, 1, 4);

  auto* doors = new QHBoxLayout;
  // The doubled ampersand shows as a single one; Qt would take a lone one as the mark of a
  // shortcut key.
  auto* learnL = button(panel, QStringLiteral("BLEARNL"), QStringLiteral("Listen && Learn"), QStringLiteral("Listen and Learn"));
  auto* learnW = button(panel, QStringLiteral("BLEARNW"), QStringLiteral("Listen && Write"), QStringLiteral("Listen and Write"));
  auto* testL = button(panel, QStringLiteral("BTESTL"), QStringLiteral("Listen && Select"), QStringLiteral("Listen, Look and Choose"));
  filterOn_ = new QCheckBox(QStringLiteral("Filter"), panel);
  filterOn_->setObjectName(QStringLiteral("GLO:FILTERON"));
  filterOn_->setToolTip(QStringLiteral("The exercises show the sentences of the chosen sound only"));
  // Set before toggled is connected below, so showing the stored value does not write it back to
  // GLO.FilterOn.
  filterOn_->setChecked(GLO.FilterOn == 1);
  for (QWidget* w : {static_cast<QWidget*>(learnL), static_cast<QWidget*>(learnW), static_cast<QWidget*>(testL),
                     static_cast<QWidget*>(filterOn_)})
    doors->addWidget(w);
  doors->addStretch(1);
  grid->addLayout(doors, 7, 0, 1, 4);

  // The list's place is read before it is taken out, because afterwards indexOf would no longer
  // find it. removeWidget only ends the layout's hold on the list; the widget lives on and is put
  // into the new row, which goes in at the same place.
  const int listAt = layout->indexOf(listView());
  layout->removeWidget(listView());
  listView()->setMaximumWidth(180);
  auto* middle = new QHBoxLayout;
  middle->addWidget(listView());
  middle->addWidget(panel, 2);
  layout->insertLayout(listAt, middle, 1);
  setOpeningSize(window, QSize(640, 520));
  screenfit::declarePlacement(window, screenfit::Placement::CentredOnScreen);

  // With this as the context object, Qt drops each connection when the menu is destroyed, so no
  // lambda runs on a dead window.
  connect(playSound, &QPushButton::clicked, this, [this] { playTeacher(PracticeSound::TeacherSound); });
  connect(playLine, &QPushButton::clicked, this, [this] { playTeacher(PracticeSound::TeacherSentence); });
  connect(sayStud, &QPushButton::clicked, this, [this] { playOwn(PracticeSound::OwnSound); });
  connect(sayStudLine_, &QPushButton::clicked, this, [this] { playOwn(PracticeSound::OwnSentence); });
  connect(recordSound_, &QPushButton::clicked, this, [this] { record(PracticeSound::OwnSound, indicator1_); });
  connect(recordLine, &QPushButton::clicked, this, [this] { record(PracticeSound::OwnSentence, indicator2_); });
  connect(learnL, &QPushButton::clicked, this, [this] { startExercise(SoundLearnExercises::Procedure); });
  connect(learnW, &QPushButton::clicked, this, [this] { startExercise(SoundLearnExercisesWrite::Procedure); });
  connect(testL, &QPushButton::clicked, this, [this] { startExercise(SoundLearnExercisesTest::Procedure); });
  // The switch goes to the global at once, not only when an exercise is started from here.
  connect(filterOn_, &QCheckBox::toggled, this, [](bool on) { GLO.FilterOn = on ? 1 : 0; });
}

void MNU_SoundMake::takeOpened() {
  indicator1_->showPicture(common::restingDotPicture());
  indicator2_->showPicture(common::restingDotPicture());
  showSound();
}

void MNU_SoundMake::takeNewSelection() { showSound(); }

// Moving to "by Sound" (index 1) hides these five controls and index 0 brings them back. The
// pointers start as null, so the test in the loop lets this run even before addControls has made
// the controls.
void MNU_SoundMake::takeOrderChanged(int index) {
  // These belong to the tab "by Number".
  const bool byNumber = index == 0;
  for (QWidget* w : {static_cast<QWidget*>(recordSound_), static_cast<QWidget*>(indicator1_),
                     static_cast<QWidget*>(sayStudLine_), static_cast<QWidget*>(indicator2_),
                     static_cast<QWidget*>(showHome_)})
    if (w) w->setVisible(byNumber);
}

// Copies the current record into the panel and publishes its number. The number is set before the
// early return, so with an empty list the exercises see 0 and not the number of an earlier row.
void MNU_SoundMake::showSound() {
  auto& d = dictionary::dict(context());
  // An empty list: the cleared record's number 0.
  number_ = selectedIndex() >= 0 ? int(d.VOCS.NO.toInt()) : 0;
  GLO.SoundNumber = std::int16_t(number_);
  if (selectedIndex() < 0) return;
  soundIs_->setText(d.VOCS.SOUNDIS.str());
  info_->setText(d.VOCS.INFO.str());
  example_->setText(d.VOCS.SOUNDEXAMPLE.str());
  comment_->setPlainText(d.VOCS.Comment.str());
  const QString home = GLO.LanguageHome.str().trimmed();
  // Only a single digit from 1 to 8 names a language column: "3" reads VOCS:SOUNDEXAMPLELAN3 and
  // VOCS:TEACHER3. With another value no field name is built and the two texts are left alone.
  if (home.size() == 1 && home[0] >= QLatin1Char('1') && home[0] <= QLatin1Char('8')) {
    showForeign_->setText(d.VOCS.field(QStringLiteral("VOCS:SOUNDEXAMPLELAN") + home).str());
    showHome_->setPlainText(d.VOCS.field(QStringLiteral("VOCS:TEACHER") + home).str());
  }
}

// Building a name also replaces soundFile_, which a running recording is ended with. Call this
// only after that recording has been ended.
QString MNU_SoundMake::nameFor(PracticeSound which) {
  soundFile_ = practiceSoundName(root_, learn_, which, number_);
  return soundFile_;
}

// Ends a running recording under the name still held in soundFile_. Both dots are reset, since
// nothing here remembers which of the two was in use.
void MNU_SoundMake::endRecording() {
  // A play ends a running recording as a record press would, so the flag and the indicator of
  // the window that started it tell the truth.
  if (GLO.OnOffSwitch != 0) common::RecordSound(*this, nullptr, soundFile_);
  indicator1_->showPicture(common::restingDotPicture());
  indicator2_->showPicture(common::restingDotPicture());
}

// The recording ends first: nameFor would otherwise overwrite soundFile_, and the recording would
// be ended under the teacher's file name.
void MNU_SoundMake::playTeacher(PracticeSound which) {
  endRecording();
  common::PlaySound(nameFor(which), window());
}

// Takes the same steps in the same order as playTeacher; only the kind of sound passed in differs.
void MNU_SoundMake::playOwn(PracticeSound which) {
  endRecording();
  common::PlaySound(nameFor(which), window());
}

// Works as a switch on GLO.OnOffSwitch: one press starts, the next ends. While a recording runs,
// which is ignored: if the learner records the sound and then presses Record for the sentence, the
// sound's recording ends under its own name and no sentence recording begins until another press.
void MNU_SoundMake::record(PracticeSound which, common::RecordIndicator* indicator) {
  if (GLO.OnOffSwitch != 0) {
    common::RecordSound(*this, indicator, soundFile_);
    indicator1_->showPicture(common::restingDotPicture());
    indicator2_->showPicture(common::restingDotPicture());
    return;
  }
  // The dots are reset before the call, so that whatever RecordSound shows on the indicator is not
  // painted over.
  indicator1_->showPicture(common::restingDotPicture());
  indicator2_->showPicture(common::restingDotPicture());
  common::RecordSound(*this, indicator, nameFor(which));
}

// Both globals are written before the start because the exercise reads them as it opens. Writing
// number_ again also restores this window's row if the global was changed elsewhere since the last
// selection.
void MNU_SoundMake::startExercise(const char* procedure) {
  GLO.SoundNumber = std::int16_t(number_);
  GLO.FilterOn = filterOn_->isChecked() ? 1 : 0;
  procedures::start(QLatin1String(procedure));
}

void registerMNU_SoundMake() {
  // What is stored is a factory and not a window: each time it runs it makes a new menu for the
  // context it is given, owned by whoever receives the pointer.
  procedures::define(QLatin1String(MNU_SoundMake::Procedure),
                     [](Context& context) { return std::make_unique<MNU_SoundMake>(context); });
}

}  // namespace lexo::exercises
