/*
 * Runs a picture lesson: a picture with words or numbers written on it, and beside it a vocabulary
 * side and a comprehension side that take turns in one place. createWindow() builds the widgets
 * and then calls openLesson(), which reads the lesson from the tables named by the globals into
 * words_ and the text members; later actions work on those copies. Choosing a row in a list drives
 * the rest: the row is the index into words_ or questions_, and its texts, labels and exercise
 * state follow from it. The drawing layer only collects pictures and labels in unscaled units and
 * scales, fits and paints them when asked, so what shows is changed by clearing it and drawing
 * again. The practise page and the questions are made when first needed, so code that can run
 * earlier has to allow for their absence.
 */
#include "StudentLexoPictureBook.h"
#include "platform/window/WindowKeys.h"

#include "BookReport.h"
#include "ComprehensionPanel.h"
#include "ReaderWindowParts.h"
#include "common/MediaNames.h"
#include "common/LearnerTakes.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"
#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/report/ReportLayout.h"
#include "platform/text/Text.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Theme.h"
#include "platform/window/WrappingLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cmath>

namespace lexo::books {

using dictionary::GLO;

namespace {

// Limits the whole label written on the picture, word type and brackets included.
constexpr int LabelWidth = 40;
// Limits the word alone; pictureBookShownWord() adds the type after the cut, so the text beside
// the picture can be longer than this.
constexpr int ShownWidth = 40;
constexpr int ExampleWidth = 500;
// The number shown when the countdown begins. countdownTick() ends it on reaching 1, so 6 gives
// five ticks, about five seconds at CountdownMs.
constexpr int CountdownStart = 6;
constexpr int CountdownMs = 1000;
const QColor Red(255, 0, 0), White(255, 255, 255), Black(0, 0, 0);

// The place the two sides take turns in, as tall as the taller needs whichever is shown.  Qt's
// stacked layout asks only the side shown whether its height follows its width: the place was as
// tall as the vocabulary side's wrapped texts need while it showed, and as the comprehension
// side's size hint once that showed, so the window grew and the picture with it.
class SidesLayout : public QStackedLayout {
 public:
  bool hasHeightForWidth() const override { return true; }
  // Takes the largest height over all sides, hidden ones included, starting from the layout's
  // minimum. A side whose height does not follow its width counts with its size hint. The result
  // therefore does not depend on which side is current.
  int heightForWidth(int width) const override {
    int height = minimumSize().height();
    for (int i = 0; i < count(); ++i)
      if (const QWidget* side = widget(i))
        height = std::max(height, side->hasHeightForWidth() ? side->heightForWidth(width) : side->sizeHint().height());
    return height;
  }
};

// The readers' own makers, with the picture book's wrapping labels and short read-only panes.
QLabel* label(QWidget* parent, const QString& name) {
  auto* l = new window::WrappingLabel(parent);
  l->setObjectName(name);
  return l;
}

QTextEdit* readOnlyText(QWidget* parent, const QString& name, int maxHeight) {
  QTextEdit* e = reader::readOnlyText(parent, name);
  e->setMaximumHeight(maxHeight);
  return e;
}

// A label in the theme's highlight colours ("white on blue"), readable in any palette.
void highlighted(QLabel* l) {
  // A label paints no background of its own, so without this the Window colour set below would not
  // show and the light text would stand on the plain window.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Highlight));
  p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
  l->setPalette(p);
}

// The picture carries no text, so its meaning goes into the tool tip and the accessible name. It
// starts hidden; checkName() shows one of the two faces and hides the other.
QLabel* face(QWidget* parent, const QString& name, theme::Drawn picture, const QString& what) {
  QLabel* l = label(parent, name);
  l->setPixmap(theme::drawnIcon(picture).pixmap(32, 32));
  l->setToolTip(what);
  l->setAccessibleName(what);
  l->hide();
  return l;
}

}  // namespace

// ---- Texts -----------------------------------------------------------------------------------

common::WindowTexts pictureBookTexts() {
  // The first column is also the object name of most controls: button() sets the name from the key
  // and createWindow() finds its buttons by it, so a key and its uses have to change together. The
  // ":2" keys belong to the comprehension side, because both sides live in one window and need
  // different names.
  static const common::WindowText texts[] = {
      {"StudentLexoPictureBook", "Picturebook", ""},
      {"BShowName", "Name", "Show every word on the picture"},
      {"BShowNumber", "Number", "Show every number on the picture"},
      {"BShowNew", "Picture", "Show the picture without words"},
      {"Cancel", "Close", "Cancel Operation"},
      {"BLearn", "Learn", "Learn the words with the vocabulary trainer"},
      {"BPrint", "Print", "Print the picture book"},
      {"LexoComp", "", "Select between Vocabulary and Comprehension."},
      {"LexoComp:V", "Vocabulary", ""},
      {"LexoComp:C", "Comprehension", ""},
      {"BSpeak", "Say", "Listen to the word"},
      {"Browse:Up", "<", "Go to the Prior Record"},
      {"Browse:Down", ">", "Go to the Next Record"},
      {"DoTest", "Exercise", "Name the numbered things"},
      {"TView", "View", ""},
      {"TPractise", "Practise", ""},
      {"BStudentRecord", "Record", "Record your own voice"},
      {"BStudentSpeak", "My Voice", "Listen to own voice"},
      {"BCheck", "Check", "Check the word"},
      {"Browse:Up:2", "<", "Go to the Prior Record"},
      {"Browse:Down:2", ">", "Go to the Next Record"},
      {"DoTestComp", "Exercise", "Answer the questions"},
      {"TabCLearn", "Learn", ""},
      {"TabCPrac", "Practise", ""},
  };
  return texts;
}

// ---- Rules -----------------------------------------------------------------------------------

QRect pictureBookPictureRect(const QString& display) {
  // Both rectangles are in unscaled units; the drawing layer multiplies them by its scale. Only
  // "S" selects the large picture, any other value, an empty one included, gives the small one.
  return display == QLatin1String("S") ? QRect(8, 25, 581, 436) : QRect(8, 25, 430, 323);
}

double pictureBookScale(QSize screenArea) {
  // The side beside the picture keeps its width; the window's frame takes its share.
  constexpr int SideWidth = 450 + 8;
  const QMargins frame = screenfit::frameAllowance();
  const double across = double(screenArea.width() - frame.left() - frame.right() - SideWidth) / PictureBookUnits.width();
  const double down = double(screenArea.height() - frame.top() - frame.bottom() - 8) / PictureBookUnits.height();
  return std::clamp(std::min(across, down), 1.0, MaxPictureBookScale);
}

// Right and bottom are corrected before left and top, so the start of a label too large for the
// picture stays visible. In a picture covering x 0 to 99, a label 30 wide at 90 moves to 70; one
// 120 wide at 0 is first moved to -20 and then back to 0.
QRect labelInside(QRect label, const QRect& picture) {
  if (label.right() > picture.right()) label.moveRight(picture.right());
  if (label.left() < picture.left()) label.moveLeft(picture.left());
  if (label.bottom() > picture.bottom()) label.moveBottom(picture.bottom());
  if (label.top() < picture.top()) label.moveTop(picture.top());
  return label;
}

// Cuts towards zero instead of rounding, so 12.9 becomes 12 and -0.5 becomes 0.
QPoint pictureBookLabelPoint(double x, double y) { return QPoint(int(std::trunc(x)), int(std::trunc(y))); }

// Outside languages 1 to 8 the previous label is handed back unchanged. Otherwise "house" with
// type "n" becomes "house (n  )", and a type longer than three characters is cut to three.
QString pictureBookWordLabel(int learn, const QString& word, const QString& wordType, const QString& previous) {
  if (learn < 1 || learn > 8) return previous;
  const QString type = text::clipped(wordType);
  QString label = text::clipped(word);
  // Language 1 shows any type that is not empty; for the other languages a type "x" counts as no
  // type and the word stands alone.
  const bool typed = learn == 1 ? !type.isEmpty() : !type.isEmpty() && type != QLatin1String("x");
  // The type as stored: three characters, a short one padded with blanks.
  if (typed) label += QStringLiteral(" (") + type.leftJustified(3, QLatin1Char(' '), true) + QLatin1Char(')');
  // The cut comes last, so a long word can lose part of its type or the closing bracket.
  return text::truncated(label, LabelWidth);
}

QString pictureBookNumberLabel(int number) { return QLatin1Char('(') + QString::number(number) + QLatin1Char(')'); }

// Unlike the label on the picture, the type is not padded here. A word that is blank after
// clipping gets no brackets at all, which showWord() relies on when it decides whether there is a
// word to show.
QString pictureBookShownWord(const QString& word, const QString& wordType) {
  const QString shown = text::truncated(word, ShownWidth);
  if (text::clipped(shown).isEmpty()) return shown;
  return text::clipped(shown) + QStringLiteral(" (") + text::clipped(wordType) + QLatin1Char(')');
}

// The letters L and H keep the parts of the name apart: dictionary number 12, a code part "E" and
// lesson 3 give "Pic12LEH3.wav". record() writes under this name and playOwn() looks for it first.
QString pictureBookOwnRecording(const QString& root, int dictNumber, const QString& learnCode, int lesson) {
  return root + QStringLiteral("\\MyLexo\\Pic") + QString::number(dictNumber) + QLatin1Char('L') +
         common::mediaNamePart(learnCode) + QLatin1Char('H') + QString::number(lesson) + QStringLiteral(".wav");
}

// The same parts without the separating letters, "Pic12E3.wav" for the example above. It is only
// used for playing; new recordings do not get this name.
QString pictureBookOldOwnRecording(const QString& root, int dictNumber, const QString& learnCode, int lesson) {
  return root + QStringLiteral("\\MyLexo\\Pic") + QString::number(dictNumber) + common::mediaNamePart(learnCode) +
         QString::number(lesson) + QStringLiteral(".wav");
}

// The parts follow each other without separators: selector "P", story 4, letter B, question 7 and
// part Q give "P4B7Q.wav". The order has to match the names of the sound files on disk.
QString pictureBookQuestionSound(const QString& root, const QString& listSelector, int story, QChar languageLetter,
                                 int question, QChar part) {
  return root + QStringLiteral("\\LexoBook\\") + text::clipped(listSelector) + QString::number(story) +
         QString(languageLetter) + QString::number(question) + QString(part) + QStringLiteral(".wav");
}

// Compares the clipped texts exactly. A wrong answer raises tries_ before the comparison, so the
// wrong answer numbered TriesBeforeAnswer gives ShowAnswer and the ones before it TryAgain.
// ShowAnswer starts the count again; a correct answer leaves it as it is.
NamingExercise::Result NamingExercise::check(const QString& typed, const QString& answer) {
  if (text::clipped(typed) == text::clipped(answer)) return Result::Correct;
  if (++tries_ < TriesBeforeAnswer) return Result::TryAgain;
  tries_ = 0;
  return Result::ShowAnswer;
}

// ---- The drawing layer -----------------------------------------------------------------------

PictureBookDrawing::PictureBookDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PictureArea"));
  // scale() does not go below 1, so the area must not get smaller than the unscaled units or the
  // picture would be cut off.
  setMinimumSize(PictureBookUnits);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the size hint depends on this value; the painted scale follows the real size of the widget.
// updateGeometry() tells the layout that the hint has changed.
void PictureBookDrawing::setPreferredScale(double scale) {
  preferredScale_ = std::max(scale, 1.0);
  updateGeometry();
}

// Rounded up, so that an area of exactly this size reaches the preferred scale in both directions
// instead of falling just short of it.
QSize PictureBookDrawing::sizeHint() const {
  return QSize(int(std::ceil(PictureBookUnits.width() * preferredScale_)),
               int(std::ceil(PictureBookUnits.height() * preferredScale_)));
}

// One factor for both directions keeps the picture's proportions. An area 1.5 times as wide and
// 1.2 times as high as the units gives 1.2, and the spare width stays empty on the right.
double PictureBookDrawing::scale() const {
  return std::max(1.0, std::min(double(width()) / PictureBookUnits.width(), double(height()) / PictureBookUnits.height()));
}

// Position and size are rounded separately. At scale 1.5 the rectangle (8, 25, 430, 323) becomes
// (12, 38, 645, 485).
QRect PictureBookDrawing::scaled(const QRect& units) const {
  const double s = scale();
  return QRect(int(std::lround(units.x() * s)), int(std::lround(units.y() * s)), int(std::lround(units.width() * s)),
               int(std::lround(units.height() * s)));
}

// The rectangle labels are kept inside: that of the picture drawn last, or the whole unit area
// while there is no picture.
QRect PictureBookDrawing::pictureArea() const {
  return pictures_.empty() ? scaled(QRect(QPoint(0, 0), PictureBookUnits)) : scaled(pictures_.back().at);
}

QRect PictureBookDrawing::labelArea(const Label& label) const { return labelArea(label, QFontMetrics(labelFont())); }

// Takes the metrics from the caller, so that labelPoints() can measure with sizes it is only
// trying and paintEvent() can use one set for all its labels. The width is the text's advance plus
// 4 pixels; neither it nor the height is scaled, as the font keeps its point size.
QRect PictureBookDrawing::labelArea(const Label& label, const QFontMetrics& m) const {
  const double s = scale();
  const QRect at(QPoint(int(std::lround(label.at.x() * s)), int(std::lround(label.at.y() * s))),
                 QSize(m.horizontalAdvance(label.text) + 4, m.height()));
  // A label that would end on the picture's edge (or run past it) is moved in to a blank from it.
  const int gap = m.horizontalAdvance(QLatin1Char(' '));
  return labelInside(at, pictureArea().adjusted(gap, 0, -gap, 0));
}

// Finds the largest font size at which no two labels crowd each other and keeps it. The kept size
// holds until the widget's size changes or clear() or drawLabel() sets labelPoints_ to 0.
int PictureBookDrawing::labelPoints() const {
  if (labelPoints_ > 0 && fittedAt_ == size()) return labelPoints_;
  fittedAt_ = size();
  // A label drawn again at the same place (a colour change) replaces the earlier one: only labels
  // at different places can crowd each other.
  std::vector<const Label*> placed;
  // Goes from the newest label to the oldest, so of several labels at one place the last one drawn
  // is the one measured.
  for (auto it = labels_.rbegin(); it != labels_.rend(); ++it)
    if (std::none_of(placed.begin(), placed.end(), [&](const Label* l) { return l->at == it->at; })) placed.push_back(&*it);
  // One place or none: nothing to crowd, and no font to measure.
  if (placed.size() < 2) return labelPoints_ = LabelPoints;
  // The member itself is the loop variable, so the size at which the loop stops is the result. The
  // smallest size is taken without a test, so at MinLabelPoints labels may still overlap.
  for (labelPoints_ = LabelPoints; labelPoints_ > MinLabelPoints; --labelPoints_) {
    const QFontMetrics m(labelFont(labelPoints_));
    const int gap = m.horizontalAdvance(QLatin1Char(' '));
    std::vector<QRect> areas;
    for (const Label* l : placed) areas.push_back(labelArea(*l, m));
    // Side by side a blank apart: two labels that merely touch read as one.
    bool apart = true;
    // Each pair is tested once, with the first area widened by a blank on both sides, and the
    // first clash ends both loops. With a blank of 4, an area from x 10 to 49 is tested as 6 to
    // 53: a neighbour starting at 53 clashes, one starting at 54 does not.
    for (size_t i = 0; apart && i < areas.size(); ++i)
      for (size_t j = i + 1; apart && j < areas.size(); ++j) apart = !areas[i].adjusted(-gap, 0, gap, 0).intersects(areas[j]);
    if (apart) break;
  }
  return labelPoints_;
}

QFont PictureBookDrawing::labelFont() const { return labelFont(labelPoints()); }

QFont PictureBookDrawing::labelFont(int points) {
  // The family is looked up in the font database once: every paint and every fitting asks for it.
  static const QString family = report::resolvedFamily(QStringLiteral("Arial"));
  QFont f(family);
  f.setPointSize(points);
  f.setBold(true);
  return f;
}

// order_ holds positions in the other two lists, so all three have to be emptied together. Setting
// labelPoints_ to 0 makes the next labels be fitted afresh.
void PictureBookDrawing::clear() {
  pictures_.clear();
  labels_.clear();
  labelPoints_ = 0;
  order_.clear();
  update();
}

QImage pictureBookPicture(const QString& localPath) {
  // A missing picture leaves the area empty.
  const QFileInfo file(localPath);
  if (localPath.isEmpty() || !file.isFile()) return {};
  // Every opening and every "show" draws the book's picture again: it is decoded once while the
  // file stays as it is (a file changed or replaced has another time or size).
  static QString keptKey;
  static QImage kept;
  const QString key = QStringLiteral("%1:%2:%3")
                          .arg(file.absoluteFilePath())
                          .arg(file.lastModified().toMSecsSinceEpoch())
                          .arg(file.size());
  if (key != keptKey) {
    QImageReader reader(localPath);
    // Turns the picture the way its file's orientation entry says; without it a photo stored
    // sideways would show sideways.
    reader.setAutoTransform(true);
    // A file that cannot be decoded gives a null image, which is kept under its key as well, so it
    // is not tried again until its time or size changes.
    kept = reader.read();
    keptKey = key;
  }
  return kept;
}

// A null image is entered too: paintEvent() skips it, but its rectangle still gives labels their
// bounds through pictureArea().
void PictureBookDrawing::drawPicture(const QString& localPath, const QRect& at) {
  pictures_.push_back({pictureBookPicture(localPath), at});
  order_.push_back(int(pictures_.size()) - 1);
  update();
}

void PictureBookDrawing::drawLabel(const QString& text, QPoint at, const QColor& colour) {
  labels_.push_back({text, at, colour});
  labelPoints_ = 0;
  // Label positions are stored as their complement to tell them from picture positions: label 0
  // becomes -1 and label 1 becomes -2. A plain minus sign would not do, since 0 would stay 0 and
  // mean the first picture. paintEvent() turns them back with the same operator.
  order_.push_back(~int(labels_.size() - 1));
  update();
}

void PictureBookDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The bare picture (as the window opens) needs no label font.
  const QFont font = labels_.empty() ? QFont() : labelFont();
  const QFontMetrics metrics(font);
  // Pictures and labels are painted in the order they were drawn, so a later item covers an
  // earlier one. That is how a word written again in another colour replaces its former look.
  for (int item : order_) {
    if (item >= 0) {
      const Picture& picture = pictures_[size_t(item)];
      if (!picture.image.isNull()) p.drawImage(scaled(picture.at), picture.image);
    } else {
      const Label& l = labels_[size_t(~item)];
      p.setFont(font);
      p.setPen(l.colour);
      p.drawText(labelArea(l, metrics), Qt::AlignLeft | Qt::AlignTop, l.text);
    }
  }
}

