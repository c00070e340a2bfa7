/*
 * Builds a small dialog without a caption that takes one typed answer against a clock.
 * createWindow fills it from the globals, takeOpened starts a one-second ticker, and tick counts
 * up until twice GLO.HasTime is reached. The button, Enter and the last tick all meet in finish,
 * which stores the text, sets the response and posts the close. takeCloseRequest stores the text
 * when the window is closed another way, and taken_ lets just the first of these endings count.
 */
#include "Chance.h"
#include "common/ProcedureNames.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include "dictionary/Dictionary.h"
#include "platform/clock/ProgramClock.h"
#include "GameBeep.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lexo::games {

using dictionary::GLO;

Chance::Chance(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

QWidget* Chance::createWindow() {
  auto* w = new QFrame;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);  // no caption
  w->setFrameStyle(QFrame::Panel | QFrame::Raised);
  w->setLineWidth(2);
  auto* layout = new QVBoxLayout(w);
  auto heading = [&](const char* name, const QString& text, int size) {
    auto* l = new QLabel(text, w);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(size);
    f.setBold(true);
    l->setFont(f);
    layout->addWidget(l);
  };
  heading("GLO:Message1", GLO.Message1.clipped(), 14);
  heading("GLO:Message2", GLO.Message2.clipped(), 11);
  // The entry opens with whatever GLO.GuessWord holds, so a caller that wants it blank has to
  // clear the global first.
  entry_ = new QLineEdit(GLO.GuessWord.clipped(), w);
  entry_->setObjectName(QStringLiteral("GLO:GuessWord"));
  entry_->setAccessibleName(QStringLiteral("Answer"));  // under the messages, no label of its own
  entry_->setMaxLength(40);
  entry_->setMinimumWidth(260);
  layout->addWidget(entry_);
  auto* row = new QHBoxLayout;
  counted_ = new QLabel(QStringLiteral("0"), w);
  counted_->setObjectName(QStringLiteral("Seconds"));
  limit_ = new QLabel(QString::number(2 * GLO.HasTime), w);
  limit_->setObjectName(QStringLiteral("Limit"));
  row->addWidget(counted_);
  row->addWidget(new QLabel(QStringLiteral("/"), w));
  row->addWidget(limit_);
  row->addStretch(1);
  // The click area over the word's picture: the picture itself stays hidden.
  auto* picture = new QPushButton(QStringLiteral("?"), w);
  picture->setObjectName(QStringLiteral("ImageTip"));
  picture->setToolTip(QStringLiteral("Picture"));
  picture->setProperty("file", GLO.ImageFile.clipped());
  picture->setAutoDefault(false);
  // The popup shows GLO:ImagePath on the data drive for three seconds, beside this window.
  connect(picture, &QPushButton::clicked, this, [] { procedures::start(QLatin1String(common::procedure::ShowLexoImages)); });
  row->addWidget(picture);
  layout->addLayout(row);
  auto* done = new QPushButton(QStringLiteral("&Press Me when finished"), w);
  done->setObjectName(QStringLiteral("BFinished"));
  done->setToolTip(QStringLiteral("Finalise Choice!"));
  done->setDefault(true);
  connect(done, &QPushButton::clicked, this, [this] { finish(); });
  window::setTakesEnter(entry_);
  connect(entry_, &QLineEdit::returnPressed, this, [this] { finish(); });
  layout->addWidget(done);

  ticker_ = new ProgramTimer(this);
  connect(ticker_, &ProgramTimer::timeout, this, [this] { tick(); });
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  return w;
}

void Chance::takeOpened() {
  entry_->setFocus();
  ticker_->start(1000);
}

// seconds_ goes up before the test: with GLO.HasTime at 10 the limit is 20 and the twentieth tick
// ends the window; at 0 the first tick does. The limit is read afresh on each tick, so a change of
// the global counts from the next one.
void Chance::tick() {
  if (taken_) return;
  ++seconds_;
  counted_->setText(QString::number(seconds_));
  const int limit = 2 * GLO.HasTime;
  limit_->setText(QString::number(limit));
  gameBeep();
  if (seconds_ >= limit) finish();  // as if the learner had pressed the button
}

// taken_ is set first, so a press and a tick that come close together store and post once. The
// text goes into the global before post, so the answer is in place when the window goes.
void Chance::finish() {
  if (taken_) return;
  taken_ = true;
  ticker_->stop();
  GLO.GuessWord = entry_->text();
  setResponse(RequestCompleted);
  post();
}

// With taken_ set the answer has been stored already and is left alone. Otherwise the text is kept
// here but no response is set: RequestCompleted comes from finish alone.
bool Chance::takeCloseRequest() {
  if (!taken_) {
    taken_ = true;
    ticker_->stop();
    GLO.GuessWord = entry_->text();
  }
  return true;
}

void registerChance() {
  procedures::define(QLatin1String(Chance::Procedure), [](Context& c) { return std::make_unique<Chance>(c); });
}

}  // namespace lexo::games
