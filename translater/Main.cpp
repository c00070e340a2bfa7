#include "Main.h"

#include "Build.h"
#include "Globals.h"
#include "RecordSound.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace lexo::translater {

namespace {
const char* const Drives[] = {"E", "F", "G", "H"};
const char* const Letters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};

QIcon toolIcon(const char* name) {
  const paths::Resolved r = paths::resolve(QStringLiteral("C:\\ZVQ_MainP\\Icons\\") + QLatin1String(name));
  return r.ok() && QFileInfo(r.localPath).isFile() ? QIcon(r.localPath) : QIcon();
}

// The platform's clipboard actions on whichever control has the focus.
void clipboardAction(const char* slot) {
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
    QMetaObject::invokeMethod(focus, slot);
}

std::vector<QWidget*> startedWindows() {
  std::vector<QWidget*> out;
  for (WindowManager* w : procedures::running())
    if (w->window() && w->window()->isVisible()) out.push_back(w->window());
  return out;
}

void tileWindows() {
  const std::vector<QWidget*> windows = startedWindows();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (windows.empty() || !screen) return;
  const QRect area = screen->availableGeometry();
  int columns = 1;
  while (columns * columns < int(windows.size())) ++columns;
  const int rows = (int(windows.size()) + columns - 1) / columns;
  for (size_t i = 0; i < windows.size(); ++i) {
    const int c = int(i) % columns, r = int(i) / columns;
    windows[i]->showNormal();
    windows[i]->setGeometry(area.x() + c * area.width() / columns, area.y() + r * area.height() / rows,
                            area.width() / columns, area.height() / rows);
  }
}

void cascadeWindows() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  int step = 0;
  for (QWidget* w : startedWindows()) {
    w->showNormal();
    w->move(area.topLeft() + QPoint(step, step));
    w->raise();
    step += 28;
  }
}

// Lines the minimised windows up along the foot of the screen.
void arrangeIcons() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  int x = area.left();
  for (WindowManager* m : procedures::running()) {
    QWidget* w = m->window();
    if (!w || !w->isMinimized()) continue;
    w->move(x, area.bottom() - 40);
    x += 200;
  }
}
}  // namespace

void setStartValues() {
  GLO.UserDir = ":\\ZVQ_Main\\";
  GLO.Lan1 = "Deutsch";
  GLO.Lan2 = "English";
  GLO.Lan3 = "French";
  GLO.Lan4 = "Español";
  GLO.Lan5 = "Italian";
  GLO.Lan6 = "Türkçe";
  GLO.Lan7 = "Português";
  GLO.Lan8 = "Hankukeo";
  GLO.Translater = "A";
  GLO.D_DataPath = "E";
  ShowLanguage();
  GLO.F_Lexo_WordType = QStringLiteral("C") + text::clipped(GLO.UserDir) + QStringLiteral("\\LexoMain\\WordType.tps");
}

void ShowLanguage() {
  const QString name = GLO.languageName(GLO.Translater);
  if (!name.isEmpty()) GLO.TranslaterLan = name;
}

QString transDataFileName(const QString& drive, const QString& letter) {
  return drive.left(1) + QStringLiteral(":\\LexoTrans\\Transdata") + letter.left(1) + QStringLiteral(".tps");
}

Main::Main(Context& context) : WindowManager(context, QStringLiteral("Main")) {}

int Main::Init() {
  context().GlobalErrorStatus.procedure = procedureName();
  setStartValues();
  return WindowManager::Init();
}

int Main::Kill() {
  // A recording left running would never be finished once the program has gone.
  finishRecording();
  return WindowManager::Kill();
}