// ---- The window ------------------------------------------------------------------------------

StudentLexoPictureBook::StudentLexoPictureBook(Context& context) : WindowManager(context, QLatin1String(Procedure)) {
  // The timer is only prepared here; checkName() starts it and countdownTick() stops it.
  countdownTimer_.setInterval(CountdownMs);
  connect(&countdownTimer_, &ProgramTimer::timeout, this, &StudentLexoPictureBook::countdownTick);
}

// createWindow() already reads the words and the lesson's record through openLesson(), so these
// tables have to be open before it runs. A table read by new code in this window belongs in this
// list as well.
void StudentLexoPictureBook::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_Unlimited);
  addTable(d.Relate.Lexo_SubTheme);
  addTable(d.Relate.StorybookComprehension);
  addTable(d.Relate.MultiMessage);
}

QString StudentLexoPictureBook::translated(const QString& key) { return lookUps_.text(context(), key); }

QPushButton* StudentLexoPictureBook::button(QWidget* parent, const QString& name) {
  auto* b = new QPushButton(common::captionOf(pictureBookTexts(), name), parent);
  b->setObjectName(name);
  b->setToolTip(common::tipOf(pictureBookTexts(), name));
  return b;
}

QWidget* StudentLexoPictureBook::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(common::captionOf(pictureBookTexts(), QStringLiteral("StudentLexoPictureBook")));
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 8, 8);
  drawing_ = new PictureBookDrawing(w);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the units themselves stand in for the screen size. Less the side and
  // the frame they give a ratio below 1, which pictureBookScale() raises to 1.
  drawing_->setPreferredScale(pictureBookScale(screen ? screen->availableGeometry().size() : PictureBookUnits));
  row->addWidget(drawing_, 1);

  auto* side = new QVBoxLayout;
  side->setContentsMargins(0, 8, 0, 0);
  row->addLayout(side, 1);

  auto* top = new QHBoxLayout;
  showDo_ = label(w, QStringLiteral("ShowDo"));
  QFont bold = showDo_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  showDo_->setFont(bold);
  top->addWidget(showDo_, 1);
  flashTime_ = label(w, QStringLiteral("FlashTime"));
  flashTime_->setFont(bold);
  top->addWidget(flashTime_);
  auto* sides = new QGroupBox(w);
  sides->setObjectName(QStringLiteral("LexoComp"));
  sides->setToolTip(common::tipOf(pictureBookTexts(), QStringLiteral("LexoComp")));
  auto* sidesRow = new QHBoxLayout(sides);
  auto* sideGroup = new QButtonGroup(sides);
  sideVocabulary_ = new QRadioButton(common::captionOf(pictureBookTexts(), QStringLiteral("LexoComp:V")), sides);
  sideVocabulary_->setObjectName(QStringLiteral("LexoComp:V"));
  sideComprehension_ = new QRadioButton(common::captionOf(pictureBookTexts(), QStringLiteral("LexoComp:C")), sides);
  sideComprehension_->setObjectName(QStringLiteral("LexoComp:C"));
  for (QRadioButton* r : {sideVocabulary_, sideComprehension_}) {
    sideGroup->addButton(r);
    sidesRow->addWidget(r);
  }
  sideVocabulary_->setChecked(true);
  // The two buttons exclude each other, so this one's signal reports both directions: on means
  // comprehension, off means vocabulary. Connecting the other one too would run takeSide() twice
  // for each change.
  connect(sideComprehension_, &QRadioButton::toggled, this, [this](bool on) { takeSide(on); });
  top->addWidget(sides);
  side->addLayout(top);

  auto* buttons = new QHBoxLayout;
  for (const char* name : {"BShowName", "BShowNumber", "BShowNew", "BLearn", "BPrint", "Cancel"})
    buttons->addWidget(button(w, QLatin1String(name)));
  side->addLayout(buttons);
  // The buttons are found by the object names button() gave them. Each show button starts from an
  // empty drawing, as anything drawn earlier would otherwise stay under the new labels.
  connect(w->findChild<QPushButton*>(QStringLiteral("BShowName")), &QPushButton::clicked, this, [this] {
    drawing_->clear();
    drawPicture();
    drawAllWordLabels();
  });
  connect(w->findChild<QPushButton*>(QStringLiteral("BShowNumber")), &QPushButton::clicked, this, [this] {
    drawing_->clear();
    drawPicture();
    drawAllNumberLabels();
  });
  connect(w->findChild<QPushButton*>(QStringLiteral("BShowNew")), &QPushButton::clicked, this, [this] {
    drawing_->clear();
    drawPicture();
  });
  connect(w->findChild<QPushButton*>(QStringLiteral("BLearn")), &QPushButton::clicked, this,
          [this] { callOther(TrainerProcedure); });
  connect(w->findChild<QPushButton*>(QStringLiteral("BPrint")), &QPushButton::clicked, this,
          [this] { callOther(ReportProcedure); });
  connect(w->findChild<QPushButton*>(QStringLiteral("Cancel")), &QPushButton::clicked, this, [this] { post(); });
  window::setButtonRole(w->findChild<QPushButton*>(QStringLiteral("Cancel")), window::ButtonRole::Cancel);

  // The vocabulary and comprehension sides take turns in one place that keeps the room of the
  // larger: turning to the other side moves nothing (the picture beside them would grow with a
  // taller side).  The comprehension side is read when first turned to.
  lexoCore_ = buildVocabularySide(w);
  compCore_ = buildComprehensionSide(w);
  sides_ = new SidesLayout;
  // The stacked layout makes the first widget added its current one, so this order lets the window
  // open on the vocabulary side, in step with the radio button checked above.
  for (QWidget* core : {lexoCore_, compCore_}) {
    // The picture keeps its size; the side beside it needs room for its texts and buttons.
    core->setMinimumWidth(430);
    sides_->addWidget(core);
  }
  side->addLayout(sides_, 1);
  w->resize(drawing_->sizeHint().width() + 450, std::max(drawing_->sizeHint().height() + 8, 640));
  // Filled before it is fitted to the screen and shown: filled after the first paint, the whole
  // window was laid out and painted again.
  openLesson();
  return w;
}

