// The timed popups: the table of members and the one window builder and closing rule they share.
//
// What must stay true: the table below is the only place a member's timer, look and lines are
// given; every member is built by createWindow from its row; the texts are read from the
// globals when the window is built (the caller fills them just before the call), and nothing is
// written back.  Closing is posted once: by the timer, by a mouse click on the window or any of
// its children, or by the loss of the focus after the window had it (ClosingPopup.h).
#include "TimedPopup.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/window/Theme.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/ClosingPopup.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace lexo::shell {

using dictionary::GLO;
using common::iconPath;
using common::loadPicture;

namespace {

using Source = TimedPopup::Source;
using Line = TimedPopup::Line;
using Opening = TimedPopup::Opening;

// Colours are kept as text and turned into a QColor where they are used. A row or line with
// nullptr in place of a colour keeps the one it would have had anyway.
constexpr const char* Red = "#ff0000";
constexpr const char* Blue = "#0000ff";
constexpr const char* Black = "#000000";
constexpr const char* DarkPurple = "#600060";
constexpr const char* Sand = "#ebc48f";
constexpr const char* PaleYellow = "#ffffc0";
constexpr const char* LightBlue = "#c0e0ff";
constexpr const char* Pink = "#ffc0cb";
constexpr const char* Cream = "#fff8dc";

// Horizontal only: buildLine adds the vertical centring for labels.
constexpr Qt::Alignment Centred = Qt::AlignHCenter;

// The picture area of the members whose picture is chosen when they open: a fixed box, so a
// large photo neither grows the window nor moves its saved position.
constexpr QSize OpenedPictureBox(240, 180);

// Built on the first call and kept until the program ends. Popups hold pointers to its rows, so
// the vector must stay unchanged once made. The values before a row's lines are given by position
// and must follow the field order of Member; several neighbours are plain bools or pointers, so a
// swapped pair would still compile. The named values of a line must also keep their declared
// order.
const std::vector<TimedPopup::Member>& table() {
  static const std::vector<TimedPopup::Member> rows = {
      {common::procedure::FlashLost, 300, false, nullptr, true, Sand, nullptr, "Ohno.ico", true, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .pointSize = 16, .bold = true, .colour = Red, .alignment = Centred},
           {.source = Source::Message2, .width = 40, .pointSize = 12, .bold = true, .colour = Black, .besidePicture = true},
           {.source = Source::Message3, .width = 40, .pointSize = 14, .bold = true, .colour = Blue, .alignment = Centred},
       }},
      {common::procedure::FlashOK, 100, false, nullptr, true, nullptr, nullptr, "Facelagh.ico", true, Opening::Plain, {}},
      {common::procedure::FlashTimesUp, 300, false, nullptr, true, nullptr, nullptr, "Alarmc.ico", true, Opening::Plain,
       {
           {.source = Source::Message1, .width = 30, .pointSize = 18, .bold = true, .colour = Blue, .alignment = Centred},
           {.source = Source::Message2, .width = 40, .pointSize = 12, .bold = true, .besidePicture = true},
           {.source = Source::Message3, .width = 40, .pointSize = 12, .bold = true, .alignment = Centred},
       }},
      {common::procedure::FlashWon, 300, false, nullptr, true, PaleYellow, nullptr, "Greentik.ico", true, Opening::Plain,
       {
           {.source = Source::Message1, .width = 30, .pointSize = 18, .bold = true, .colour = Blue, .alignment = Centred},
           {.source = Source::Message2, .width = 40, .pointSize = 12, .bold = true, .besidePicture = true},
           {.source = Source::Message3, .width = 40, .pointSize = 12, .bold = true, .alignment = Centred},
       }},
      {common::procedure::SayShort, 200, false, nullptr, true, nullptr, "Wizbck02.gif", nullptr, false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .bold = true, .colour = Black, .readOnlyField = true},
           {.source = Source::Message2, .width = 50, .bold = true, .colour = Blue, .readOnlyField = true},
       }},
      {common::procedure::ShowNoRecords, 500, true, nullptr, true, LightBlue, nullptr, CartoonPicture, false, Opening::Plain,
       {
           {.text = u"No", .pointSize = 24, .bold = true, .italic = true, .colour = Red, .alignment = Centred, .besidePicture = true},
           {.text = u"Records", .pointSize = 24, .bold = true, .italic = true, .colour = Red, .alignment = Centred, .besidePicture = true},
           {.text = u"Left!", .pointSize = 24, .bold = true, .italic = true, .colour = Red, .alignment = Centred, .besidePicture = true},
       }},
      {common::procedure::Smiley, 1000, false, nullptr, true, nullptr, nullptr, "Sacoldep.ico", true, Opening::HiddenStudentPhoto,
       {
           {.source = Source::SmileyMessage1, .width = 20, .pointSize = 24, .bold = true, .alignment = Centred, .besidePicture = true},
           {.source = Source::SmileyMessage2, .width = 20, .pointSize = 16, .bold = true, .alignment = Centred, .besidePicture = true},
           {.source = Source::UserName, .width = 30, .pointSize = 14, .bold = true, .colour = Blue, .alignment = Centred, .besidePicture = true},
       }},
      {common::procedure::ShowLexoImages, 300, true, nullptr, true, LightBlue, nullptr, nullptr, false, Opening::PictureFromDataDrive, {}},
      {common::procedure::FlashSaved, 300, false, nullptr, true, nullptr, "WIZBCK06.gif", nullptr, false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .bold = true, .colour = Blue, .readOnlyField = true},
           {.source = Source::Message2, .width = 50, .bold = true, .colour = Blue, .readOnlyField = true},
           {.source = Source::Message3, .width = 50, .bold = true, .colour = DarkPurple, .readOnlyField = true},
       }},
      {common::procedure::Champion, 1000, false, nullptr, true, nullptr, "Wizbck02.gif", "Dice6.ico", false, Opening::PictureAsGiven,
       {
           {.text = u"You are the champion!", .pointSize = 18, .bold = true, .colour = Red, .alignment = Centred},
           {.source = Source::Message1, .width = 50, .pointSize = 12, .bold = true, .besidePicture = true},
           {.source = Source::Message2, .width = 50, .pointSize = 12, .bold = true, .besidePicture = true},
           {.source = Source::Message3, .width = 50, .pointSize = 12, .bold = true, .besidePicture = true},
       }},
      {common::procedure::ComputerOuch, 200, true, nullptr, false, Pink, nullptr, "Ohno.ico", false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .bold = true, .besidePicture = true},
           {.source = Source::Message2, .width = 50, .bold = true, .besidePicture = true},
       }},
      {common::procedure::NO, 300, true, nullptr, false, Cream, nullptr, "Facesad.ico", false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .bold = true, .besidePicture = true},
           {.source = Source::Message2, .width = 50, .bold = true, .colour = Blue, .besidePicture = true},
       }},
      {common::procedure::Ouch, 200, true, nullptr, false, Pink, nullptr, "Cryboy.ico", false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .bold = true, .besidePicture = true},
           {.source = Source::Message2, .width = 50, .bold = true, .colour = Blue, .besidePicture = true},
       }},
      {common::procedure::Yes, 200, true, nullptr, false, PaleYellow, nullptr, "Facelagh.ico", false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .bold = true, .colour = Blue, .besidePicture = true},
           {.source = Source::Message2, .width = 50, .bold = true, .colour = Black, .besidePicture = true},
       }},
      {common::procedure::ShowWarning, 200, true, u"Warning", true, nullptr, nullptr, nullptr, false, Opening::Plain,
       {
           {.text = u"Your Home Language and", .bold = true, .alignment = Centred},
           {.text = u"Language To Learn are the same!", .bold = true, .alignment = Centred},
           {.text = u"Change one of them!!", .bold = true, .colour = Red, .alignment = Centred},
           {.text = u"Home Language=medium of instruction", .alignment = Centred},
           {.text = u"Learn Language=language you are learning", .alignment = Centred},
       }},
      {common::procedure::ShowLogonWarning, 200, true, u"Warning", true, nullptr, nullptr, nullptr, false, Opening::Plain,
       {
           {.source = Source::Message1, .width = 50, .pointSize = 12, .bold = true, .colour = Blue, .alignment = Centred},
           {.source = Source::Message2, .width = 50, .colour = Red, .alignment = Centred},
           {.source = Source::Message3, .width = 50, .colour = Red, .alignment = Centred},
       }},
  };
  return rows;
}

