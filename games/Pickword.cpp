// The word-entry window of Snakes and Ladders (see the header for what must stay true).
#include "Pickword.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include "dictionary/Globals.h"
#include "platform/window/Procedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lexo::games {

using dictionary::GLO;

Pickword::Pickword(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

// The prompt is copied from GLO.Message1 when the window is built, so the caller has to set it
// before starting the window; a later change does not reach the label.
QWidget* Pickword::createWindow() {
  auto* window = new QWidget;
  window->setObjectName(QLatin1String(Procedure));
  screenfit::declarePlacement(window, screenfit::Placement::CentredOnScreen);
  window->setWindowTitle(QStringLiteral("Make a word"));
  auto* layout = new QVBoxLayout(window);
  auto* message = new QLabel(GLO.Message1.clipped(), window);
  message->setObjectName(QStringLiteral("Message1"));
  QFont bold = message->font();
  bold.setBold(true);
  message->setFont(bold);
  layout->addWidget(message);
  guessWord_ = new QLineEdit(window);
  guessWord_->setObjectName(QStringLiteral("GuessWord"));
  guessWord_->setAccessibleName(QStringLiteral("Answer"));  // under the message, no label of its own
  guessWord_->setMaxLength(20);
  guessWord_->setAlignment(Qt::AlignCenter);
  QFont large = guessWord_->font();
  large.setPointSize(16);
  guessWord_->setFont(large);
  layout->addWidget(guessWord_);
  // The "=" gets no special treatment in this class; it is handed over as the answer like any
  // other text.
  auto* hint = new QLabel(QStringLiteral("Enter an = to show List of words."), window);
  hint->setObjectName(QStringLiteral("Hint"));
  layout->addWidget(hint);
  auto* done = new QPushButton(QStringLiteral("&Press Me when finished"), window);
  done->setObjectName(QStringLiteral("PressMe"));
  done->setToolTip(QStringLiteral("Finalise Answer."));
  done->setDefault(true);
  done->setAutoDefault(true);
  layout->addWidget(done);
  connect(done, &QPushButton::clicked, this, [this] { post(); });
  // Enter in the entry and a click on the button both lead to post(), so neither path needs to
  // store the answer itself.
  window::setTakesEnter(guessWord_);
  connect(guessWord_, &QLineEdit::returnPressed, this, [this] { post(); });
  return window;
}

void Pickword::takeOpened() { guessWord_->setFocus(); }

// The answer is stored here, before the base class ends the window, so whichever way leads to
// Kill() hands over what was typed. An empty entry overwrites the earlier GLO.GuessWord with empty
// text; without a window made, guessWord_ is null and the global stays as it was.
int Pickword::Kill() {
  if (guessWord_) GLO.GuessWord = guessWord_->text();
  return WindowManager::Kill();
}

void registerPickword() {
  procedures::define(QLatin1String(Pickword::Procedure), [](Context& context) { return std::make_unique<Pickword>(context); });
}

}  // namespace lexo::games