// Builds the list, the navigation and the view page. The practise page is left out;
// takeExerciseSwitch() has it made when the exercise is first switched on.
QWidget* StudentLexoPictureBook::buildVocabularySide(QWidget* parent) {
  auto* core = new QWidget(parent);
  core->setObjectName(QStringLiteral("LexoCore"));
  auto* box = new QVBoxLayout(core);
  box->setContentsMargins(0, 0, 0, 0);
  teachPicHead_ = readOnlyText(core, QStringLiteral("TeachPicHead"), 60);
  box->addWidget(teachPicHead_);

  auto* middle = new QHBoxLayout;
  list_ = new QListWidget(core);
  list_->setObjectName(QStringLiteral("List"));
  list_->setMaximumWidth(70);
  middle->addWidget(list_);
  // Every change of the current row, by mouse, keys or moveBy(), ends in takeSelection(), so the
  // buttons only have to set the row.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { takeSelection(); });
  auto* controls = new QVBoxLayout;
  showLexoNumber_ = label(core, QStringLiteral("ShowLexoNumber"));
  QFont big = showLexoNumber_->font();
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  showLexoNumber_->setFont(big);
  showLexoNumber_->setAlignment(Qt::AlignCenter);
  showLexoNumber_->setMinimumWidth(90);
  highlighted(showLexoNumber_);
  controls->addWidget(showLexoNumber_);
  QPushButton* speakButton = button(core, QStringLiteral("BSpeak"));
  controls->addWidget(speakButton);
  connect(speakButton, &QPushButton::clicked, this, [this] { speak(); });
  auto* navigation = new QHBoxLayout;
  QPushButton* up = button(core, QStringLiteral("Browse:Up"));
  QPushButton* down = button(core, QStringLiteral("Browse:Down"));
  navigation->addWidget(up);
  navigation->addWidget(down);
  connect(up, &QPushButton::clicked, this, [this] { moveBy(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveBy(1); });
  controls->addLayout(navigation);
  doTest_ = new QCheckBox(common::captionOf(pictureBookTexts(), QStringLiteral("DoTest")), core);
  doTest_->setObjectName(QStringLiteral("DoTest"));
  doTest_->setToolTip(common::tipOf(pictureBookTexts(), QStringLiteral("DoTest")));
  connect(doTest_, &QCheckBox::toggled, this, [this] { takeExerciseSwitch(); });
  controls->addWidget(doTest_);
  controls->addStretch(1);
  middle->addLayout(controls);

  lexoSheet_ = new QTabWidget(core);
  lexoSheet_->setObjectName(QStringLiteral("LexoSheet"));
  auto* view = new QWidget(lexoSheet_);
  view->setObjectName(QStringLiteral("TView"));
  auto* viewBox = new QVBoxLayout(view);
  onImageIs_ = label(view, QStringLiteral("OnImageIs"));
  showLearn_ = label(view, QStringLiteral("ShowLearn"));
  QFont learnFont = showLearn_->font();
  learnFont.setBold(true);
  learnFont.setPointSize(learnFont.pointSize() + 4);
  showLearn_->setFont(learnFont);
  highlighted(showLearn_);
  showIndex_ = label(view, QStringLiteral("ShowIndex"));
  showAbout_ = label(view, QStringLiteral("ShowAbout"));
  showHome_ = label(view, QStringLiteral("ShowHome"));
  example_ = readOnlyText(view, QStringLiteral("LOC:Example"), 80);
  // The casts give the list a single element type; labels and the text pane could not otherwise
  // stand in one braced loop.
  for (QWidget* c : {static_cast<QWidget*>(onImageIs_), static_cast<QWidget*>(showLearn_), static_cast<QWidget*>(showIndex_),
                     static_cast<QWidget*>(showAbout_), static_cast<QWidget*>(showHome_), static_cast<QWidget*>(example_)})
    viewBox->addWidget(c);
  auto* voice = new QHBoxLayout;
  QPushButton* recordButton = button(view, QStringLiteral("BStudentRecord"));
  recordIndicator_ = new common::RecordIndicator(view);
  recordIndicator_->showPicture(common::restingDotPicture());
  QPushButton* ownPlay = button(view, QStringLiteral("BStudentSpeak"));
  voice->addWidget(recordButton);
  voice->addWidget(recordIndicator_);
  voice->addWidget(ownPlay);
  voice->addStretch(1);
  viewBox->addLayout(voice);
  connect(recordButton, &QPushButton::clicked, this, [this] { record(); });
  connect(ownPlay, &QPushButton::clicked, this, [this] { playOwn(); });
  // Must stay the first page added: takeExerciseSwitch() addresses the view page as index 0 and
  // the practise page, added later, as index 1.
  lexoSheet_->addTab(view, common::captionOf(pictureBookTexts(), QStringLiteral("TView")));


  box->addLayout(middle, 1);
  box->addWidget(lexoSheet_, 1);
  return core;
}

// Runs once, through practisePageMade_, when the exercise is first switched on. The lesson is open
// by then, so what openLesson() and showWord() would have put on this page is fetched here
// instead.
void StudentLexoPictureBook::makePractisePage() {
  auto* practise = new QWidget(lexoSheet_);
  practise->setObjectName(QStringLiteral("TPractise"));
  auto* practiseBox = new QVBoxLayout(practise);
  onImageIs2_ = label(practise, QStringLiteral("OnImageIs:2"));
  // openLesson() set the instruction while this second label did not exist, so it is copied from
  // the first.
  onImageIs2_->setText(onImageIs_->text());
  practiseBox->addWidget(onImageIs2_);
  auto* entry = new QHBoxLayout;
  testLine_ = new QLineEdit(practise);
  testLine_->setObjectName(QStringLiteral("TestLine"));
  QPushButton* check = button(practise, QStringLiteral("BCheck"));
  entry->addWidget(testLine_, 1);
  entry->addWidget(check);
  practiseBox->addLayout(entry);
  connect(check, &QPushButton::clicked, this, [this] { checkName(); });
  window::setTakesEnter(testLine_);
  // Enter in the line and the check button lead to the same method, so both count as a try in the
  // same way.
  connect(testLine_, &QLineEdit::returnPressed, this, [this] { checkName(); });
  auto* result = new QHBoxLayout;
  smileV_ = face(practise, QStringLiteral("SmileV"), theme::Drawn::Tick, QStringLiteral("Glad face"));
  sadV_ = face(practise, QStringLiteral("SadV"), theme::Drawn::Cross, QStringLiteral("Sad face"));
  testResult_ = label(practise, QStringLiteral("TestResult"));
  testResult_->setFont(showLearn_->font());
  result->addWidget(smileV_);
  result->addWidget(sadV_);
  result->addWidget(testResult_, 1);
  practiseBox->addLayout(result);
  answerLine_ = label(practise, QStringLiteral("AnswerLine"));
  answerLine_->setFont(showLearn_->font());
  answerLine_->hide();
  practiseBox->addWidget(answerLine_);
  practiseBox->addStretch(1);
  lexoSheet_->addTab(practise, common::captionOf(pictureBookTexts(), QStringLiteral("TPractise")));
  // showWord() has already run for the current word and its own call of resetPractise() found no
  // page. This call puts answer_ into the hidden answer line, without which checkName() would
  // compare with an empty text.
  resetPractise();
}

// Run through comprehensionRead_ when the learner first turns to this side. It uses the comment
// and the instruction that openLesson() put aside.
void StudentLexoPictureBook::readComprehension() {
  teachCompHead_->setPlainText(compComment_);
  answerQuestion_->setText(translated(compInstruction_));
  answerQuestion2_->setText(answerQuestion_->text());
  loadQuestions();
  // Only the panel gets the first question. No row is current yet, so the number and the learn
  // texts stay empty until the learner chooses one.
  if (!questions_.empty()) panel_->showQuestion(questions_.front());
}

QWidget* StudentLexoPictureBook::buildComprehensionSide(QWidget* parent) {
  auto* core = new QWidget(parent);
  core->setObjectName(QStringLiteral("CompCore"));
  auto* box = new QVBoxLayout(core);
  box->setContentsMargins(0, 0, 0, 0);
  teachCompHead_ = readOnlyText(core, QStringLiteral("TeachCompHead"), 60);
  box->addWidget(teachCompHead_);

  auto* middle = new QHBoxLayout;
  questionList_ = new QListWidget(core);
  questionList_->setObjectName(QStringLiteral("List:2"));
  questionList_->setMaximumWidth(70);
  middle->addWidget(questionList_);
  connect(questionList_, &QListWidget::currentRowChanged, this, [this] { takeQuestion(); });
  auto* controls = new QVBoxLayout;
  questionNumber_ = label(core, QStringLiteral("STC:Number"));
  QFont big = questionNumber_->font();
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  questionNumber_->setFont(big);
  questionNumber_->setAlignment(Qt::AlignCenter);
  questionNumber_->setMinimumWidth(90);
  highlighted(questionNumber_);
  controls->addWidget(questionNumber_);
  auto* navigation = new QHBoxLayout;
  QPushButton* up = button(core, QStringLiteral("Browse:Up:2"));
  QPushButton* down = button(core, QStringLiteral("Browse:Down:2"));
  navigation->addWidget(up);
  navigation->addWidget(down);
  connect(up, &QPushButton::clicked, this, [this] { moveQuestionBy(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveQuestionBy(1); });
  controls->addLayout(navigation);
  doTestComp_ = new QCheckBox(common::captionOf(pictureBookTexts(), QStringLiteral("DoTestComp")), core);
  doTestComp_->setObjectName(QStringLiteral("DoTestComp"));
  connect(doTestComp_, &QCheckBox::toggled, this, [this] { takeComprehensionSwitch(); });
  controls->addWidget(doTestComp_);
  controls->addStretch(1);
  middle->addLayout(controls);
  auto* learnTexts = new QVBoxLayout;
  questionShown_ = label(core, QStringLiteral("ShowQuestion:Learn"));
  QFont bold = questionShown_->font();
  bold.setBold(true);
  questionShown_->setFont(bold);
  learnTexts->addWidget(questionShown_);
  learnTexts->addStretch(1);
  middle->addLayout(learnTexts, 1);
  box->addLayout(middle);

  compSheet_ = new QTabWidget(core);
  compSheet_->setObjectName(QStringLiteral("CompSheet"));
  auto* learnTab = new QWidget(compSheet_);
  learnTab->setObjectName(QStringLiteral("TabCLearn"));
  auto* learnBox = new QVBoxLayout(learnTab);
  answerQuestion_ = label(learnTab, QStringLiteral("AnswerQuestion"));
  comprehensionAnswer_ = label(learnTab, QStringLiteral("ComprehensionAnswer"));
  comprehensionAnswer_->setFont(bold);
  learnBox->addWidget(answerQuestion_);
  learnBox->addWidget(comprehensionAnswer_);
  learnBox->addStretch(1);
  compSheet_->addTab(learnTab, common::captionOf(pictureBookTexts(), QStringLiteral("TabCLearn")));

  auto* practiseTab = new QWidget(compSheet_);
  practiseTab->setObjectName(QStringLiteral("TabCPrac"));
  auto* practiseBox = new QVBoxLayout(practiseTab);
  answerQuestion2_ = label(practiseTab, QStringLiteral("AnswerQuestion:2"));
  noMulti_ = label(practiseTab, QStringLiteral("NoMulti"));
  practiseBox->addWidget(answerQuestion2_);
  practiseBox->addWidget(noMulti_);
  ComprehensionSetup setup;
  // The window has its own question list on this side and passes the chosen question to the panel
  // itself.
  setup.withList = false;
  setup.activeOnly = false;
  setup.oneAnswerALine = true;
  setup.modeTips = {QStringLiteral("Direct ANSWER input"), QStringLiteral("Select ANSWER using\nText and Sound"),
                    QStringLiteral("Select ANSWER using sound only.")};
  // The selector and the story are read from the globals each time a sound is asked for, not when
  // the panel is built.
  setup.soundName = [](int question, QChar letter, QChar part) {
    return pictureBookQuestionSound(dictionary::dataRoot(), GLO.LexolistSelect.str(), GLO.StoryNumber, letter, question, part);
  };
  panel_ = new ComprehensionPanel(context(), setup, practiseTab);
  panel_->setObjectName(QStringLiteral("CompPanel"));
  // Questions are always taken in the learn language here.
  for (const char* name : {"SprachWahl", "ShowLanguage"})
    if (QWidget* w = panel_->findChild<QWidget*>(QLatin1String(name))) {
      w->hide();
      w->setEnabled(false);
    }
  // The vocabulary side has its own "BCheck".
  if (auto* check = panel_->findChild<QPushButton*>(QStringLiteral("BCheck"))) {
    check->setObjectName(QStringLiteral("BCheck2"));
    // Qt runs slots in the order they were connected, so this one runs after those the panel
    // connected to the button while it was built, and reads the verdict after them.
    connect(check, &QPushButton::clicked, this, [this] { showComprehensionResult(); });
  }
  practiseBox->addWidget(panel_, 1);
  auto* result = new QHBoxLayout;
  compTextResult_ = label(practiseTab, QStringLiteral("CompTextResult"));
  compAnswerLine_ = label(practiseTab, QStringLiteral("CompAnswerLine"));
  result->addWidget(compTextResult_);
  result->addWidget(compAnswerLine_, 1);
  practiseBox->addLayout(result);
  compSheet_->addTab(practiseTab, common::captionOf(pictureBookTexts(), QStringLiteral("TabCPrac")));
  // The practise tab shows only while the exercise switch is on; takeComprehensionSwitch() swaps
  // the two tabs.
  compSheet_->setTabVisible(1, false);
  box->addWidget(compSheet_, 1);
  return core;
}

// Copies each record out of the table's buffer, which the next read fills again, so questions_
// stays valid afterwards. List rows and questions_ have the same order, which takeQuestion()
// relies on.
void StudentLexoPictureBook::loadQuestions() {
  auto& d = dictionary::dict(context());
  questions_.clear();
  tables::FileManager& file = d.Access.StorybookComprehension;
  file.setOrder(nullptr);
  while (file.next() == tables::Status::Ok) questions_.push_back(storedQuestion(d.STC));
  // Clearing and filling the list can change its current row; without the blocker takeQuestion()
  // would run in the middle of it.
  const QSignalBlocker quiet(questionList_);
  questionList_->clear();
  for (const StoredQuestion& q : questions_) questionList_->addItem(QString::number(q.number));
  // With no current row, a click on the first question is a change too and reaches takeQuestion().
  questionList_->setCurrentRow(-1);
}

// Shows the chosen question in this window's labels and hands it to the panel, after deciding
// whether it can be answered by choosing. Without a learn language the question and answer texts
// are left alone and only typing is offered.
void StudentLexoPictureBook::takeQuestion() {
  const int row = questionList_->currentRow();
  if (row < 0 || row >= int(questions_.size())) return;
  const StoredQuestion& q = questions_[size_t(row)];
  if (doTestComp_->isChecked()) panel_->findChild<QWidget*>(QStringLiteral("StudentAnswer"))->setFocus();
  questionNumber_->setText(QString::number(q.number));
  if (learn_ > 0) {
    const size_t l = size_t(learn_ - 1);
    questionShown_->setText(text::truncated(text::clipped(q.question[l]), 50));
    comprehensionAnswer_->setText(text::truncated(text::clipped(q.correct[l]), 50));
  }
  // The result belongs to the question before and must not stand beside the new one.
  compTextResult_->clear();
  compAnswerLine_->clear();
  // A question without a first wrong answer is answered by typing only.
  const bool choices = learn_ > 0 && !text::clipped(q.wrong[0][size_t(learn_ - 1)]).isEmpty();
  if (!choices) {
    noMulti_->setText(translated(QStringLiteral("No Multichoice")));
    // The wrong answers are emptied in a copy, in all languages, so that the panel has none to
    // offer while questions_ keeps the question as it was read.
    StoredQuestion typedOnly = q;
    for (auto& wrong : typedOnly.wrong) wrong.fill(QString());
    if (panel_->mode() != AnswerMode::Direct) panel_->setMode(AnswerMode::Direct);
    panel_->showQuestion(typedOnly);
  } else {
    noMulti_->clear();
    panel_->showQuestion(q);
  }
}

void StudentLexoPictureBook::moveQuestionBy(int rows) {
  if (questions_.empty()) return;
  // No current row counts as row 0, because the first question already shows in the panel: the
  // first press of ">" goes to the second question. At either end the row stays the same, so no
  // signal comes and the shown question keeps its state.
  questionList_->setCurrentRow(std::clamp(std::max(questionList_->currentRow(), 0) + rows, 0, int(questions_.size()) - 1));
}

void StudentLexoPictureBook::takeComprehensionSwitch() {
  const bool on = doTestComp_->isChecked();
  showDo_->setText(translated(on ? QStringLiteral("Exercises") : QStringLiteral("View & Learn")));
  if (on) panel_->setMode(AnswerMode::Direct);
  // The page wanted is made visible before or while the other is hidden, and is then chosen
  // explicitly, so the sheet does not rest on a hidden page.
  compSheet_->setTabVisible(1, on);
  compSheet_->setTabVisible(0, !on);
  compSheet_->setCurrentIndex(on ? 1 : 0);
  // Relies on the panel giving its input field this object name; takeQuestion() does the same, so
  // both have to follow if the name changes.
  panel_->findChild<QWidget*>(QStringLiteral("StudentAnswer"))->setFocus();
}

// Turns the panel's verdict into texts. The right answer is taken from the learn page's label,
// which takeQuestion() filled, so it is the text cut to 50 characters. Any verdict other than
// right or wrong clears both labels.
void StudentLexoPictureBook::showComprehensionResult() {
  const Verdict v = panel_->verdict();
  if (v == Verdict::Right) {
    compTextResult_->setText(translated(QStringLiteral("Correct!")));
    compAnswerLine_->setText(comprehensionAnswer_->text());
  } else if (v == Verdict::Wrong) {
    compTextResult_->setText(translated(QStringLiteral("Try again!")));
    compAnswerLine_->clear();
  } else {
    compTextResult_->clear();
    compAnswerLine_->clear();
  }
}

// ---- Opening ---------------------------------------------------------------------------------

void StudentLexoPictureBook::loadWords() {
  auto& d = dictionary::dict(context());
  words_.clear();
  // Each language's fields bound once by name: the buffer is read again for every word.
  struct LanguageFields {
    tables::FieldRef sentence, wordType, indexLine, whatAbout, example;
  };
  std::array<LanguageFields, 8> fields;
  for (int n = 1; n <= 8; ++n)
    fields[size_t(n - 1)] = {d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(n)),
                             d.VOU.field(QStringLiteral("VOU:WORDTYPE%1").arg(n)),
                             d.VOU.field(QStringLiteral("VOU:INDEXLINE%1").arg(n)),
                             d.VOU.field(QStringLiteral("VOU:WHATABOUT%1").arg(n)),
                             d.VOU.field(QStringLiteral("VOU:BubbleExample%1").arg(n))};
  tables::FileManager& file = d.Access.Lexo_Unlimited;
  // The order of reading becomes the order of words_ and so of the list rows. selected() depends
  // on the row being the index.
  file.setOrder(&d.VOU.NO);
  while (file.next() == tables::Status::Ok) {
    // The whole table is read and only the words of lesson GLO.HeadNumber are kept. The lesson's
    // record in openLesson() is found by GLO.StoryNumber, so both globals have to be set before
    // this window opens.
    if (d.VOU.HeaderNO.toInt() != GLO.HeadNumber) continue;
    Word w;
    w.number = int(d.VOU.VOCABNO.toInt());
    w.dictNumber = int(d.VOU.DICTNUMBER.toInt());
    w.lesson = int(d.VOU.HeaderNO.toInt());
    for (size_t i = 0; i < fields.size(); ++i) {
      // The field references point into the one record buffer, so the texts are copied out before
      // the next record is read.
      w.sentence[i] = fields[i].sentence.str();
      w.wordType[i] = fields[i].wordType.str();
      w.indexLine[i] = fields[i].indexLine.str();
      w.whatAbout[i] = fields[i].whatAbout.str();
      w.example[i] = fields[i].example.str();
    }
    w.x = d.VOU.XPOS.toReal();
    w.y = d.VOU.YPOS.toReal();
    words_.push_back(w);
  }
}

// Reads the lesson in an order that matters: the language numbers first, since they select the
// fields, then the lesson's record, the picture and the words. The first word is shown last, when
// words_ is filled.
void StudentLexoPictureBook::openLesson() {
  GLO.ReportPageNo = 1;
  learn_ = bookLanguageNumber(GLO.LanguageLearn.str());
  home_ = bookLanguageNumber(GLO.LanguageHome.str());
  auto& d = dictionary::dict(context());
  // The key value goes into the record buffer first; fetch() then looks for the record with that
  // key.
  d.VOH.NUMBER = int(GLO.StoryNumber);
  d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);  // not found: the buffer keeps what it held
  pictureFile_ = GLO.D_DataPath.str() + text::clipped(d.VOH.IMAGEPICTUREBOOK.str());
  pictureDisplay_ = d.VOH.IMAGEPICTUREBOOKDISPLAY.str();
  QString compComment;
  // The fields of each language carry its letter at the end of their name. Without a learn
  // language no name can be formed, so the comments and instructions are not read.
  if (learn_ > 0) {
    const QChar x = bookLanguageLetter(learn_);
    compComment = d.VOH.field(QStringLiteral("VOH:PicturebookCompComment%1").arg(x)).str();
    teachPicHead_->setPlainText(d.VOH.field(QStringLiteral("VOH:PicturebookPicComment%1").arg(x)).str());
    picInstruction_ = text::clipped(d.VOH.field(QStringLiteral("VOH:PICTUREBOOKPICINST%1").arg(x)).str());
    compInstruction_ = text::clipped(d.VOH.field(QStringLiteral("VOH:PICTUREBOOKCOMPINST%1").arg(x)).str());
  }
  onImageIs_->setText(translated(picInstruction_));
  compComment_ = compComment;
  drawing_->clear();
  drawPicture();

  loadWords();
  // Lasts to the end of the method, so neither adding the rows nor resetting the current one
  // reaches takeSelection(), which would write a word on the bare picture.
  const QSignalBlocker quiet(list_);
  for (const Word& w : words_) list_->addItem(QString::number(w.number));
  // The first word is the current one until the learner chooses: its texts show, the picture
  // stays bare, and choosing it in the list is a choice like any other.
  list_->setCurrentRow(-1);
  if (!words_.empty()) showWord(words_.front());
  showDo_->setText(translated(QStringLiteral("View & Learn")));
}