// Gives the text of a line at the moment of the call, so a global changed after the window is
// built does not reach it. A fixed line without text gives an empty string. The switch has no
// default, which lets a compiler warn when a new source is left out; the last return serves values
// outside the enum.
QString sourceText(const Line& line) {
  switch (line.source) {
    case Source::Message1: return GLO.Message1.clipped();
    case Source::Message2: return GLO.Message2.clipped();
    case Source::Message3: return GLO.Message3.clipped();
    case Source::SmileyMessage1: return GLO.SmileyMessage1.clipped();
    case Source::SmileyMessage2: return GLO.SmileyMessage2.clipped();
    case Source::UserName: return GLO.UserName.clipped();
    case Source::Fixed: return line.text ? QString::fromUtf16(line.text) : QString();
  }
  return {};
}

// A line filled from a global is named after that global, so two lines with the same source in one
// member would share a name. Fixed lines have no such name and are numbered: in Champion the
// heading is Text1 and the others are Message1 to Message3.
QString objectNameOf(const Line& line, int fixedNumber) {
  switch (line.source) {
    case Source::Message1: return QStringLiteral("Message1");
    case Source::Message2: return QStringLiteral("Message2");
    case Source::Message3: return QStringLiteral("Message3");
    case Source::SmileyMessage1: return QStringLiteral("SmileyMessage1");
    case Source::SmileyMessage2: return QStringLiteral("SmileyMessage2");
    case Source::UserName: return QStringLiteral("UserName");
    case Source::Fixed: break;
  }
  return QStringLiteral("Text%1").arg(fixedNumber);
}

