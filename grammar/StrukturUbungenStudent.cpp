// The structure drills (see the header for what must stay true).
#include "StrukturUbungenStudent.h"

#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/Theme.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/WholeText.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>

namespace lexo::grammar {

using dictionary::GLO;

namespace {

constexpr int LinkedTab = 2;
const char* const endings[] = {".", "!", "?", "X"};
const char entryLetters[] = {'A', 'B', 'C', 'D'};

// The folder spelt as it is on disk: a name in another case costs a look through the folder
// above for every picture that is missing.
QString iconFile(const char* name) {
  return GLO.D_DataPath.str() + QStringLiteral(":\\ZVQ_Main\\Icons\\") + QLatin1String(name);
}

// The room of controls not made yet, laid out as they will be: with the layout's spacing around
// it (an empty spacer gets none).
class KeptPlace : public QSpacerItem {
 public:
  using QSpacerItem::QSpacerItem;
  bool isEmpty() const override { return false; }
};

}  // namespace

QSize drillLinesRoom(QWidget* window, bool checkIcon, bool clearIcon) {
  // What the controls of one sheet ask for, as the style sizes them: its grid's rows and columns.
  QStyle* style = window->style();
  const QFont font = window->font();
  const QFontMetrics fm(font);
  QFont bold = font;
  bold.setBold(true);
  QFont small = bold;
  small.setPointSize(std::max(7, small.pointSize() - 1));
  const auto spacing = [style](QStyle::PixelMetric metric, int fallback) {
    const int s = style->pixelMetric(metric);
    return s >= 0 ? s : fallback;
  };
  const int across = spacing(QStyle::PM_LayoutHorizontalSpacing, 6);
  const int down = spacing(QStyle::PM_LayoutVerticalSpacing, 6);
  const QMargins grid(style->pixelMetric(QStyle::PM_LayoutLeftMargin), style->pixelMetric(QStyle::PM_LayoutTopMargin),
                      style->pixelMetric(QStyle::PM_LayoutRightMargin), style->pixelMetric(QStyle::PM_LayoutBottomMargin));

  QStyleOptionButton button;
  button.initFrom(window);
  button.iconSize = QSize(style->pixelMetric(QStyle::PM_ButtonIconSize), style->pixelMetric(QStyle::PM_ButtonIconSize));
  const auto pushButton = [&](const QString& text, bool withIcon) {
    button.text = text;
    const QSize t = fm.size(Qt::TextShowMnemonic, text);
    const QSize contents = withIcon ? QSize(button.iconSize.width() + 4 + t.width(), std::max(button.iconSize.height(), t.height())) : t;
    return style->sizeFromContents(QStyle::CT_PushButton, &button, contents, nullptr);
  };
  QStyleOptionButton radio;
  radio.initFrom(window);
  radio.iconSize = button.iconSize;
  int endingWidth = 0, endingHeight = 0;
  for (const char* ending : endings) {
    radio.text = QLatin1String(ending);
    const QSize t = style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, radio.text).size();
    const QSize r = style->sizeFromContents(QStyle::CT_RadioButton, &radio, t, nullptr);
    endingWidth += r.width() + (endingWidth ? across : 0);
    endingHeight = std::max(endingHeight, r.height());
  }
  const QSize check = pushButton(QStringLiteral("Check"), checkIcon), clear = pushButton(QStringLiteral("Clear"), clearIcon);
  QStyleOptionFrame entry;
  entry.initFrom(window);
  entry.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &entry);
  entry.state |= QStyle::State_Sunken;
  const int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize);
  const int entryHeight =
      style->sizeFromContents(QStyle::CT_LineEdit, &entry, QSize(100, std::max(fm.height(), std::max(14, iconSize - 2)) + 2), nullptr)
          .height();

  QStyleOptionGroupBox box;
  box.initFrom(window);
  box.rect = QRect(0, 0, 1000, 1000);
  box.lineWidth = 1;
  box.subControls = QStyle::SC_GroupBoxFrame;
  const QRect inside = style->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxContents, nullptr);
  const QMargins frame(inside.left(), inside.top(), box.rect.right() - inside.right(), box.rect.bottom() - inside.bottom());

  const int columns = 6 * 110 + endingWidth + check.width() + clear.width() + 8 * across;
  // The task and hint lines, empty, are as tall as their fonts.
  const int rows = QFontMetrics(bold).height() + QFontMetrics(small).height() +
                   std::max({entryHeight, endingHeight, check.height(), clear.height()}) + std::max(fm.height(), 24) +
                   3 * down;
  const QSize sheet(frame.left() + frame.right() + grid.left() + grid.right() + columns,
                    frame.top() + frame.bottom() + grid.top() + grid.bottom() + rows);
  return {sheet.width(), 4 * sheet.height() + 3 * down};
}