// ---- Drawing ---------------------------------------------------------------------------------

void StudentLexoPictureBook::drawPicture() {
  // The picture is named anew on each call; pictureBookPicture() keeps the decoded image, so
  // clearing and drawing again costs little.
  drawing_->drawPicture(localPicture(pictureFile_), pictureBookPictureRect(pictureDisplay_));
}

void StudentLexoPictureBook::drawWordLabel(const Word& word, const QColor& colour) {
  // Keeps the index within range when there is no learn language. The label text is then empty,
  // since pictureBookWordLabel() hands back the empty text given to it.
  const size_t l = size_t(std::max(learn_, 1) - 1);
  const QString text = pictureBookWordLabel(learn_, word.sentence[l], word.wordType[l], QString());
  drawing_->drawLabel(text, pictureBookLabelPoint(word.x, word.y), colour);
}

void StudentLexoPictureBook::drawAllWordLabels() {
  for (const Word& w : words_) drawWordLabel(w, Red);
}

void StudentLexoPictureBook::drawAllNumberLabels() {
  for (const Word& w : words_) drawing_->drawLabel(pictureBookNumberLabel(w.number), pictureBookLabelPoint(w.x, w.y), Red);
}

// ---- The selected word -----------------------------------------------------------------------

const StudentLexoPictureBook::Word* StudentLexoPictureBook::selected() const {
  // No current row means the first word, the one showWord() shows on opening, so sound and
  // recording work before anything is chosen. The result is null when the lesson has no words. The
  // pointer leads into words_ and must not be kept beyond a new loadWords().
  const int row = list_ ? std::max(list_->currentRow(), 0) : -1;
  return row >= 0 && row < int(words_.size()) ? &words_[size_t(row)] : nullptr;
}

