// ShowNoTime and View_ImageLarge (see the header).
#include "HybridPopups.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/clock/ProgramClock.h"
#include "platform/text/Text.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/ClosingPopup.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

namespace lexo::grammar {

using dictionary::GLO;

namespace {
constexpr const char* NoTime = common::procedure::ShowNoTime;
constexpr const char* ImageLarge = common::procedure::View_ImageLarge;
}  // namespace

HybridPopup::HybridPopup(Context& context, const QString& procedure) : WindowManager(context, procedure) {}

// Builds one of two layouts by the procedure name: the time-up notice for NoTime, the picture for
// any other name. Both then get the same click and timer closing, which they need because the
// frameless window has no title bar to close it by.
QWidget* HybridPopup::createWindow() {
  auto* w = new QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
  w->setObjectName(procedureName());
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  auto* layout = new QVBoxLayout(w);
  if (procedureName() == QLatin1String(NoTime)) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0x99, 0xD7, 0xE6));
    w->setPalette(p);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(w);
    icon->setObjectName(QStringLiteral("TimeUpPicture"));
    icon->setPixmap(common::loadPicture(common::iconPath(QStringLiteral("TimeUp.ico"))));
    row->addWidget(icon);
    auto* words = new QVBoxLayout;
    for (const char* word : {"Time's", "Up!!!"}) {
      auto* l = new QLabel(QLatin1String(word), w);
      QFont f = l->font();
      f.setPointSize(28);
      f.setBold(true);
      f.setItalic(true);
      l->setFont(f);
      theme::setTextColour(l, Qt::red);
      words->addWidget(l);
    }
    row->addLayout(words);
    layout->addLayout(row);
  } else {
    // ImageFile wins when both globals are set; ImageFilePortrait is read only when ImageFile is
    // blank.
    const QString file = GLO.ImageFile.isBlank() ? text::clipped(GLO.ImageFilePortrait.str()) : text::clipped(GLO.ImageFile.str());
    auto* picture = new QLabel(w);
    picture->setObjectName(QStringLiteral("LargePicture"));
    picture->setProperty("programPath", file);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap p = common::loadPicture(file);
    // The picture is fitted into 640 by 480 with its proportions kept, so 1600 by 800 becomes 640
    // by 320, and a smaller one is enlarged. If none loads, the label stays empty at its minimum
    // size.
    if (!p.isNull()) picture->setPixmap(p.scaled(QSize(640, 480), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setMinimumSize(320, 240);
    layout->addWidget(picture);
  }
  // A click with any button closes it, as its time does.
  (new ClosingPopup(*this, Qt::AllButtons))->watch(w);
  // The timer is only prepared here; takeOpened starts it, so the time spent building the window
  // does not count.
  closer_ = new ProgramTimer(this);
  closer_->setSingleShot(true);
  connect(closer_, &ProgramTimer::timeout, this, [this] { post(); });
  return w;
}

// Gives the popup five seconds before the timeout posts its closing. createWindow must have run
// first, since it creates closer_.
void HybridPopup::takeOpened() { closer_->start(5000); }

void registerHybridPopups() {
  // The lambda copies the name pointer because it runs long after this loop has ended; the
  // constants it points to last as long as the program.
  for (const char* name : {NoTime, ImageLarge})
    procedures::define(QLatin1String(name),
                       [name](Context& context) { return std::make_unique<HybridPopup>(context, QLatin1String(name)); });
}

}  // namespace lexo::grammar
