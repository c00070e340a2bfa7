// The "ASCII Codes" chart window.
//
// What must stay true: one label per line, named Line1 to Line18, in a fixed-pitch font; the
// window has no system menu, so "&Close" is how it ends.
#include "Askew.h"

#include "platform/window/WindowKeys.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lexo::shell {

Askew::Askew(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

QStringList Askew::lines() {
  return {
      QStringLiteral(u"ä= alt + 132"), QStringLiteral(u"Ä= alt + 142"), QStringLiteral(u"ü= alt + 129"),
      QStringLiteral(u"Ü= alt + 154"), QStringLiteral(u"ö= alt + 148"), QStringLiteral(u"Ö= alt + 153"),
      QStringLiteral(u"ô= alt + 147"), QStringLiteral(u"ê= alt + 136"), QStringLiteral(u"ë= alt + 137"),
      QStringLiteral(u"ï= alt + 139"), QStringLiteral(u"ñ= alt + 164"), QStringLiteral(u"Ñ= alt + 165"),
      QStringLiteral(u"¿= alt + 168"), QStringLiteral(u"á= alt + 160"), QStringLiteral(u"é= alt + 130"),
      QStringLiteral(u"ó= alt + 162"), QStringLiteral(u"ú= alt + 163"), QStringLiteral(u"ß= alt + 225"),
  };
}

QWidget* Askew::createWindow() {
  auto* window = new QWidget;
  window->setObjectName(QLatin1String(Procedure));
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setWindowTitle(QStringLiteral("ASCII Codes"));

  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);

  auto* layout = new QVBoxLayout(window);
  layout->setSpacing(1);
  int number = 0;
  for (const QString& text : lines()) {
    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("Line%1").arg(++number));
    label->setFont(fixed);
    layout->addWidget(label);
  }
  auto* close = new QPushButton(QStringLiteral("&Close"), window);
  close->setObjectName(QStringLiteral("Close"));
  window::setButtonRole(close, window::ButtonRole::Close);
  close->setDefault(true);
  close->setAutoDefault(true);
  layout->addSpacing(6);
  layout->addWidget(close);
  connect(close, &QPushButton::clicked, this, [this] { post(); });

  window->adjustSize();
  // Near the top left corner, out of the way of the text being typed.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    screenfit::placeAt(window, screen->availableGeometry().topLeft() + QPoint(20, 20));
  return window;
}

void registerAskew() {
  procedures::define(QLatin1String(Askew::Procedure), [](Context& context) { return std::make_unique<Askew>(context); });
}

}  // namespace lexo::shell