StrukturUbungenStudent::StrukturUbungenStudent(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.StrukturUbung) {}

std::vector<BrowseColumn> StrukturUbungenStudent::columns() const {
  return {{QStringLiteral("STR:REFERENCE"), QStringLiteral("Reference"), 220},
          {QStringLiteral("STR:LessonFrom"), QStringLiteral("Lesson"), 50},
          {QStringLiteral("STR:FIELDA1"), QStringLiteral("Field A 1"), 100},
          {QStringLiteral("STR:REFERENCE"), QStringLiteral("Selection Task"), 140}};
}

std::vector<BrowseOrder> StrukturUbungenStudent::orders() const {
  return {{QStringLiteral("&1) ReferenceKey"), QStringLiteral("STR:ReferenceKey")},
          {QStringLiteral("&2) LessonKey"), QStringLiteral("STR:LessonKey")},
          {QStringLiteral("Linked"), QStringLiteral("STR:LessonKey")}};
}

bool StrukturUbungenStudent::acceptRecord() {
  if (list().order() != LinkedTab) return true;
  return dictionary::dict(context()).STR.LessonFrom.toInt() == GLO.HeadNumber;
}

QString StrukturUbungenStudent::columnText(int column) {
  // The selection column shows the first 20 characters of the reference.
  if (column == 3) return text::truncated(dictionary::dict(context()).STR.REFERENCE.str(), 20);
  return BrowseBase::columnText(column);
}

