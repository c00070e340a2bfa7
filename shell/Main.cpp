#include "Main.h"
#include "common/ProcedureNames.h"

#include "platform/clock/ProgramClock.h"

#include "common/Leftovers.h"

#include "DriveSetup.h"
#include "About_Ruvo_Didedovo.h"
#include "Default_FileDirs.h"
#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/window/FirstExpose.h"
#include "platform/window/Theme.h"
#include "platform/paths/DataPaths.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QAction>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QGuiApplication>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace lexo::shell {

using dictionary::GLO;
using dictionary::SMTP;
using dictionary::dataRoot;

namespace {
// Weekday slots of nine characters, Sunday first, as the status bar reads them.
const char* const WeekdaySlots = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";

// The frame's wallpaper, read and drawn the first time any of the client area shows: the hub
// covers all of it from the first paint on, so the picture is seldom needed and never before.
// It is tiled from the area's corner, as a window's own background is.
class WallpaperOnShow final : public QObject {
 public:
  explicit WallpaperOnShow(QWidget* area) : QObject(area) { area->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!loaded_) {
      loaded_ = true;
      picture_ = common::loadPicture(common::iconPath(QStringLiteral("Wizbck02.gif")));
    }
    if (!picture_.isNull()) {
      const QRegion region = static_cast<QPaintEvent*>(event)->region();
      const QRect rect = region.boundingRect();
      QPainter painter(static_cast<QWidget*>(watched));
      painter.setClipRegion(region);
      painter.drawTiledPixmap(rect, picture_, rect.topLeft());
    }
    return false;
  }

 private:
  bool loaded_ = false;
  QPixmap picture_;
};

// The frame's controls are redrawn whenever the watched control gets the focus.
class RedrawOnFocus final : public QObject {
 public:
  RedrawOnFocus(QWidget* watched, QWidget* frame) : QObject(watched), frame_(frame) { watched->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && frame_) frame_->update();
    return false;
  }

 private:
  QPointer<QWidget> frame_;
};
}  // namespace

void setFixedTexts() {
  GLO.Programmer = "Tolvane Software Solutions";
  GLO.Lan1 = "Deutsch";
  GLO.Lan2 = "English";
  GLO.Lan3 = "French";
  GLO.Lan4 = "Español";
  GLO.Lan5 = "Italiano";
  GLO.Lan6 = "Türkçe";
  GLO.Lan7 = "Português";
  GLO.Lan8 = "Hankukeo";
  GLO.LanguageHomeShow = "Home???";
  GLO.LanguageLearnShow = "Learn???";
}

void setTableFileNames() {
  dictionary::setInstallationFileNames();
  GLO.LogonPicture = dataRoot() + QStringLiteral("\\WaloMain") + GLO.PictureExtension.str();
  GLO.PhotoFolder = dictionary::rootOnDrive(GLO.D_PhotoLibrary.str()) + QStringLiteral("\\StuData\\");
}

void readExternalPrograms(Context& context) {
  auto& d = dictionary::dict(context);
  d.Relate.MasterFiles.Open();
  d.Access.MasterFiles.setOrder(nullptr);
  // The last record of a name wins; the name must match exactly, letter case included.
  while (d.Access.MasterFiles.next() == tables::Status::Ok) {
    const QString name = d.MAF.GlobalName.str();
    if (name == QLatin1String("GLO:MovieRunner")) GLO.MovieRunner = d.MAF.FILENAME.str();
    else if (name == QLatin1String("GLO:ProgramRunner")) GLO.ProgramRunner = d.MAF.FILENAME.str();
  }
  d.Relate.MasterFiles.Close();
}

void setLearnerFilesAndMail() {
  GLO.F_Lexo_StuDontKnow = dictionary::dontKnowFileName(GLO.UserID);
  GLO.F_StudentNotes = dictionary::studentNotesLogonFileName(GLO.UserID);
  SMTP.From = MailConstants::From;
  SMTP.Server = MailConstants::Server;
  SMTP.Port = MailConstants::Port;
  GLO.MailToName = "Teacher";
  GLO.MailTo = MailConstants::Teacher;
  GLO.MailSubject = "Student Data";
  SMTP.Domain = MailConstants::Domain;
  SMTP.User = MailConstants::Teacher;
  SMTP.Password = "";
}