// Turns one row entry into a widget: a read-only entry field or a plain label. The text is cut to
// the line's width before it is set.
QWidget* buildLine(const Line& line, int fixedNumber, QWidget* window) {
  const QString shown = text::truncated(sourceText(line), line.width);
  QWidget* widget = nullptr;
  if (line.readOnlyField) {
    auto* field = new QLineEdit(shown, window);
    field->setReadOnly(true);
    field->setAlignment(line.alignment);
    // With the cursor at the start, a text longer than the field shows its beginning and not its
    // end.
    field->setCursorPosition(0);
    widget = field;
  } else {
    auto* label = new QLabel(shown, window);
    label->setAlignment(line.alignment | Qt::AlignVCenter);
    widget = label;
  }
  widget->setObjectName(objectNameOf(line, fixedNumber));
  // Starts from the window's font, so a line without a point size keeps the usual size. Bold and
  // italic are set either way, which means that a line naming neither is plain even if the
  // window's font is not.
  QFont font = window->font();
  if (line.pointSize > 0) font.setPointSize(line.pointSize);
  font.setBold(line.bold);
  font.setItalic(line.italic);
  widget->setFont(font);
  // Measured with the line's own font, hence after the font is complete. With an average character
  // of 7 pixels, a field of width 50 gets at least 50 * 7 + 8 = 358 pixels. Labels get no such
  // minimum and take the size of their text.
  if (line.readOnlyField)
    widget->setMinimumWidth(QFontMetrics(font).averageCharWidth() * line.width + 8);
  if (line.colour) theme::setTextColour(widget, QColor(QLatin1String(line.colour)));
  return widget;
}

}  // namespace

const std::vector<TimedPopup::Member>& TimedPopup::members() { return table(); }

// Compares the names row by row; the first match wins and an unknown name gives nullptr. The
// pointer stays valid because the table is never rebuilt.
const TimedPopup::Member* TimedPopup::member(const QString& procedure) {
  for (const Member& m : table())
    if (procedure == QLatin1String(m.procedure)) return &m;
  return nullptr;
}

