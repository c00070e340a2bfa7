// The timer settings form's window and its binding to GAMC: fields.
//
// What must stay true: the radio ids are the stored values (speed 1..5; fire option by its
// letter's position in FireLetters); the hidden radios are never checkable by the learner.
#include "TimeSpeed.h"

#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lexo::shell {

namespace {

// The index is the radio's id and the letter is the stored value: id 0 stands for "S", 1 for "Q"
// and 2 for "R". Reordering the letters would also move the captions in createWindow, which are
// matched by position.
constexpr const char* FireLetters[] = {"S", "Q", "R"};

// Makes one radio, owned by the parent box, and enters it in the group under the id that
// bindOptions later pairs with a stored value. A radio that is not offered still joins the group,
// so its id stays known there. It is hidden explicitly, because a child that was merely not yet
// shown would appear together with its window.
QRadioButton* addRadio(QButtonGroup* group, QBoxLayout* layout, QWidget* parent, const QString& name,
                       const QString& text, int id, bool offered) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  group->addButton(radio, id);
  layout->addWidget(radio);
  if (!offered) {
    radio->setVisible(false);
    radio->setEnabled(false);
  }
  return radio;
}

// Makes a framed label for a value the learner can read but not edit. The minimum width keeps the
// frame visible while the label is still empty.
QLabel* addShown(QGridLayout* grid, QWidget* parent, const char* name, int row, int column) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(40);
  grid->addWidget(label, row, column);
  return label;
}

}  // namespace

TimeSpeed::TimeSpeed(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.GamesConfigDefaults) {}

// Names the refused requests rather than the allowed ones, so a request code added later would be
// let through.
bool TimeSpeed::allowsRequest(int request) const { return request != InsertRecord && request != DeleteRecord; }

QString TimeSpeed::captionFor(int request) {
  if (request == ChangeRecord) return QStringLiteral("Timer Settings will be changed");
  return FormBase::captionFor(request);
}