QString statusDate(const QDateTime& now) {
  const int weekday = now.date().dayOfWeek() % 7;  // Sunday is slot 0
  const QString day = text::clipped(QString::fromLatin1(WeekdaySlots + weekday * 9, 9));
  return day + QStringLiteral(", ") + QLocale(QLocale::English).toString(now.date(), QStringLiteral("MMMM d, yyyy"));
}

QString statusTime(const QDateTime& now) { return QLocale(QLocale::English).toString(now.time(), QStringLiteral("h:mmAP")); }

Main::Main(Context& context) : WindowManager(context, QLatin1String(common::procedure::Main)) {}

int Main::Init() {
  context().GlobalErrorStatus.procedure = procedureName();
  setFixedTexts();
  loadDriveSetup(context());
  GLO.UnitName = "Student Trainer";
  GLO.PictureExtension = ".jpg";
  GLO.UserDir = ":\\ZVQ_Main";
  setTableFileNames();
  // Neither the logon nor its window needs the leftovers gone or the program links read: that
  // runs in the first idle turn after the logon's window is on screen, or at the latest when the
  // logon is done, so it is never skipped.
  bool lateWorkDone = false;
  const auto lateWork = [this, &lateWorkDone] {
    if (std::exchange(lateWorkDone, true)) return;
    common::removeLeftoversAtStart();
    readExternalPrograms(context());
  };
  QObject lateTurn;  // a turn not come yet when the logon is done goes with it
  window::FirstExpose later([&] { QTimer::singleShot(0, &lateTurn, lateWork); });
  procedures::call(context(), QLatin1String(common::procedure::Pass_Logon));
  lateWork();
  if (GLO.LogonOK != 1) {
    GLO.UserID = "";
    return LevelFatal;  // no frame; Kill finds nothing open and saves nothing
  }
  setLearnerFilesAndMail();
  return WindowManager::Init();
}

void Main::openTables() {
  // The frame keeps the program's texts open for its whole life.
  addTable(dictionary::dict(context()).Relate.MultiMessage);
}