void StudentLexoPictureBook::showWord(const Word& word) {
  showLexoNumber_->setText(QString::number(word.number));
  if (learn_ > 0) {
    const size_t l = size_t(learn_ - 1);
    showLearn_->setText(text::truncated(word.sentence[l], ShownWidth));
    // The answer is the word without type and without the cut to ShownWidth, so the learner types
    // the word alone.
    answer_ = text::clipped(word.sentence[l]);
    if (!text::clipped(showLearn_->text()).isEmpty()) {
      showLearn_->setText(pictureBookShownWord(word.sentence[l], word.wordType[l]));
      showIndex_->setText(text::clipped(word.indexLine[l]));
      showAbout_->setText(text::clipped(word.whatAbout[l]));
    }
    example_->setPlainText(text::truncated(word.example[l], ExampleWidth));
  } else {
    showLearn_->setText(QStringLiteral("-----"));
    showIndex_->clear();
    showAbout_->clear();
    example_->clear();
  }
  showHome_->setText(home_ > 0 ? text::truncated(word.sentence[size_t(home_ - 1)], ShownWidth) : QStringLiteral("-----"));
  // Comes last because it copies answer_, set above, into the answer line.
  resetPractise();
}

void StudentLexoPictureBook::resetPractise() {
  // The first word is shown while the window is being made, before the practise page exists. One
  // test is enough, as all the controls used below are made together with this line.
  if (!testLine_) return;
  // The hidden label is also what checkName() compares with, so it has to be filled even though it
  // is not shown yet.
  answerLine_->setText(answer_);
  smileV_->hide();
  sadV_->hide();
  answerLine_->hide();
  testLine_->clear();
  testResult_->clear();
}

