/*
 * Lays out up to two pictures side by side in a frameless window and arranges its closing.
 * createWindow reads both paths from the context, so they must be set before the window is made;
 * it also puts the click watcher on it. takeOpened starts the timer that ends the window if
 * nothing else has.
 */
#include "ViewImageLarge2.h"

#include "NoteRules.h"
#include "common/Pictures.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/ClosingPopup.h"
#include "platform/window/Procedures.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lexo::grammar {

ViewImageLarge2::ViewImageLarge2(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

QWidget* ViewImageLarge2::createWindow() {
  const LargePicture& large = largePicture(context());
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowFlag(Qt::FramelessWindowHint);
  auto* layout = new QHBoxLayout(w);
  // A path that gives no picture still leaves its label visible, only without a pixmap; an empty
  // path hides the label.
  const auto image = [&](const char* name, const QString& path, QSize size) {
    auto* label = new QLabel(w);
    label->setObjectName(QLatin1String(name));
    label->setProperty("picture", path);
    const QPixmap pixmap = common::loadPicture(path);
    // Fits the picture inside the box without distortion, enlarging small ones too: 1600x900 in
    // 640x480 becomes 640x360.
    if (!pixmap.isNull()) label->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setVisible(!path.isEmpty());
    layout->addWidget(label);
  };
  image("Image1", large.landscape, QSize(640, 480));
  image("Image2", large.portrait, QSize(400, 560));
  // A click with any button closes it, as its time does.
  (new ClosingPopup(*this, Qt::AllButtons))->watch(w);
  return w;
}

void ViewImageLarge2::takeOpened() {
  // Five seconds on the program's clock (the window's timer of 500 hundredths).
  auto* timer = new ProgramTimer(this);
  timer->setSingleShot(true);
  connect(timer, &ProgramTimer::timeout, this, [this] { post(); });
  timer->start(5000);
}

void registerViewImageLarge2() {
  procedures::define(QLatin1String(ViewImageLarge2::Procedure),
                     [](Context& c) { return std::make_unique<ViewImageLarge2>(c); });
}

}  // namespace lexo::grammar
