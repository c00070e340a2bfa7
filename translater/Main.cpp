#include "Main.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "RecordSound.h"
#include "platform/paths/DataPaths.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/text/Text.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowOwnership.h"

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
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace lexo::translater {

namespace {
const char* const Drives[] = {"E", "F", "G", "H"};
const char* const Letters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};

// The platform's clipboard actions on whichever control has the focus.
void clipboardAction(const char* slot) {
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
    QMetaObject::invokeMethod(focus, slot);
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

namespace {
QRect roomIn(const QRect& area, const QMargins& frame) {
  return QRect(area.left() + frame.left(), area.top() + frame.top(),
               std::max(1, area.width() - frame.left() - frame.right()),
               std::max(1, area.height() - frame.top() - frame.bottom()));
}
}  // namespace

std::vector<QRect> tiledPlaces(int count, const QRect& area, const QMargins& frame) {
  std::vector<QRect> out;
  if (count <= 0) return out;
  int columns = 1;
  while (columns * columns < count) ++columns;
  const int rows = (count + columns - 1) / columns;
  const QRect room = roomIn(area, frame);
  for (int i = 0; i < count; ++i) {
    const int c = i % columns, r = i / columns;
    // Cells from the area's own edges, so rounding never leaves a cell outside it.
    const int left = area.left() + c * area.width() / columns;
    const int right = area.left() + (c + 1) * area.width() / columns;
    const int top = area.top() + r * area.height() / rows;
    const int bottom = area.top() + (r + 1) * area.height() / rows;
    // A cell too small for a frame still puts the window's frame inside the area.
    const QRect cell = roomIn(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), frame);
    const QSize size = cell.size().boundedTo(room.size());
    out.emplace_back(QPoint(std::clamp(cell.left(), room.left(), room.right() - size.width() + 1),
                            std::clamp(cell.top(), room.top(), room.bottom() - size.height() + 1)),
                     size);
  }
  return out;
}

std::vector<QRect> cascadedPlaces(const std::vector<QSize>& sizes, const QRect& area, const QMargins& frame, int step) {
  std::vector<QRect> out;
  const QRect room = roomIn(area, frame);
  // Past half the room the steps start again at the corner, so no window is squeezed to nothing.
  const int wrap = std::max(1, std::min(room.width(), room.height()) / 2);
  int offset = 0;
  for (const QSize& size : sizes) {
    if (offset >= wrap) offset = 0;
    const QSize bounded = size.boundedTo(QSize(std::max(1, room.width() - offset), std::max(1, room.height() - offset)))
                              .expandedTo(QSize(1, 1));
    out.emplace_back(room.topLeft() + QPoint(offset, offset), bounded);
    offset += std::max(1, step);
  }
  return out;
}

std::vector<QRect> iconPlaces(const std::vector<QSize>& sizes, const QRect& area, const QMargins& frame) {
  std::vector<QRect> out;
  const QRect room = roomIn(area, frame);
  int x = room.left();
  for (const QSize& size : sizes) {
    const QSize bounded = size.boundedTo(room.size()).expandedTo(QSize(1, 1));
    // Along the foot of the area, each beside the one before while the row has room.
    if (x + bounded.width() - 1 > room.right()) x = room.left();
    out.emplace_back(QPoint(x, room.bottom() - bounded.height() + 1), bounded);
    x += bounded.width() + frame.left() + frame.right();
  }
  return out;
}

Main::Main(Context& context) : WindowManager(context, QLatin1String(common::procedure::Main)) {}

int Main::Init() {
  context().GlobalErrorStatus.procedure = procedureName();
  setStartValues();
  return WindowManager::Init();
}

// Once the frame is painted, so the start waits for no folder listing (the opening event came
// before the frame's first expose); a click on the frame runs it first, and so do Translate and
// Dictionary themselves.
void Main::takeOpened() {
  window::afterFirstPaint(window(), [self = QPointer<Main>(this)] {
    if (self) self->removeStaleTakesOnce();
  });
}

void Main::removeStaleTakesOnce() {
  const QString letter = GLO.D_DataPath.str().left(1).toUpper();
  const QChar drive = letter.isEmpty() ? QChar() : letter.at(0);
  if (drive.isNull() || drivesSeen_.contains(drive)) return;
  drivesSeen_.insert(drive);
  removeStaleTakes(drive, started_);
}

bool Main::takeCloseRequest() {
  // The take is finished now, not once every window has gone.
  finishRecording();
  // Forms and lists called from the started windows run loops inside the frame's, and so do the
  // windows the frame called itself (the header browse and its form): they close first,
  // innermost first, so that the frame's loop can return and the program end.
  procedures::closeCalled();
  const std::vector<QWidget*> own = WindowManager::windowsOf(context());
  for (auto it = own.rbegin(); it != own.rend(); ++it)
    if (*it != window() && (*it)->isVisible()) (*it)->close();
  return true;
}

int Main::Kill() {
  procedures::endAll();
  // A recording left running would never be finished once the program has gone.
  finishRecording();
  return WindowManager::Kill();
}

QRect Main::clientArea() const {
  auto* frame = qobject_cast<QMainWindow*>(window());
  QWidget* client = frame ? frame->centralWidget() : nullptr;
  if (!client) return {};
  return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
}

std::vector<QWidget*> Main::openWindows(bool minimised) const {
  std::vector<QWidget*> out;
  auto add = [&](QWidget* w) {
    if (!w || w == window() || !w->isVisible() || w->isMinimized() != minimised) return;
    if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  };
  for (QWidget* w : WindowManager::windowsOf(const_cast<Main*>(this)->context())) add(w);
  for (WindowManager* m : procedures::running())
    for (QWidget* w : WindowManager::windowsOf(m->context())) add(w);
  return out;
}

namespace {
// The room a window's frame takes: the allowance, or more where the window system's frame is wider.
QMargins frameOf(const QWidget* w) {
  const QMargins allowance = screenfit::frameAllowance();
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  return QMargins(std::max(allowance.left(), inner.left() - outer.left()),
                  std::max(allowance.top(), inner.top() - outer.top()),
                  std::max(allowance.right(), outer.right() - inner.right()),
                  std::max(allowance.bottom(), outer.bottom() - inner.bottom()));
}

QMargins widestFrame(const std::vector<QWidget*>& windows) {
  QMargins m = screenfit::frameAllowance();
  for (const QWidget* w : windows) {
    const QMargins f = frameOf(w);
    m = QMargins(std::max(m.left(), f.left()), std::max(m.top(), f.top()), std::max(m.right(), f.right()),
                 std::max(m.bottom(), f.bottom()));
  }
  return m;
}

// Puts a window where an arrangement placed it.  The place is not the window's own: it is not
// written back as the window's remembered size.  A window too small for its content scrolls it.
// The size a window had before its first arrangement: what Cascade gives it back.
const char* const OwnSizeProperty = "lexoOwnSize";

QSize ownSize(const QWidget* w) {
  const QVariant kept = w->property(OwnSizeProperty);
  if (kept.isValid()) return kept.toSize();
  return w->normalGeometry().isValid() ? w->normalGeometry().size() : w->size();
}

void placeArranged(QWidget* w, const QRect& place, bool restore) {
  if (!w->property(WindowManager::ArrangedProperty).toBool()) w->setProperty(OwnSizeProperty, ownSize(w));
  w->setProperty(WindowManager::ArrangedProperty, true);
  if (restore && (w->isMinimized() || w->isMaximized())) w->showNormal();
  const QSize size = place.size().boundedTo(w->maximumSize());
  w->setMinimumSize(w->minimumSize().boundedTo(size));
  w->setGeometry(QRect(place.topLeft(), size));
}

}  // namespace

void Main::tile() {
  const std::vector<QWidget*> windows = openWindows(false);
  const QRect area = clientArea();
  if (windows.empty() || area.isEmpty()) return;
  const std::vector<QRect> places = tiledPlaces(int(windows.size()), area, widestFrame(windows));
  for (size_t i = 0; i < windows.size(); ++i) {
    placeArranged(windows[i], places[i], true);
    windows[i]->raise();  // above the frame whose menu was just used
  }
}

void Main::cascade() {
  const std::vector<QWidget*> windows = openWindows(false);
  const QRect area = clientArea();
  if (windows.empty() || area.isEmpty()) return;
  const QMargins frame = widestFrame(windows);
  std::vector<QSize> sizes;
  for (const QWidget* w : windows) sizes.push_back(ownSize(w));
  const std::vector<QRect> places = cascadedPlaces(sizes, area, frame, frame.top());
  for (size_t i = 0; i < windows.size(); ++i) {
    placeArranged(windows[i], places[i], true);
    windows[i]->raise();  // the last one on top, each title bar showing above the next
  }
}

void Main::arrangeIcons() {
  const std::vector<QWidget*> windows = openWindows(true);
  const QRect area = clientArea();
  if (windows.empty() || area.isEmpty()) return;
  std::vector<QSize> sizes;
  for (const QWidget* w : windows) sizes.push_back(ownSize(w));
  const std::vector<QRect> places = iconPlaces(sizes, area, widestFrame(windows));
  // Minimised windows stay so: the places are where they come back.
  for (size_t i = 0; i < windows.size(); ++i) placeArranged(windows[i], places[i], false);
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
  connect(printSetup, &QAction::triggered, w, [w] { report::printSetup(w); });
  connect(exitItem, &QAction::triggered, this, [this] { post(); });

  QMenu* edit = w->menuBar()->addMenu(QStringLiteral("&Edit"));
  connect(edit->addAction(QStringLiteral("Cu&t")), &QAction::triggered, w, [] { clipboardAction("cut"); });
  connect(edit->addAction(QStringLiteral("&Copy")), &QAction::triggered, w, [] { clipboardAction("copy"); });
  connect(edit->addAction(QStringLiteral("&Paste")), &QAction::triggered, w, [] { clipboardAction("paste"); });
  QMenu* windowMenu = w->menuBar()->addMenu(QStringLiteral("&Window"));
  QAction* tile = windowMenu->addAction(QStringLiteral("T&ile"));
  tile->setObjectName(QStringLiteral("Tile"));
  connect(tile, &QAction::triggered, this, &Main::tile);
  QAction* cascade = windowMenu->addAction(QStringLiteral("&Cascade"));
  cascade->setObjectName(QStringLiteral("Cascade"));
  connect(cascade, &QAction::triggered, this, &Main::cascade);
  QAction* icons = windowMenu->addAction(QStringLiteral("&Arrange Icons"));
  icons->setObjectName(QStringLiteral("ArrangeIcons"));
  connect(icons, &QAction::triggered, this, &Main::arrangeIcons);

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
  // before the first paint, a noticeable share of the start.  The tool's windows are arranged
  // inside the frame (the "Window" menu), so it is as tall as its screen allows (the window layer
  // takes its frame off), where no kept size says otherwise.
  const QSize units = dialogUnits(w, bySize(679, 856), 160);
  const QScreen* screen = QGuiApplication::primaryScreen();
  w->resize(units.width(), std::max(units.height(), screen ? screen->availableGeometry().height() : 0));
  redisplay();
  return w;
}

void Main::redisplay() {
  if (languageShow_) languageShow_->setText(text::clipped(GLO.TranslaterLan));
}

void Main::takeTranslate() {
  removeStaleTakesOnce();
  GLO.F_TransData = transDataFileName(GLO.D_DataPath, GLO.Translater);
  procedures::call(context(), QLatin1String(common::procedure::TranslaterDo));
}

void Main::takeDictionary() {
  removeStaleTakesOnce();
  procedures::start(QLatin1String(common::procedure::Dictio));
}

void Main::takeLanguage(const QString& letter) {
  GLO.Translater = letter;
  ShowLanguage();
  redisplay();
}

void Main::takeDrive(const QString& drive) { GLO.D_DataPath = drive; }

void registerMain() {
  procedures::define(QLatin1String(common::procedure::Main), [](Context& c) { return std::make_unique<Main>(c); });
}

}  // namespace lexo::translater