void StudentLexoPictureBook::takeSelection() {
  // The row is tested here because selected() would turn "no row" into the first word.
  const Word* word = list_->currentRow() >= 0 ? selected() : nullptr;
  if (!word) return;
  // In the exercise nothing is written on the picture, where the word would give the answer away;
  // the numbers stay and the count of tries starts afresh. The input line exists here, since
  // switching the exercise on made it.
  if (doTest_->isChecked()) {
    showWord(*word);
    exercise_.newWord();
    testLine_->setFocus();
    return;
  }
  // The word chosen before stays written, in black.
  if (!lastLabel_.isEmpty()) drawing_->drawLabel(lastLabel_, lastLabelAt_, Black);
  showWord(*word);
  // The chosen word is drawn after the black one and so lies on top. After choosing word 2 and
  // then word 5, 2 stands in black and 5 in white.
  drawWordLabel(*word, White);
  // Read back from the drawing instead of being worked out again, so the black copy has the same
  // text and place. drawWordLabel() adds a label each time, so there is a last one.
  lastLabel_ = text::clipped(drawing_->labels().back().text);
  lastLabelAt_ = drawing_->labels().back().at;
}

void StudentLexoPictureBook::moveBy(int rows) {
  if (words_.empty()) return;
  // Works from row 0 when nothing is chosen. The first press of "<" therefore chooses the first
  // word and writes it on the picture, while ">" goes on to the second.
  list_->setCurrentRow(std::clamp(std::max(list_->currentRow(), 0) + rows, 0, int(words_.size()) - 1));
}