void StrukturUbungenStudent::addControls(QWidget* window, QBoxLayout* layout) {
  // The word columns.
  auto* cells = new QFrame(window);
  cells->setObjectName(QStringLiteral("Columns"));
  cells->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(cells);
  for (int c = 0; c < 5; ++c) {
    for (int k = 0; k < 8; ++k) {
      auto* l = new QLabel(cells);
      l->setObjectName(QStringLiteral("STR:FIELD%1%2").arg(QChar(u'A' + c)).arg(k + 1));
      // The words share the columns' room and never widen them: a drill of long words would
      // otherwise narrow the list beside them.  A long word is shown whole in a smaller size.
      l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      window::showTextWhole(l);
      cells_[size_t(c)][size_t(k)] = l;
      grid->addWidget(l, k, c * 2);
    }
    grid->setColumnStretch(c * 2, 1);
    if (c < 4) {
      auto* rule = new QFrame(cells);
      rule->setFrameShape(QFrame::VLine);
      grid->addWidget(rule, 0, c * 2 + 1, 8, 1);
    }
  }

  // The four lines are made when a drill first shows them: a list without one (the lesson has no
  // drill) never makes them.  Till then their room keeps the window fitted as with them.
  linesBox_ = new QVBoxLayout;
  checkIcon_ = common::iconOf(QStringLiteral("Progm042.ico"));
  clearIcon_ = common::iconOf(QStringLiteral("Xno_red.ico"));
  const QSize room = drillLinesRoom(window, !checkIcon_.isNull(), !clearIcon_.isNull());
  linesPlace_ = new KeptPlace(room.width(), room.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
  linesBox_->addItem(linesPlace_);

  // The switch and its panes: those of the learn language now, those of the home language when
  // the box is first turned off (they are last in the row and in the tab order either way).
  panesRow_ = new QHBoxLayout;
  show_ = new QCheckBox(QStringLiteral("Show"), window);
  show_->setObjectName(QStringLiteral("LOC:SHOW"));
  show_->setIcon(common::iconOf(QStringLiteral("BookTrans1.ico")));
  show_->setChecked(true);
  panesRow_->addWidget(show_);
  addPane(0, window);
  addPane(1, window);
  connect(show_, &QCheckBox::toggled, this, [this] { showPanes(); });

  // The list beside the columns, the lines below.
  const int listAt = layout->indexOf(listView());
  layout->removeWidget(listView());
  auto* top = new QHBoxLayout;
  top->addWidget(listView(), 1);
  top->addWidget(cells, 2);
  layout->insertLayout(listAt, top, 1);
  layout->insertLayout(listAt + 1, linesBox_);
  layout->insertLayout(listAt + 2, panesRow_);
  window->resize(1080, 760);
  showPanes();
  showTabsByReaderMode();
}

void StrukturUbungenStudent::makeLines() {
  // In place of the room kept for them, in the window's content.
  if (linesPlace_) {
    delete linesBox_->takeAt(0);
    linesPlace_ = nullptr;
  }
  QWidget* parent = cells_[0][0]->parentWidget()->parentWidget();
  // Their fonts are made once for all four.
  QFont bold, small;  // of the first line's labels, as they would have them
  for (int n = 1; n <= 4; ++n) {
    Line& line = lines_[size_t(n - 1)];
    line.sheet = new QGroupBox(parent);
    line.sheet->setObjectName(QStringLiteral("SHEET%1").arg(n + 1));
    auto* g = new QGridLayout(line.sheet);
    line.task = new QLabel(line.sheet);
    line.task->setObjectName(QStringLiteral("LINE%1INSTRUCTION").arg(n));
    if (n == 1) {
      bold = line.task->font();
      bold.setBold(true);
      small = bold;
      small.setPointSize(std::max(7, small.pointSize() - 1));
    }
    line.task->setFont(bold);
    theme::setTextColour(line.task, Qt::blue);
    g->addWidget(line.task, 0, 0, 1, 8);
    line.hint = new QLabel(line.sheet);
    line.hint->setObjectName(QStringLiteral("SHOWLINE%1HINT").arg(n));
    line.hint->setFont(small);
    theme::setTextColour(line.hint, QColor(0x80, 0x40, 0));
    g->addWidget(line.hint, 1, 0, 1, 8);
    for (int k = 0; k < 6; ++k) {
      auto* e = new QLineEdit(line.sheet);
      e->setObjectName(QStringLiteral("%1%2").arg(QLatin1Char(entryLetters[n - 1])).arg(k + 1));
      // The line's words stand in a row under its task, with no label each.
      e->setAccessibleName(QStringLiteral("Line %1 word %2").arg(n).arg(k + 1));
      e->setMaxLength(20);
      e->setFixedWidth(110);
      line.entries[size_t(k)] = e;
      g->addWidget(e, 2, k);
    }
    auto* endingBox = new QWidget(line.sheet);
    endingBox->setObjectName(QStringLiteral("SATZENDE%1").arg(n));
    auto* endingRow = new QHBoxLayout(endingBox);
    endingRow->setContentsMargins(0, 0, 0, 0);
    line.ending = new QButtonGroup(endingBox);
    for (int i = 0; i < 4; ++i) {
      auto* r = new QRadioButton(QLatin1String(endings[i]), endingBox);
      r->setObjectName(QStringLiteral("SATZENDE%1_%2").arg(n).arg(i + 1));
      line.ending->addButton(r, i);
      endingRow->addWidget(r);
    }
    line.ending->button(0)->setChecked(true);
    g->addWidget(endingBox, 2, 6);
    auto* check = new QPushButton(checkIcon_, QStringLiteral("Check"), line.sheet);
    check->setObjectName(QStringLiteral("BCHECK%1").arg(n));
    check->setToolTip(QStringLiteral("Check the line"));
    auto* clear = new QPushButton(clearIcon_, QStringLiteral("Clear"), line.sheet);
    clear->setObjectName(QStringLiteral("BCLEAR%1").arg(n));
    clear->setToolTip(QStringLiteral("Clear the line"));
    g->addWidget(check, 2, 7);
    g->addWidget(clear, 2, 8);
    line.resultLine = new QLabel(line.sheet);
    line.resultLine->setObjectName(QStringLiteral("SHOWLINE%1").arg(n));
    line.resultLine->setAutoFillBackground(true);
    QPalette p = line.resultLine->palette();
    p.setColor(QPalette::Window, Qt::blue);
    p.setColor(QPalette::WindowText, Qt::white);
    line.resultLine->setPalette(p);
    // A long result never widens the window: it is shown whole in a smaller size.
    line.resultLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window::showTextWhole(line.resultLine);
    g->addWidget(line.resultLine, 3, 0, 1, 6);
    line.picture = new QLabel(line.sheet);
    line.picture->setObjectName(QStringLiteral("CHECKER%1").arg(n));
    line.picture->setFixedSize(24, 24);
    g->addWidget(line.picture, 3, 6);
    g->setColumnStretch(9, 1);
    linesBox_->addWidget(line.sheet);
    connect(check, &QPushButton::clicked, this, [this, n] { checkLine(n); });
    connect(clear, &QPushButton::clicked, this, [this, n] { clearLine(n); });
  }

  // In the Tab order where they stood when they were made with the window: before the switch.
  QList<QWidget*> controls;
  for (Line& line : lines_)
    for (QWidget* c : line.sheet->findChildren<QWidget*>())
      if (c->focusPolicy() != Qt::NoFocus) controls << c;
  window::setTabOrderBefore(show_, controls);
}

void StrukturUbungenStudent::addPane(size_t index, QWidget* parent) {
  static const char* const names[] = {"LOC:INSTRUCTIONA", "LOC:INFOA", "LOC:INSTRUCTIONB", "LOC:INFOB"};
  panes_[index] = new RichTextControl(parent);
  panes_[index]->setObjectName(QLatin1String(names[index]));
  panes_[index]->setReadOnly(true);
  panes_[index]->setMaximumHeight(60);
  panesRow_->addWidget(panes_[index]);
}

void StrukturUbungenStudent::showTabsByReaderMode() {
  // A learner who came from a reader sees the lesson's drills.  The tabs and the order are set
  // before the list is first read, so it is read once, in the order it shows: moving the current
  // tab after the opening would read it again for each tab it passes.
  QTabBar* tabs = tabBar();
  if (!tabs) return;
  const QSignalBlocker quiet(tabs);
  switch (GLO.ReaderMode) {
    case 1:
      tabs->setTabVisible(0, true);
      tabs->setTabVisible(1, true);
      tabs->setTabVisible(LinkedTab, false);
      break;
    case 2:
      tabs->setTabVisible(LinkedTab, true);
      tabs->setCurrentIndex(LinkedTab);
      tabs->setTabVisible(0, false);
      tabs->setTabVisible(1, false);
      list().setOrder(LinkedTab);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) tabs->setTabVisible(i, true);
      break;
    default: break;
  }
}