QWidget* Main::createWindow() {
  auto* w = new QMainWindow;
  w->setObjectName(QStringLiteral("Main"));
  w->setWindowTitle(QStringLiteral("Ruvo's Language Tutor - Student  VERSION 2012"));
  QMenu* file = w->menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  QAction* printSetup = file->addAction(QStringLiteral("&Print Setup ..."));
  printSetup->setObjectName(QStringLiteral("PrintSetup"));
  printSetup->setStatusTip(QStringLiteral("Setup printer"));
  QAction* exitItem = file->addAction(QStringLiteral("E&xit"));
  exitItem->setObjectName(QStringLiteral("Exit"));
  exitItem->setStatusTip(QStringLiteral("Exit this application"));
  connect(printSetup, &QAction::triggered, w, [w] { report::printSetup(w); });
  connect(exitItem, &QAction::triggered, this, [this] { post(); });

  QToolBar* bar = w->addToolBar(QStringLiteral("Toolbar"));
  bar->setObjectName(QStringLiteral("Toolbar"));
  // The tips are shown beside the icons, so the buttons read well even where an icon is missing.
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto button = [&](const char* name, const char* icon, const char* tip) {
    QAction* a = bar->addAction(common::iconOf(QLatin1String(icon)), QString::fromLatin1(tip));
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(QString::fromLatin1(tip));
    // A toolbar's buttons take no focus of their own accord; these are the only way to the
    // password, the program links and the about box, so Tab reaches them (Enter or Space presses).
    if (QWidget* shown = bar->widgetForAction(a)) {
      shown->setObjectName(QString::fromLatin1(name));
      shown->setFocusPolicy(Qt::TabFocus);
    }
    return a;
  };
  connect(button("TBClose", "Exit2.ico", "Exit"), &QAction::triggered, this, [this] { post(); });
  connect(button("BPsword", "Lock.ico", "Password"), &QAction::triggered, this,
          [] { procedures::start(QLatin1String(common::procedure::PasswordChangeSTU)); });
  connect(button("BDefaultLinks", "PPoint.ico", "Default Setup of Data Links"), &QAction::triggered, this,
          [] { procedures::start(QLatin1String(Default_FileDirs::Procedure)); });
  QAction* games = button("TBGames", "Zvqgrey.ico", "Tolvane Software Solutions");
  if (QWidget* shown = bar->widgetForAction(games)) new RedrawOnFocus(shown, w);
  connect(button("TBAboutRuvo", "Ruvoi.ico", "About"), &QAction::triggered, this,
          [] { procedures::start(QLatin1String(AboutRuvoDidedovo::Procedure)); });
  bar->addSeparator();
  auto languageField = [&](const char* name, const char* tip, Qt::Alignment align, const QColor& colour) {
    auto* field = new QLineEdit(bar);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setToolTip(QString::fromLatin1(tip));
    field->setAlignment(align);
    QFont font = field->font();
    font.setBold(true);
    font.setPointSize(12);
    field->setFont(font);
    theme::setTextColour(field, colour);
    bar->addWidget(field);
    return field;
  };
  homeShow_ = languageField("GLO:LANGUAGEHOMESHOW", "Home Language", Qt::AlignLeft, Qt::blue);
  learnShow_ = languageField("GLO:LANGUAGELEARNSHOW", "Language to Learn", Qt::AlignRight, Qt::red);
  thirdShow_ = new QLabel(bar);
  thirdShow_->setObjectName(QStringLiteral("GLO:LanguageThirdShow"));
  thirdShow_->setAlignment(Qt::AlignCenter);
  QFont thirdFont = thirdShow_->font();
  thirdFont.setBold(true);
  thirdFont.setPointSize(9);
  thirdShow_->setFont(thirdFont);
  theme::setTextColour(thirdShow_, QColor(0x8b, 0, 0));
  // Room for the widest language name from the start: the name comes when a book is chosen, and a
  // label growing then would narrow the home and learn fields beside it.
  const QFontMetrics thirdMetrics(thirdFont);
  int widestName = 0;
  for (const QString& name : {QString(GLO.Lan1), QString(GLO.Lan2), QString(GLO.Lan3), QString(GLO.Lan4), QString(GLO.Lan5),
                              QString(GLO.Lan6), QString(GLO.Lan7), QString(GLO.Lan8)})
    widestName = std::max(widestName, thirdMetrics.horizontalAdvance(name));
  thirdShow_->setMinimumWidth(widestName + 2 * thirdShow_->margin() + thirdMetrics.averageCharWidth());
  bar->addWidget(thirdShow_);

  auto* central = new QWidget(w);
  central->setObjectName(QStringLiteral("Wallpaper"));
  new WallpaperOnShow(central);
  w->setCentralWidget(central);

  QStatusBar* status = w->statusBar();
  status->setObjectName(QStringLiteral("StatusBar"));
  auto* zone2 = new QLabel(status);
  zone2->setMinimumWidth(80);
  dateZone_ = new QLabel(status);
  dateZone_->setObjectName(QStringLiteral("StatusDate"));
  dateZone_->setMinimumWidth(120);
  timeZone_ = new QLabel(status);
  timeZone_->setObjectName(QStringLiteral("StatusTime"));
  timeZone_->setMinimumWidth(45);
  status->addPermanentWidget(zone2);
  status->addPermanentWidget(dateZone_);
  status->addPermanentWidget(timeZone_);
  // Maximised; the size of the screen too, for desktops without a window manager.
  if (QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
  w->setWindowState(Qt::WindowMaximized);
  fillStatusBar();
  return w;
}

void Main::fillStatusBar() {
  const QDateTime now = ProgramClock::instance().now();
  if (dateZone_) dateZone_->setText(statusDate(now));
  if (timeZone_) timeZone_->setText(statusTime(now));
  if (homeShow_) homeShow_->setText(GLO.LanguageHomeShow);
  if (learnShow_) learnShow_->setText(GLO.LanguageLearnShow);
  if (thirdShow_) thirdShow_->setText(GLO.LanguageThirdShow);
}

void Main::takeOpened() {
  if (timer() < 1 || timer() > 100) setTimer(100);
  fillStatusBar();
  procedures::start(QLatin1String(common::procedure::SelectionScreen));
}

void Main::takeTimer() { fillStatusBar(); }

bool Main::takeCloseRequest() {
  // A form open in a started window runs a loop inside the frame's: it closes first, so the
  // frame's loop can return.
  procedures::closeCalled();
  return true;
}

int Main::Kill() {
  procedures::endAll();
  return WindowManager::Kill();
}

void registerMain() {
  procedures::define(QLatin1String(common::procedure::Main), [](Context& c) { return std::make_unique<Main>(c); });
}

}  // namespace lexo::shell
