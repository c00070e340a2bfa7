// The about box's window: fixed texts and the installation's cartoon inside two bevelled panels.
//
// What must stay true: the texts are fixed here and nowhere else; closing and timing come from
// TimedPopup unchanged.
#include "About_Ruvo_Didedovo.h"

#include "platform/window/Theme.h"
#include "common/Pictures.h"
#include "platform/window/Procedures.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace lexo::shell {

namespace {

// Appends one line of text to layout. The font starts from the label's own, so only size and
// weight differ from the rest of the window, and callers give just the horizontal alignment
// because vertical centring is added here.
QLabel* addText(QLayout* layout, QWidget* parent, const char* name, const QString& text, int pointSize, bool bold,
                const char* colour, Qt::Alignment alignment = Qt::AlignHCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(alignment | Qt::AlignVCenter);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  theme::setTextColour(label, QColor(QLatin1String(colour)));
  layout->addWidget(label);
  return label;
}

}  // namespace

AboutRuvoDidedovo::AboutRuvoDidedovo(Context& context)
    : TimedPopup(context, QLatin1String(Procedure), Timer) {}

// Builds a raised panel around a sunken one. The widgets inside get a parent, so deleting the
// window deletes them too; the window itself has no parent and is handed to the caller.
QWidget* AboutRuvoDidedovo::createWindow() {
  auto* window = new QFrame;
  window->setObjectName(QLatin1String(Procedure));
  // CustomizeWindowHint switches off the default title bar hints, so the wanted ones have to be
  // named one by one; minimise is not among them.
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  window->setWindowTitle(QString());
  window->setFrameStyle(QFrame::Panel | QFrame::Raised);
  window->setLineWidth(3);

  auto* outer = new QVBoxLayout(window);
  auto* inner = new QFrame(window);
  inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  inner->setLineWidth(2);
  outer->addWidget(inner);
  auto* layout = new QVBoxLayout(inner);
  layout->setContentsMargins(16, 12, 16, 12);

  constexpr const char* Blue = "#0000ff";
  addText(layout, inner, "StringDemo", QStringLiteral("Language Training Courses"), 20, true, "#ff0000");
  addText(layout, inner, "String3_2", QStringLiteral("2012 - GOLD"), 12, true, Blue);
  auto* picture = new QLabel(inner);
  picture->setObjectName(QStringLiteral("Image2"));
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(common::loadPicture(common::iconPath(QLatin1String(CartoonPicture))));
  layout->addWidget(picture);
  addText(layout, inner, "String5", QStringLiteral("Tel. +1 555 0100   E-mail: info@example.org"), 8, false, Blue);
  addText(layout, inner, "String1", QStringLiteral("Tolvane Software Solutions"), 12, false, "#800000");

  // The size is settled before centring, because a later change of size would shift the middle.
  window->adjustSize();
  centre(window);
  return window;
}

void registerAboutBox() {
  // The factory makes a new object whenever it is run, so two open boxes share no state of their
  // own.
  procedures::define(QLatin1String(AboutRuvoDidedovo::Procedure),
                     [](Context& context) { return std::make_unique<AboutRuvoDidedovo>(context); });
}

}  // namespace lexo::shell