// A drill without a line hides it and keeps its room, so the list and the columns above stay the
// same height from one drill to the next; with no drill at all the lines take none, as at opening.
void StrukturUbungenStudent::keepLineRoom(Line& line, bool keep) {
  QSizePolicy policy = line.sheet->sizePolicy();
  policy.setRetainSizeWhenHidden(keep);
  line.sheet->setSizePolicy(policy);
}

void StrukturUbungenStudent::takeNewSelection() {
  if (selectedIndex() < 0) {
    columns_ = {};
    for (auto& column : cells_)
      for (QLabel* l : column) l->clear();
    if (lines_[0].sheet) {
      for (int n = 1; n <= 4; ++n) clearLine(n);
      for (Line& l : lines_) {
        keepLineRoom(l, false);
        l.sheet->hide();
      }
    } else if (linesPlace_) {
      // The window is fitted: with no drill the lines take no room, as hidden ones take none.
      delete linesBox_->takeAt(0);
      linesPlace_ = nullptr;
    }
    // No drill: no instruction of one either (a list emptied by its order keeps none of the last).
    panes_[0]->setStoredText(QString());
    homeInstruction_.clear();
    if (homePanesMade_.made()) panes_[2]->setStoredText(homeInstruction_);
    return;
  }
  linesMade_.ensure();
  for (int n = 1; n <= 4; ++n) clearLine(n);
  // The buffer holds the selected row's own record.
  GLO.Message1 = QStringLiteral("Strukturübungen");
  fillColumns();
  auto& r = dictionary::dict(context()).STR;
  // The drill's instruction in the learn language (box on) or the home language (box off).
  const auto instruction = [&r](const QString& code) {
    const int n = text::clipped(code).toInt();
    return n >= 1 && n <= 8 ? r.field(QStringLiteral("STR:Instruction%1").arg(n)).str() : r.Instruction.str();
  };
  panes_[0]->setStoredText(instruction(GLO.LanguageLearn.str()));
  homeInstruction_ = instruction(GLO.LanguageHome.str());
  if (homePanesMade_.made()) panes_[2]->setStoredText(homeInstruction_);
  for (int n = 1; n <= 4; ++n) {
    Line& line = lines_[size_t(n - 1)];
    const QString task = r.field(QStringLiteral("STR:LINE%1INSTRUCTION").arg(n)).str();
    line.task->setText(task);
    line.hint->setText(r.field(QStringLiteral("STR:SHOWLINE%1").arg(n)).str());
    keepLineRoom(line, true);
    line.sheet->setVisible(!text::clipped(task).isEmpty());
  }
}

