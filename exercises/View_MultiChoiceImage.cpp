// The enlarged question picture (see the header for what must stay true).
#include "View_MultiChoiceImage.h"

#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "platform/text/FixedText.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/ClosingPopup.h"
#include "platform/window/Procedures.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace lexo::exercises {

using dictionary::GLO;

View_MultiChoiceImage::View_MultiChoiceImage(Context& context)
    : WindowManager(context, QLatin1String(Procedure)) {}

void View_MultiChoiceImage::openTables() {
  addTable(dictionary::dict(context()).Relate.ExerciseMultiChoice_Lexo);
}

QWidget* View_MultiChoiceImage::createWindow() {
  auto* window = new QFrame;
  window->setObjectName(QLatin1String(Procedure));
  // CustomizeWindowHint drops the default title bar buttons, and only the title itself is asked
  // for again.
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  screenfit::declarePlacement(window, screenfit::Placement::CentredOnScreen);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(5, 6, 5, 6);
  auto* panel = new QFrame(window);
  panel->setObjectName(QStringLiteral("PANEL1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(0, 0, 0, 0);
  picture_ = new QLabel(panel);
  picture_->setObjectName(QStringLiteral("IMAGE1"));
  picture_->setAlignment(Qt::AlignCenter);
  // An explicit minimum takes the place of the label's own, which would otherwise follow the size
  // of the pixmap set in it.
  picture_->setMinimumSize(160, 100);
  inner->addWidget(picture_);
  layout->addWidget(panel);
  // The margins leave 585 by 388 of this for the panel, and the picture is scaled to what the
  // label gets inside it.
  window->resize(595, 400);
  return window;
}

// The base Init() runs first; on any level but LevelBenign its result goes back unchanged, and
// neither the timer nor the click watch is set up.
int View_MultiChoiceImage::Init() {
  const int level = WindowManager::Init();
  if (level != LevelBenign) return level;
  setTimer(TimerHundredths);
  // A click anywhere closes it, on the picture as well as on the frame around it.
  (new ClosingPopup(*this))->watch(window());
  return level;
}

// The picture is loaded here and not in createWindow() because the scaling needs the size the
// layout has given the label.
void View_MultiChoiceImage::takeOpened() {
  // The picture the learner sees beside the button: the current question's first picture.
  const QString stored = text::clipped(dictionary::dict(context()).MUC1.IMAGE1.str());
  // Nothing is put between the two parts, so the stored name must bring its own separator, as in
  // ":\ZVQ_Main\LexoImag\kitchen.jpg". A blank name is not loaded, as the path would be the data
  // path alone.
  const QPixmap pixmap = stored.isEmpty() ? QPixmap() : common::loadPicture(GLO.D_DataPath.str() + stored);
  if (pixmap.isNull()) {
    picture_->clear();
    return;
  }
  // Small pictures grow as well as large ones shrink: in a label of 580 by 380, one of 290 by 100
  // becomes 580 by 200.
  picture_->setPixmap(pixmap.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void registerView_MultiChoiceImage() {
  procedures::define(QLatin1String(View_MultiChoiceImage::Procedure),
                     [](Context& context) { return std::make_unique<View_MultiChoiceImage>(context); });
}

}  // namespace lexo::exercises
