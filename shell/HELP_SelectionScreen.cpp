// The help selection list's window: the platform browse over MultiMessage plus the colour
// entries and buttons below it.
//
// What must stay true: "." (BRecord) and "Say" (BSayStud) do nothing; "&Close Help" is the
// browse's own close button.
#include "HELP_SelectionScreen.h"

#include "TimedPopup.h"
#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

namespace lexo::shell {

namespace {
// One name for the writer and the reader below, so that they cannot drift apart.
constexpr const char* TransparentProperty = "transparentColorKey";
}

// Keeps the colour as a dynamic property, so no widget class needs a member for it. A null window
// is ignored, and a component outside 0 to 255 makes the stored QColor invalid.
void VUTRANSPARENTCOLORKEY(QWidget* window, int red, int green, int blue) {
  if (!window) return;
  window->setProperty(TransparentProperty, QColor(red, green, blue));
}

// A window that was never given a colour has no such property; the empty QVariant then converts to
// an invalid QColor, the same answer as for a null window.
QColor transparentColorKey(const QWidget* window) {
  return window ? window->property(TransparentProperty).value<QColor>() : QColor();
}

HELP_SelectionScreen::HELP_SelectionScreen(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.MultiMessage) {}

std::vector<BrowseColumn> HELP_SelectionScreen::columns() const {
  return {{QStringLiteral("SAYIT:MessageGetter"), QStringLiteral("Message Getter"), 0}};
}

// The empty key of the first order stands for file order; the order of the entries is the order of
// the tabs.
std::vector<BrowseOrder> HELP_SelectionScreen::orders() const {
  return {{QStringLiteral("&1) by Game Number"), QString()},
          {QStringLiteral("&2) by Game Name"), QStringLiteral("SAYIT:MESSAGEKEY")}};
}

void HELP_SelectionScreen::addControls(QWidget* window, QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto entry = [&](const char* name, const QString& prompt) {
    auto* label = new QLabel(prompt, window);
    auto* e = new QLineEdit(window);
    e->setObjectName(QLatin1String(name));
    // Without a range the validator lets through negative numbers and numbers above 255. They
    // reach only the locals, which setRed overwrites before it applies a colour.
    e->setValidator(new QIntValidator(e));
    e->setMaximumWidth(60);
    label->setBuddy(e);
    row->addWidget(label);
    row->addWidget(e);
    return e;
  };
  redEntry_ = entry("Red", QStringLiteral("Red:"));
  greenEntry_ = entry("Green", QStringLiteral("Green:"));
  blueEntry_ = entry("Blue", QStringLiteral("Blue:"));
  // The locals follow what the learner types, as entries bound to them do.
  connect(redEntry_, &QLineEdit::textEdited, this, [this](const QString& t) { red_ = t.toLong(); });
  // textEdited reports typing only and stays silent for setText, so the values setRed writes do
  // not come back through here. An empty entry gives 0, as toLong does for text that is no number.
  connect(greenEntry_, &QLineEdit::textEdited, this, [this](const QString& t) { green_ = t.toLong(); });
  connect(blueEntry_, &QLineEdit::textEdited, this, [this](const QString& t) { blue_ = t.toLong(); });

  auto* transparent = new QPushButton(QStringLiteral("Transparent"), window);
  transparent->setObjectName(QStringLiteral("Button6"));
  connect(transparent, &QPushButton::clicked, this, &HELP_SelectionScreen::takeTransparent);
  row->addWidget(transparent);

  auto* record = new QPushButton(QStringLiteral("."), window);
  record->setObjectName(QStringLiteral("BRecord"));
  row->addWidget(record);
  auto* say = new QPushButton(QStringLiteral("Say"), window);
  say->setObjectName(QStringLiteral("BSayStud"));
  row->addWidget(say);
  auto* image = new QLabel(window);
  image->setObjectName(QStringLiteral("ImageRecord"));
  image->setPixmap(common::loadPicture(common::iconPath(QStringLiteral("Dot01.ico"))));
  row->addWidget(image);
  row->addStretch(1);
  layout->addLayout(row);

  closeButton()->setText(QStringLiteral("&Close Help"));
}

// Sets the locals itself, since setText does not trigger the handlers that follow typing, then
// shows the values and applies them to the window.
void HELP_SelectionScreen::setRed() {
  red_ = 255;
  green_ = 0;
  blue_ = 0;
  redEntry_->setText(QString::number(red_));
  greenEntry_->setText(QString::number(green_));
  blueEntry_->setText(QString::number(blue_));
  VUTRANSPARENTCOLORKEY(window(), int(red_), int(green_), int(blue_));
}

// setRed uses the three entries without a null check, so addControls must have run before this.
void HELP_SelectionScreen::takeOpened() { setRed(); }

void HELP_SelectionScreen::takeTransparent() { setRed(); }

void registerHelpSelectionScreen() {
  procedures::define(QLatin1String(HELP_SelectionScreen::Procedure),
                     [](Context& c) { return std::make_unique<HELP_SelectionScreen>(c); });
}

}  // namespace lexo::shell