void StrukturUbungenStudent::fillColumns() {
  auto& r = dictionary::dict(context()).STR;
  for (int c = 0; c < 5; ++c) {
    QStringList words;
    for (int k = 1; k <= 8; ++k) {
      const QString cell = text::clipped(r.field(QStringLiteral("STR:FIELD%1%2").arg(QChar(u'A' + c)).arg(k)).str());
      cells_[size_t(c)][size_t(k - 1)]->setText(cell);
      if (!cell.isEmpty()) words << cell;
    }
    columns_[size_t(c)] = words;
  }
}

QString StrukturUbungenStudent::endingOf(int line) const {
  const int id = lines_[size_t(line - 1)].ending->checkedId();
  return id >= 0 && id < 4 ? QLatin1String(endings[id]) : QString();
}

void StrukturUbungenStudent::checkLine(int n) {
  if (selectedIndex() < 0) return;
  Line& line = lines_[size_t(n - 1)];
  if (!line.sheet->isVisible()) return;
  auto& r = dictionary::dict(context()).STR;
  DrillLine input;
  for (size_t k = 0; k < 6; ++k) input.entries[k] = line.entries[k]->text();
  input.wordOrder = r.field(QStringLiteral("STR:WORDORDER%1").arg(n)).str();
  input.instructionWord = r.field(QStringLiteral("STR:INSTRUCTIONWORD%1").arg(n)).str();
  input.inSentence = r.field(QStringLiteral("STR:INSENTENCE%1").arg(n)).str();
  input.expectedEnding = r.field(QStringLiteral("STR:USEPUNCTUATION%1").arg(n)).str();
  input.endingChoice = endingOf(n);
  line.result = checkDrillLine(input, columns_);
  line.resultLine->setText(text::truncated(line.result.line, DrillResultWidth));
  line.picture->setPixmap(common::loadPicture(iconFile(line.result.wrong ? "SmallCrossX.ico" : "SmallTik.ico")));
  if (line.picture->pixmap().isNull())
    line.picture->setPixmap(theme::drawnIcon(line.result.wrong ? theme::Drawn::Cross : theme::Drawn::Tick).pixmap(22, 22));
  line.picture->setToolTip(line.result.wrong ? QStringLiteral("Not yet right") : QStringLiteral("Right"));
}

void StrukturUbungenStudent::clearLine(int n) {
  Line& line = lines_[size_t(n - 1)];
  for (QLineEdit* e : line.entries) e->clear();
  line.result = {};
  line.resultLine->clear();
  // Read once for the four lines and every drill after.
  if (!writeRead_) {
    writePicture_ = common::loadPicture(iconFile("Write.ico"));
    writeRead_ = true;
  }
  line.picture->setPixmap(writePicture_);
  line.picture->setToolTip(QString());
}

void StrukturUbungenStudent::makeHomePanes() {
  QWidget* parent = panes_[1]->parentWidget();
  addPane(2, parent);
  addPane(3, parent);
  panes_[2]->setStoredText(homeInstruction_);
}

void StrukturUbungenStudent::showPanes() {
  const bool on = show_->isChecked();
  if (!on) homePanesMade_.ensure();
  panes_[0]->setVisible(on);
  panes_[1]->setVisible(on);
  if (homePanesMade_.made()) {
    panes_[2]->setVisible(!on);
    panes_[3]->setVisible(!on);
  }
}

void registerStrukturUbungenStudent() {
  procedures::define(QLatin1String(StrukturUbungenStudent::Procedure),
                     [](Context& context) { return std::make_unique<StrukturUbungenStudent>(context); });
}

}  // namespace lexo::grammar
