// The answer windows of Snakes and Ladders (see the header for what must stay true).
#include "SnakesAnswerWindows.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include "SnakesGame.h"
#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/window/Beep.h"
#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lexo::games {

using dictionary::GLO;

namespace {

// A point size of 0 keeps the label's default size; only a positive one is applied.
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text, int pointSize, bool bold) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  QFont f = l->font();
  if (pointSize > 0) f.setPointSize(pointSize);
  f.setBold(bold);
  l->setFont(f);
  return l;
}

QLineEdit* entry(QWidget* parent, const QString& name, const QString& value) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // Set before the text, so a longer value from the globals is cut to 40 characters as it is put
  // in.
  e->setMaxLength(40);
  e->setText(value);
  QFont f = e->font();
  f.setPointSize(14);
  e->setFont(f);
  e->setMinimumWidth(260);
  return e;
}

// Gives both the window's procedure name and its object name. The final empty string is reached
// only by a value outside the enum, so a new kind needs its own case here.
const char* procedureOf(SnakesAnswerWindow::Kind kind) {
  switch (kind) {
    case SnakesAnswerWindow::Kind::FlashWord: return SnakesAnswerWindow::FlashProcedure;
    case SnakesAnswerWindow::Kind::Answer: return SnakesAnswerWindow::AnswerProcedure;
    case SnakesAnswerWindow::Kind::WordAndTranslation: return SnakesAnswerWindow::WordProcedure;
  }
  return "";
}

QString iconOnMaster(const char* fileName) {
  return GLO.D_MasterDrive.clipped() + QStringLiteral(":\\ZVQ_Main\\icons\\") + QLatin1String(fileName);
}

}  // namespace

// The meaning of ticks depends on the kind: tenths of a second for FlashWord, whole seconds for
// the other two. takeOpened picks the matching interval.
SnakesAnswerWindow::SnakesAnswerWindow(Context& context, Kind kind, int ticks)
    : WindowManager(context, QLatin1String(procedureOf(kind))), kind_(kind), countdown_(ticks) {}