// Builds all the controls first and binds them to the GAMC fields at the end, since each binding
// needs its finished widget or group. The window is returned without a parent; everything made
// here hangs below it, the button groups included, and goes when it goes.
QWidget* TimeSpeed::createWindow() {
  auto* window = new QWidget;
  window->setObjectName(QLatin1String(Procedure));
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window->setWindowTitle(QStringLiteral("Set Timer Option / Sound"));
  auto* outer = new QVBoxLayout(window);
  auto* sheet = new QTabWidget(window);
  sheet->setObjectName(QStringLiteral("CurrentTab"));
  outer->addWidget(sheet);
  auto* tab = new QWidget(sheet);
  // The doubled ampersand shows as a single one; alone it would be taken as the mark of a shortcut
  // key.
  sheet->addTab(tab, QStringLiteral("Play Speed && Options"));
  auto* layout = new QVBoxLayout(tab);

  auto* speedBox = new QGroupBox(QStringLiteral("Select PLAY Speed and Options"), tab);
  speedBox->setObjectName(QStringLiteral("GAMC:FlashSpeed"));
  speedBox->setToolTip(QStringLiteral("5 options to select speed\nSpeed Display determines bonus points."));
  auto* speedRow = new QHBoxLayout(speedBox);
  auto* speedRadios = new QVBoxLayout;
  speedRow->addLayout(speedRadios);
  // Each box has its own group. A button group lets one radio be checked at a time, so a shared
  // group would make choosing a speed clear the fire option.
  flashSpeed_ = new QButtonGroup(speedBox);
  const char* speedNames[] = {"Slow", "Medium", "Fast", "Leopard", "Lightning"};
  // Ids start at 1 and the names at 0: level 3 takes speedNames[2], "Fast", and is offered, while
  // level 4 takes "Leopard" and is made hidden and disabled.
  for (int level = 1; level <= 5; ++level)
    addRadio(flashSpeed_, speedRadios, speedBox, QStringLiteral("GAMC:FlashSpeed:%1").arg(level),
             QLatin1String(speedNames[level - 1]), level, level <= 3);

  // The times of the three levels, beside their radios: shown only.
  auto* times = new QGridLayout;
  speedRow->addLayout(times);
  times->addWidget(new QLabel(QStringLiteral("Flash"), speedBox), 0, 0);
  times->addWidget(new QLabel(QStringLiteral("Reply"), speedBox), 0, 1);
  const char* flashNames[] = {"GAMC:FlashSlow", "GAMC:FlashMedium", "GAMC:FlashFast"};
  const char* answerNames[] = {"GAMC:AnswerSlow", "GAMC:AnswerMedium", "GAMC:AnswerFast"};
  // Row 0 holds the two headings, so level i goes to row i + 1: the "Fast" times, i = 2, stand in
  // row 3.
  for (int i = 0; i < 3; ++i) {
    flash_[i] = addShown(times, speedBox, flashNames[i], i + 1, 0);
    answer_[i] = addShown(times, speedBox, answerNames[i], i + 1, 1);
  }
  layout->addWidget(speedBox);

  doubleFlashPhrases_ = new QCheckBox(QStringLiteral("Double Phrases"), tab);
  doubleFlashPhrases_->setObjectName(QStringLiteral("GAMC:DoubleFlashPhrases"));
  doubleFlashPhrases_->setToolTip(QStringLiteral("Double time if Word is marked Phrase."));
  soundSwitch_ = new QCheckBox(QStringLiteral("Sound On"), tab);
  soundSwitch_->setObjectName(QStringLiteral("GAMC:SoundSwitch"));
  timeTicker_ = new QCheckBox(QStringLiteral("Time Ticker On"), tab);
  timeTicker_->setObjectName(QStringLiteral("GAMC:TimeTicker"));
  timeTicker_->setToolTip(QStringLiteral("Make sound tick while timer ticks down the seconds."));
  for (QCheckBox* box : {doubleFlashPhrases_, soundSwitch_, timeTicker_}) layout->addWidget(box);

  auto* fireBox = new QGroupBox(QStringLiteral("Fire Option (Words per Session)"), tab);
  fireBox->setObjectName(QStringLiteral("GAMC:FireOption"));
  auto* fireRow = new QHBoxLayout(fireBox);
  fireOption_ = new QButtonGroup(fireBox);
  const char* fireNames[] = {"Single", "Quickfire", "Rapidfire"};
  // The last pass, i = 2, makes "GAMC:FireOption:R" with the caption "Rapidfire", and the test i <
  // 2 leaves it hidden.
  for (int i = 0; i < 3; ++i)
    addRadio(fireOption_, fireRow, fireBox, QStringLiteral("GAMC:FireOption:%1").arg(QLatin1String(FireLetters[i])),
             QLatin1String(fireNames[i]), i, i < 2);
  wordsInSession_ = new QLabel(fireBox);
  wordsInSession_->setObjectName(QStringLiteral("GAMC:WordsInSession"));
  wordsInSession_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  wordsInSession_->setMinimumWidth(40);
  fireRow->addWidget(wordsInSession_);
  layout->addWidget(fireBox);

  auto* ok = new QPushButton(QStringLiteral("OK"), window);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &FormBase::takeOk);
  outer->addWidget(ok, 0, Qt::AlignRight);
  // No cancel button: closing the window through its system menu cancels.

  // The radios stand for the values of their ids; a value with no offered radio shows none.
  auto& g = dictionary::dict(context()).GAMC;
  // Pairs each radio id with the text of the stored value, for example 3 with "3". The hidden
  // levels 4 and 5 are listed too, so the pairs cover every id in the group.
  std::vector<std::pair<int, QString>> speeds;
  for (int level = 1; level <= 5; ++level) speeds.emplace_back(level, QString::number(level));
  bindOptions(speedBox, flashSpeed_, g.FLASHSPEED, speeds);
  // These two arrays must keep the order slow, medium, fast used for the labels above. The labels
  // are matched by index alone, so a swap would show one level's time beside another level's
  // radio.
  const tables::FieldRef flash[] = {g.FLASHSLOW, g.FLASHMEDIUM, g.FLASHFAST};
  const tables::FieldRef answer[] = {g.ANSWERSLOW, g.ANSWERMEDIUM, g.ANSWERFAST};
  for (int i = 0; i < 3; ++i) {
    bindField(flash_[i], flash[i]);
    bindField(answer_[i], answer[i]);
  }
  bindCheck(doubleFlashPhrases_, g.DOUBLEFLASHPHRASES);
  bindCheck(soundSwitch_, g.SOUNDSWITCH);
  bindCheck(timeTicker_, g.TIMETICKER);
  std::vector<std::pair<int, QString>> fires;
  // Here the ids count from 0 and the values are letters, so id 1 is paired with "Q".
  for (int i = 0; i < 3; ++i) fires.emplace_back(i, QLatin1String(FireLetters[i]));
  bindOptions(fireBox, fireOption_, g.FIREOPTION, fires);
  bindField(wordsInSession_, g.WORDSINSESSION);

  window->adjustSize();
  return window;
}

void registerTimeSpeed() {
  // The factory captures nothing and makes a new form for each call, with the context of that
  // call.
  procedures::define(QLatin1String(TimeSpeed::Procedure), [](Context& c) { return std::make_unique<TimeSpeed>(c); });
}

}  // namespace lexo::shell