// ---- Exercise --------------------------------------------------------------------------------

void StudentLexoPictureBook::takeExerciseSwitch() {
  const bool on = doTest_->isChecked();
  // Has to come before the tabs are switched and the line gets the focus, since both need the
  // practise page.
  if (on) practisePageMade_.ensure();
  lexoSheet_->setTabVisible(1, on);
  lexoSheet_->setTabVisible(0, !on);
  lexoSheet_->setCurrentIndex(on ? 1 : 0);
  // The words written while viewing would be the answers, so the picture starts bare and gets only
  // the numbers for the exercise.
  drawing_->clear();
  drawPicture();
  if (on) {
    showDo_->setText(translated(QStringLiteral("Exercises")));
    drawAllNumberLabels();
  } else {
    showDo_->setText(translated(QStringLiteral("View & Learn")));
  }
  if (testLine_) testLine_->setFocus();
}

void StudentLexoPictureBook::checkName() {
  // While the answer is on view no check counts, whatever way the call comes.
  if (countdown_ > 0) return;
  // Compares with the hidden answer line. A right answer reveals it; a wrong one either asks for
  // another try or falls out of the switch into the countdown, during which the word stands on the
  // picture.
  switch (exercise_.check(testLine_->text(), answerLine_->text())) {
    case NamingExercise::Result::Correct:
      testResult_->setText(translated(QStringLiteral("Correct!")));
      answerLine_->show();
      smileV_->show();
      sadV_->hide();
      return;
    case NamingExercise::Result::TryAgain:
      testResult_->setText(translated(QStringLiteral("Try Again!")));
      sadV_->show();
      smileV_->hide();
      testLine_->setFocus();
      return;
    case NamingExercise::Result::ShowAnswer:
      break;
  }
  countdown_ = CountdownStart;
  flashTime_->setText(QString::number(countdown_));
  smileV_->hide();
  sadV_->hide();
  testResult_->setText(translated(QStringLiteral("View Answer!")));
  // Takes the numbers away, so that the only label is the word sought, in white at its place.
  drawing_->clear();
  drawPicture();
  if (const Word* word = selected()) drawWordLabel(*word, White);
  // Nothing but the countdown is acted on until it ends.
  qApp->installEventFilter(this);
  countdownTimer_.start();
}