QWidget* SnakesAnswerWindow::createWindow() {
  auto* window = new QWidget;
  window->setObjectName(QLatin1String(procedureOf(kind_)));
  screenfit::declarePlacement(window, screenfit::Placement::CentredOnScreen);
  auto* layout = new QVBoxLayout(window);

  // The flash window only shows text and returns early. It makes no entries and no countdown
  // label, which is why the methods below test those pointers before using them.
  if (kind_ == Kind::FlashWord) {
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    theme::setWallpaper(window, common::loadPicture(common::iconPath(QStringLiteral("Wizbck02.gif"))));
    auto* picture = new QLabel(window);
    picture->setObjectName(QStringLiteral("Image"));
    picture->setFixedSize(48, 48);
    picture->setScaledContents(true);
    picture->setPixmap(common::loadPicture(GLO.ImagePath.clipped()));
    layout->addWidget(picture);
    for (const auto& [name, text] : {std::pair(QStringLiteral("Message1"), GLO.Message1.clipped()),
                                     std::pair(QStringLiteral("Message2"), GLO.Message2.clipped())}) {
      QLabel* l = namedLabel(window, name, text, 20, true);
      theme::setTextColour(l, QColor(0, 0, 255));
      l->setAlignment(Qt::AlignCenter);
      layout->addWidget(l);
    }
    return window;
  }

  window->setWindowTitle(GLO.GameMessage.clipped());
  auto* top = new QHBoxLayout;
  auto* picture = new QLabel(window);
  picture->setObjectName(kind_ == Kind::Answer ? QStringLiteral("Image") : QStringLiteral("IMAGE2"));
  picture->setFixedSize(48, 48);
  picture->setScaledContents(true);
  // The second window's own picture gives way to the square's whenever there is one.
  const QString shown = kind_ == Kind::WordAndTranslation && GLO.ImagePath.isBlank() ? iconOnMaster(snakes_pictures::LightOn)
                                                                                     : GLO.ImagePath.clipped();
  picture->setPixmap(common::loadPicture(shown));
  top->addWidget(picture);
  top->addWidget(namedLabel(window, QStringLiteral("GameMessage"), GLO.GameMessage.clipped(), 18, true), 1);
  layout->addLayout(top);

  layout->addWidget(namedLabel(window, QStringLiteral("Message1"), GLO.Message1.clipped(), 0, true));
  if (kind_ == Kind::WordAndTranslation) {
    // Only this kind asks for two texts. Both entries start with what the globals already hold, so
    // an untouched entry gives its value back at closing, within the 40-character limit.
    guessWord_ = entry(window, QStringLiteral("GuessWord"), GLO.GuessWord.clipped());
    layout->addWidget(guessWord_);
    layout->addWidget(namedLabel(window, QStringLiteral("Message2"), GLO.Message2.clipped(), 0, true));
  }
  studentAnswer_ = entry(window, QStringLiteral("StudentAnswer"), GLO.StudentAnswer.clipped());
  layout->addWidget(studentAnswer_);

  auto* bottom = new QHBoxLayout;
  auto* clock = new QLabel(window);
  clock->setFixedSize(32, 32);
  clock->setScaledContents(true);
  clock->setPixmap(common::loadPicture(QStringLiteral("C:\\ZVQ_Main\\icons\\") + QLatin1String(snakes_pictures::Clock)));
  bottom->addWidget(clock);
  flashTime_ = namedLabel(window, QStringLiteral("FLASHTIME"), QString::number(countdown_), 20, true);
  theme::setTextColour(flashTime_, QColor(255, 0, 0));
  bottom->addWidget(flashTime_);
  bottom->addStretch(1);
  auto* done = new QPushButton(QStringLiteral("&Press Me when finished"), window);
  done->setObjectName(QStringLiteral("PressMe"));
  done->setToolTip(QStringLiteral("Finalise Answer."));
  done->setDefault(true);
  done->setAutoDefault(true);
  connect(done, &QPushButton::clicked, this, [this] { post(); });
  bottom->addWidget(done);
  layout->addLayout(bottom);
  // Enter in either entry finishes the answer, as the default button does.
  for (QLineEdit* e : {guessWord_, studentAnswer_})
    if (e) {
      window::setTakesEnter(e);
      connect(e, &QLineEdit::returnPressed, this, [this] { post(); });
    }
  return window;
}

void SnakesAnswerWindow::takeOpened() {
  timer_ = new ProgramTimer(this);
  connect(timer_, &ProgramTimer::timeout, this, [this] { tick(); });
  // The clock starts once the window is open, so the time taken to build it is not counted. With a
  // count of 30, an answer window lasts 30 seconds and a flash window 3 seconds.
  timer_->start(kind_ == Kind::FlashWord ? 100 : 1000);
  // The word comes before its translation, so it gets the focus when both entries exist. The
  // cursor goes to the end, ready to add to text already there.
  QLineEdit* first = guessWord_ ? guessWord_ : studentAnswer_;
  if (first) {
    first->setFocus();
    first->setCursorPosition(int(first->text().size()));
  }
}

// Counts down first and then shows the result: from 2, the first tick shows 1, and the second
// shows 0 and closes the window. The label never goes below 0. The flash window makes no sound.
void SnakesAnswerWindow::tick() {
  --countdown_;
  if (kind_ != Kind::FlashWord) beep();
  if (flashTime_) flashTime_->setText(QString::number(std::max(countdown_, 0)));
  if (countdown_ <= 0) {
    // Stopped before the close is posted, so no later tick can post a second one.
    timer_->stop();
    post();
  }
}

// Writes back only the entries this kind has: Answer leaves GLO:GuessWord alone, and FlashWord
// changes neither global.
void SnakesAnswerWindow::takeEntries() {
  if (guessWord_) GLO.GuessWord = guessWord_->text();
  if (studentAnswer_) GLO.StudentAnswer = studentAnswer_->text();
}

// The button, Enter and the end of the countdown all just post a close, and the answer is saved
// here, so running out of time keeps what was typed so far. The entries are read before the base
// class closes down, while their widgets still exist.
int SnakesAnswerWindow::Kill() {
  if (timer_) timer_->stop();
  takeEntries();
  return WindowManager::Kill();
}

}  // namespace lexo::games