// An unknown name leaves member_ null and the time 0, and createWindow then gives no window. The
// time is read through member_, so member_ must be declared before openingTimer_ in the class:
// members are initialised in the order of declaration, not in the order written here.
TimedPopup::TimedPopup(Context& context, const QString& procedure)
    : WindowManager(context, procedure), member_(member(procedure)), openingTimer_(member_ ? member_->timer : 0) {}

// Looks up no row and takes the time from the caller, in hundredths of a second: 300 is three
// seconds. createWindow here builds from a row only, so a class that uses this constructor has to
// bring its own window.
TimedPopup::TimedPopup(Context& context, const QString& procedure, int timerHundredths)
    : WindowManager(context, procedure), openingTimer_(timerHundredths) {}

// The base Init must come first, because everything after it works on the window. Any level other
// than LevelBenign is handed back at once, before the timer is set or the window is touched.
int TimedPopup::Init() {
  const int level = WindowManager::Init();
  if (level != LevelBenign) return level;
  setTimer(openingTimer_);
  window()->setContextMenuPolicy(Qt::NoContextMenu);
  // A child without a menu passes the request on to its parent, and a read-only entry field has a
  // menu of its own, so both the window and every child must be told. The search goes through all
  // depths but finds only what exists now; a widget added later would keep its menu.
  for (QWidget* child : window()->findChildren<QWidget*>()) child->setContextMenuPolicy(Qt::NoContextMenu);
  // A click anywhere on it, or the focus leaving it, closes it as its time would.
  (new ClosingPopup(*this))->watch(window());
  return level;
}

// Builds the window from its row: frame and colours, then picture and lines, then size and place.
// Without a row it returns nullptr. Pictures that are chosen on opening are only given their label
// here; takeOpened fills it.
QWidget* TimedPopup::createWindow() {
  if (!member_) return nullptr;
  const Member& m = *member_;
  auto* window = new QFrame;
  window->setObjectName(procedureName());
  Qt::WindowFlags flags = Qt::Dialog;
  // With the customise hint Qt adds no title bar buttons by itself, so a bordered popup has a
  // title and no close button. The others have no frame at all.
  flags |= m.border ? (Qt::CustomizeWindowHint | Qt::WindowTitleHint) : Qt::FramelessWindowHint;
  window->setWindowFlags(flags);
  window->setWindowTitle(m.caption ? QString::fromUtf16(m.caption) : QString());
  if (m.sunkenFrame) {
    window->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window->setLineWidth(2);
  }

  QPalette palette = window->palette();
  if (m.background) {
    // A fixed background brings its own readable text colour, whatever the desktop's theme.
    const QColor background(QLatin1String(m.background));
    palette.setColor(QPalette::Window, background);
    // Lines that name no colour of their own rely on this text colour; the others get theirs in
    // buildLine.
    palette.setColor(QPalette::WindowText, theme::readable(palette.color(QPalette::WindowText), background));
  }
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  if (m.wallpaper) theme::setWallpaper(window, loadPicture(iconPath(QLatin1String(m.wallpaper))));

  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(12, 10, 12, 10);

  // Stays null for a member that neither names a picture nor takes one on opening, such as
  // SayShort. The loop below then puts each line straight into the outer layout, whatever its
  // besidePicture says.
  QLabel* picture = nullptr;
  if (m.picture || m.opening == Opening::PictureFromDataDrive || m.opening == Opening::PictureAsGiven) {
    picture = new QLabel(window);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setAlignment(Qt::AlignCenter);
    if (m.opening == Opening::PictureFromDataDrive || m.opening == Opening::PictureAsGiven) {
      // The picture is stretched to the box without regard to its proportions: one of 600 by 600
      // is drawn at 240 by 180.
      picture->setFixedSize(OpenedPictureBox);
      picture->setScaledContents(true);
    }
    // Champion has both a picture here and one chosen on opening: the icon is set first and
    // takeOpened replaces it.
    if (m.picture) picture->setPixmap(loadPicture(iconPath(QLatin1String(m.picture))));
  }

  // Lines before the first one beside the picture go above the picture's row, the rest below.
  QVBoxLayout* beside = nullptr;
  // Adds the picture's row at the current end of the outer layout, so the moment of the call
  // decides which lines stand above it. It also sets beside, and both callers test that first, so
  // the row is placed once.
  auto placePictureRow = [&] {
    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignVCenter);
    beside = new QVBoxLayout;
    row->addLayout(beside, 1);
    outer->addLayout(row);
  };
  int fixedNumber = 0;
  // In FlashLost, Message1 goes into the outer layout, Message2 is the first line beside the
  // picture and so places the row, and Message3 lands below it. A later line marked besidePicture
  // would still join that same row, even after lines placed below it.
  for (const Line& line : m.lines) {
    QWidget* widget = buildLine(line, line.source == Source::Fixed ? ++fixedNumber : 0, window);
    if (picture && line.besidePicture) {
      if (!beside) placePictureRow();
      beside->addWidget(widget);
    } else {
      outer->addWidget(widget);
    }
  }
  // A member with a picture but no line beside it, such as FlashOK with no lines at all, has not
  // placed the row yet. Without this the picture would never enter the layout.
  if (picture && !beside) placePictureRow();

  // Hidden explicitly, so showing the window does not reveal it, and a hidden widget takes no room
  // in the layout. The object name is what takeOpened looks for.
  if (m.opening == Opening::HiddenStudentPhoto) {
    auto* photo = new QLabel(window);
    photo->setObjectName(QStringLiteral("StudentPhoto"));
    photo->hide();
    outer->addWidget(photo);
  }

  // The size must be settled before the window is placed, since centring depends on it. A picture
  // set later does not upset this, as its label has a fixed size.
  window->adjustSize();
  if (m.centred) {
    centre(window);
  } else {
    // These small ones belong near the board that raised them, not in the middle of it.
    QWidget* caller = activeWindowOf(context());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The corner is the caller's, or else that of the screen's available area, or else (0, 0).
    // With a caller at (200, 150) the popup is asked to stand at (240, 190).
    const QPoint corner = caller ? caller->geometry().topLeft() : (screen ? screen->availableGeometry().topLeft() : QPoint());
    screenfit::placeAt(window, corner + QPoint(40, 40));
  }
  return window;
}