QWidget* Main::createWindow() {
  auto* w = new QMainWindow;
  w->setObjectName(QStringLiteral("Main"));
  w->setWindowTitle(QStringLiteral("Translater"));
  QFont font = w->font();
  font.setFamily(QStringLiteral("Arial"));
  font.setPointSize(8);
  w->setFont(font);

  QMenu* file = w->menuBar()->addMenu(QStringLiteral("&File"));
  QAction* printSetup = file->addAction(QStringLiteral("&Print Setup ..."));
  printSetup->setObjectName(QStringLiteral("PrintSetup"));
  printSetup->setStatusTip(QStringLiteral("Setup printer"));
  file->addSeparator();
  QAction* exitItem = file->addAction(QStringLiteral("E&xit"));
  exitItem->setObjectName(QStringLiteral("Exit"));
  exitItem->setStatusTip(QStringLiteral("Exit this application"));
  connect(printSetup, &QAction::triggered, w, [w] {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, w);
    dialog.exec();
  });
  connect(exitItem, &QAction::triggered, this, [this] { post(); });

  QMenu* edit = w->menuBar()->addMenu(QStringLiteral("&Edit"));
  connect(edit->addAction(QStringLiteral("Cu&t")), &QAction::triggered, w, [] { clipboardAction("cut"); });
  connect(edit->addAction(QStringLiteral("&Copy")), &QAction::triggered, w, [] { clipboardAction("copy"); });
  connect(edit->addAction(QStringLiteral("&Paste")), &QAction::triggered, w, [] { clipboardAction("paste"); });
  QMenu* windowMenu = w->menuBar()->addMenu(QStringLiteral("&Window"));
  connect(windowMenu->addAction(QStringLiteral("T&ile")), &QAction::triggered, w, tileWindows);
  connect(windowMenu->addAction(QStringLiteral("&Cascade")), &QAction::triggered, w, cascadeWindows);
  connect(windowMenu->addAction(QStringLiteral("&Arrange Icons")), &QAction::triggered, w, arrangeIcons);

  QToolBar* bar = w->addToolBar(QStringLiteral("Toolbar"));
  bar->setObjectName(QStringLiteral("Toolbar"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* translate = bar->addAction(toolIcon("Right.ico"), QStringLiteral("Translate"));
  translate->setObjectName(QStringLiteral("BTranslate"));
  connect(translate, &QAction::triggered, this, &Main::takeTranslate);
  QAction* dictionary = bar->addAction(toolIcon("Right.ico"), QStringLiteral("Dictionary"));
  dictionary->setObjectName(QStringLiteral("BTranslateDic"));
  connect(dictionary, &QAction::triggered, this, &Main::takeDictionary);
  bar->addSeparator();

  auto* driveBox = new QWidget(bar);
  driveBox->setObjectName(QStringLiteral("GLO:D_DataPath"));
  auto* driveLayout = new QVBoxLayout(driveBox);
  driveLayout->setContentsMargins(4, 0, 4, 0);
  driveLayout->setSpacing(0);
  drives_ = new QButtonGroup(driveBox);
  for (const char* d : Drives) {
    auto* radio = new QRadioButton(QString::fromLatin1(d), driveBox);
    radio->setObjectName(QStringLiteral("Drive%1").arg(QLatin1String(d)));
    radio->setChecked(GLO.D_DataPath == d);
    drives_->addButton(radio);
    driveLayout->addWidget(radio);
    connect(radio, &QRadioButton::toggled, this, [this, d](bool on) {
      if (on) takeDrive(QString::fromLatin1(d));
    });
  }
  bar->addWidget(driveBox);
  bar->addSeparator();

  auto* languageBox = new QWidget(bar);
  languageBox->setObjectName(QStringLiteral("GLO:Translater"));
  auto* grid = new QGridLayout(languageBox);
  grid->setContentsMargins(4, 0, 4, 0);
  grid->setVerticalSpacing(0);
  languages_ = new QButtonGroup(languageBox);
  const QString names[] = {GLO.Lan1, GLO.Lan2, GLO.Lan3, GLO.Lan4, GLO.Lan5, GLO.Lan6, GLO.Lan7, GLO.Lan8};
  for (int i = 0; i < 8; ++i) {
    auto* name = new QLabel(text::clipped(names[i]), languageBox);
    name->setObjectName(QStringLiteral("GLO:Lan%1").arg(i + 1));
    name->setAlignment(Qt::AlignCenter);
    grid->addWidget(name, 0, i, Qt::AlignHCenter);
    auto* radio = new QRadioButton(QString::number(i + 1), languageBox);
    radio->setObjectName(QStringLiteral("Language%1").arg(QLatin1String(Letters[i])));
    radio->setChecked(GLO.Translater == Letters[i]);
    radio->setEnabled(i >= 2);  // "A" and "B" are the given languages
    languages_->addButton(radio);
    grid->addWidget(radio, 1, i, Qt::AlignHCenter);
    const char* letter = Letters[i];
    connect(radio, &QRadioButton::toggled, this, [this, letter](bool on) {
      if (on) takeLanguage(QString::fromLatin1(letter));
    });
  }
  bar->addWidget(languageBox);
  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);
  languageShow_ = new QLabel(bar);
  languageShow_->setObjectName(QStringLiteral("GLO:TranslaterLan"));
  QFont big = languageShow_->font();
  big.setPointSize(18);
  big.setBold(true);
  languageShow_->setFont(big);
  bar->addWidget(languageShow_);

  auto* central = new QWidget(w);
  central->setObjectName(QStringLiteral("Client"));
  w->setCentralWidget(central);
  QStatusBar* status = w->statusBar();
  status->setObjectName(QStringLiteral("StatusBar"));
  for (int i = 0; i < 3; ++i) status->addPermanentWidget(new QLabel(status));

  // Sized from dialog units alone: asking the laid-out toolbar for its size would shape every text
  // before the first paint, a noticeable share of the start.
  w->resize(dialogUnits(w, bySize(679, 856), 160));
  redisplay();
  return w;
}

void Main::redisplay() {
  if (languageShow_) languageShow_->setText(text::clipped(GLO.TranslaterLan));
}

void Main::takeTranslate() {
  GLO.F_TransData = transDataFileName(GLO.D_DataPath, GLO.Translater);
  procedures::call(context(), QStringLiteral("TranslaterDo"));
}

void Main::takeDictionary() { procedures::start(QStringLiteral("Dictio")); }

void Main::takeLanguage(const QString& letter) {
  GLO.Translater = letter;
  ShowLanguage();
  redisplay();
}

void Main::takeDrive(const QString& drive) { GLO.D_DataPath = drive; }

void registerMain() {
  procedures::define(QStringLiteral("Main"), [](Context& c) { return std::make_unique<Main>(c); });
}

}  // namespace lexo::translater