// With a start of 6 the ticks show 5, 4, 3 and 2; the fifth reaches 1 and ends the countdown. It
// then takes the answer off the picture, puts the numbers back and lets the learner try the same
// word again.
void StudentLexoPictureBook::countdownTick() {
  --countdown_;
  beep();
  flashTime_->setText(QString::number(countdown_));
  if (countdown_ > 1) return;
  countdownTimer_.stop();
  qApp->removeEventFilter(this);
  // Set to 0 as well as removing the filter, since checkName() and eventFilter() both go by this
  // number.
  countdown_ = 0;
  flashTime_->clear();
  drawing_->clear();
  drawPicture();
  drawAllNumberLabels();
  testResult_->setText(translated(QStringLiteral("Try again?")));
  testLine_->setFocus();
}

bool StudentLexoPictureBook::eventFilter(QObject* watched, QEvent* event) {
  if (countdown_ > 0 && watched->isWidgetType() && window()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Only this window and its children are held; other windows of the program go on as usual.
    if (widget == window() || window()->isAncestorOf(widget)) {
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::Close:
          // Returning true keeps the event from the widget. For a close request the ignored event
          // also tells Qt to leave the window open. Painting and timer events take the default
          // branch, so the countdown goes on and its number is drawn.
          event->ignore();
          return true;
        default:
          break;
      }
    }
  }
  return WindowManager::eventFilter(watched, event);
}

// ---- Sides -----------------------------------------------------------------------------------

void StudentLexoPictureBook::takeSide(bool comprehension) {
  if (comprehension) {
    // Reads the questions on the first turn to this side and does nothing on later ones.
    comprehensionRead_.ensure();
    drawing_->clear();
    drawPicture();
    // The drawing has just been cleared, so the word chosen before must be forgotten; otherwise
    // the next choice would write it again in black.
    lastLabel_.clear();
    // If the exercise was on, this runs takeComprehensionSwitch(), which brings back the learn
    // page; if it was off, no signal comes.
    doTestComp_->setChecked(false);
    showDo_->setText(translated(QStringLiteral("View & Learn")));
    panel_->setMode(AnswerMode::Direct);
  } else {
    // An exercise left on when the learner turned away ends here, and takeExerciseSwitch() redraws
    // the picture without its numbers.
    doTest_->setChecked(false);
    showDo_->setText(translated(doTest_->isChecked() ? QStringLiteral("Exercises") : QStringLiteral("View & Learn")));
  }
  // Turned last, so the side is filled and its switches are reset before it shows.
  sides_->setCurrentWidget(comprehension ? compCore_ : lexoCore_);
}

// ---- Sounds and own voice --------------------------------------------------------------------

void StudentLexoPictureBook::speak() {
  // The sound is found by the word's text in the learn language, not by its number.
  const Word* word = selected();
  if (word && learn_ > 0)
    soundName_ = common::rowSoundFile(QLatin1String(common::PictureBookSoundFolder), word->sentence[size_t(learn_ - 1)]);
  common::PlaySound(soundName_, window());
}

void StudentLexoPictureBook::record() {
  const Word* word = selected();
  if (!word) return;
  // The name depends on the dictionary number, language and lesson, so a word has one recording
  // for each language it is learned in.
  soundName_ = pictureBookOwnRecording(dictionary::dataRoot(), word->dictNumber, GLO.LanguageLearn.str(), word->lesson);
  common::RecordSound(*this, recordIndicator_, soundName_);
}

void StudentLexoPictureBook::playOwn() {
  const Word* word = selected();
  if (!word) return;
  const QString root = dictionary::dataRoot();
  const QString current = pictureBookOwnRecording(root, word->dictNumber, GLO.LanguageLearn.str(), word->lesson);
  const QString old = pictureBookOldOwnRecording(root, word->dictNumber, GLO.LanguageLearn.str(), word->lesson);
  // The older name is taken only when no file has the current one and a file with the older one
  // exists. With neither, the current name goes to PlaySound().
  soundName_ = !common::takeExists(current) && common::takeExists(old) ? old : current;
  common::PlaySound(soundName_, window());
}

void StudentLexoPictureBook::callOther(const char* procedure) {
  // The procedure is called by its name, so this window does not depend on the other's class. It
  // is repainted after the call returns, if it still exists.
  procedures::call(context(), QLatin1String(procedure));
  if (window()) window()->update();
}

// Ties the name to a maker that builds a new window object for each opening, so no state passes
// from one opening to the next through the members. It has to run before the procedure is called
// by name.
void registerStudentLexoPictureBook() {
  procedures::define(QLatin1String(StudentLexoPictureBook::Procedure),
                     [](Context& context) { return std::make_unique<StudentLexoPictureBook>(context); });
}

}  // namespace lexo::books