void TimedPopup::centre(QWidget* window) {
  QWidget* caller = activeWindowOf(context());
  // Over the caller's client area, or the screen's available area when nobody waits.
  screenfit::centreOn(window, caller ? caller->geometry() : QRect());
}

// Fills in the pictures that depend on the globals, read now and not when the window was built.
// The labels are found by the object names given in createWindow; if a name is changed in one
// place only, the null checks skip the picture without any message. Plain members leave at once.
void TimedPopup::takeOpened() {
  if (!member_ || !window()) return;
  auto* picture = window()->findChild<QLabel*>(QStringLiteral("Picture"));
  switch (member_->opening) {
    case Opening::Plain: return;
    case Opening::HiddenStudentPhoto:
      if (auto* photo = window()->findChild<QLabel*>(QStringLiteral("StudentPhoto")))
        photo->setPixmap(loadPicture(GLO.StudentPhoto.clipped()));
      break;
    // The two parts are joined as they stand and no separator is put between them, so one of them
    // has to contain it.
    case Opening::PictureFromDataDrive:
      if (picture) picture->setPixmap(loadPicture(GLO.D_DataPath.clipped() + GLO.ImagePath.clipped()));
      break;
    case Opening::PictureAsGiven:
      // Taken as it stands: a path that needs a drive letter finds nothing and shows nothing.
      if (picture) picture->setPixmap(loadPicture(GLO.ImagePath.clipped()));
      break;
  }
  window()->update();
}

void TimedPopup::takeTimer() { post(); }

// Each row of the table becomes a procedure, so a new row needs no change here. The factory keeps
// its own copy of the name, because it runs long after the loop variable is gone, and the
// constructor uses that name to find the row again.
void registerTimedPopups() {
  for (const TimedPopup::Member& m : TimedPopup::members()) {
    const QString name = QString::fromLatin1(m.procedure);
    procedures::define(name, [name](Context& context) { return std::make_unique<TimedPopup>(context, name); });
  }
}

}  // namespace lexo::shell
