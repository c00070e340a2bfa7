/*
 * Runs the comprehension questions as a panel with typed, chosen and spoken answers. load reads
 * the stored questions, showQuestion copies one into question_, setUp turns it into the rows of
 * choice_, and applyLayout shows the parts that the mode and the row count call for. A change of
 * mode or language repeats setUp and then applyLayout, in that order, because the layout depends
 * on the fresh choice_. Typed and chosen answers both end in checkTyped. The constructor only
 * builds the widgets, so load must be called before there is a question to answer.
 */
#include "ComprehensionPanel.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include "common/PlaySound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/chance/RandomSource.h"
#include "platform/context/Context.h"
#include "platform/window/Theme.h"
#include "platform/window/WrappingLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace lexo::books {

using dictionary::GLO;

namespace {
// The index counts from 0, unlike bookLanguageName, which counts from 1. A negative index, meaning
// no language, gives an empty name.
QString languageNameOf(int index) {
  const String<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
  return index >= 0 && index < 8 ? names[index]->str() : QString();
}
}  // namespace

// The face is drawn in fractions of size and in palette colours, so it fits any size and follows
// the window's colours. The pixmap is not redrawn if the palette changes later.
QPixmap facePicture(bool glad, const QPalette& palette, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = palette.color(QPalette::WindowText);
  // The pen grows with the face but stays at least 2 wide: size 32 gives 2, size 64 gives 4.
  QPen pen(ink, qMax(2, size / 16));
  p.setPen(pen);
  p.setBrush(palette.color(QPalette::Highlight).lighter(glad ? 150 : 110));
  const qreal m = pen.widthF();
  // The circle is set in by one pen width so that its outline is not cut at the edge: at size 32
  // it runs from 2 to 30.
  p.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
  p.setBrush(ink);
  p.drawEllipse(QPointF(size * 0.35, size * 0.38), size * 0.05, size * 0.05);
  p.drawEllipse(QPointF(size * 0.65, size * 0.38), size * 0.05, size * 0.05);
  p.setBrush(Qt::NoBrush);
  QPainterPath mouth;
  // Since y grows downwards, a control point at 0.85 below the ends at 0.6 bends the mouth into a
  // smile, and one at 0.52 above ends at 0.75 into a frown.
  if (glad) {
    mouth.moveTo(size * 0.28, size * 0.6);
    mouth.quadTo(size * 0.5, size * 0.85, size * 0.72, size * 0.6);
  } else {
    mouth.moveTo(size * 0.28, size * 0.75);
    mouth.quadTo(size * 0.5, size * 0.52, size * 0.72, size * 0.75);
  }
  p.drawPath(mouth);
  return pixmap;
}

ComprehensionPanel::ComprehensionPanel(Context& context, ComprehensionSetup setup, QWidget* parent)
    : QWidget(parent), context_(context), setup_(std::move(setup)) {
  // build reads setup_, so it can run only after the initialisers have stored it.
  build();
}

void ComprehensionPanel::build() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  if (setup_.withList) {
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setRootIsDecorated(false);
    // Eleven columns: the number, eight languages, the active mark and the number again. load
    // fills its rows in this same order, so a change here needs one there.
    QStringList headers{QStringLiteral("NO")};
    for (int n = 0; n < 8; ++n) headers << QStringLiteral("Question %1").arg(QChar('A' + n));
    headers << QStringLiteral("Active") << QStringLiteral("LOC : Number");
    list_->setHeaderLabels(headers);
    list_->header()->resizeSection(0, 40);
    list_->setMinimumWidth(260);
    list_->setMinimumHeight(110);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(list_, 1);
    auto* moves = new QHBoxLayout;
    const struct {
      const char* name;
      const char* caption;
      const char* tip;
      int by;
    } steps[] = {{"List:PageUp", "<<", "Go to the Prior Page", -5},
                 {"List:Up", "<", "Go to the Prior Record", -1},
                 {"List:Down", ">", "Go to the Next Record", 1},
                 {"List:PageDown", ">>", "Go to the Next Page", 5}};
    for (const auto& step : steps) {
      auto* b = new QPushButton(QLatin1String(step.caption), this);
      b->setObjectName(QLatin1String(step.name));
      b->setToolTip(QLatin1String(step.tip));
      moves->addWidget(b);
      // The click comes long after the loop has ended, so the handler keeps the step as a value of
      // its own.
      const int by = step.by;
      connect(b, &QPushButton::clicked, this, [this, by] {
        const int count = list_->topLevelItemCount();
        // An empty list must stop here, because the clamp below would get an upper bound of -1
        // under its lower bound of 0.
        if (count == 0) return;
        // With no current row the index is -1 and counts as row 0. In a list of 12, ">>" from row
        // 9 aims at 14 and stops at 11.
        const int at = std::max(list_->indexOfTopLevelItem(list_->currentItem()), 0);
        selectRow(std::clamp(at + by, 0, count - 1));
      });
    }
    listColumn->addLayout(moves);
    outer->addLayout(listColumn, 2);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
      // The current item is null when the list is emptied.
      if (!item) return;
      const int index = list_->indexOfTopLevelItem(item);
      // Row and question are matched by position alone, which holds because load fills both in the
      // same order; sorting the list would break it.
      if (index >= 0 && index < int(questions_.size())) showQuestion(questions_[size_t(index)]);
    });
  }

  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  outer->addLayout(right, 3);

  auto* top = new QHBoxLayout;
  questionText_ = new QLabel(this);
  questionText_->setObjectName(QStringLiteral("ShowQuestion"));
  QFont bold = questionText_->font();
  bold.setBold(true);
  questionText_->setFont(bold);
  playQuestion_ = new QPushButton(QStringLiteral("Say"), this);
  playQuestion_->setObjectName(QStringLiteral("BPlayQuest"));
  playQuestion_->setToolTip(QStringLiteral("Play the question"));
  connect(playQuestion_, &QPushButton::clicked, this, [this] { play(QLatin1Char('Q')); });
  playQuestion_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  top->addWidget(questionText_, 1);
  top->addStretch(0);
  top->addWidget(playQuestion_);
  right->addLayout(top);

  auto* modeRow = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  const AnswerMode modes[] = {AnswerMode::Direct, AnswerMode::SoundAndText, AnswerMode::SoundOnly};
  for (int i = 0; i < 3; ++i) {
    const QChar letter = modeLetter(modes[i]);
    auto* r = new QRadioButton(QString(letter), this);
    r->setObjectName(QStringLiteral("Wahl:") + letter);
    r->setToolTip(setup_.modeTips[size_t(i)]);
    group->addButton(r);
    modeRow->addWidget(r);
    modes_[size_t(i)] = r;
    const AnswerMode mode = modes[i];
    connect(r, &QRadioButton::toggled, this, [this, mode](bool on) {
      // The signal also comes from the button being switched off, so off is ignored. The
      // comparison keeps a mode that is already set from setting the question up again.
      if (on && mode_ != mode) setMode(mode);
    });
  }
  // setMode must not run at this point, because setUp needs the entry and the answer rows built
  // further down. The handler's comparison holds it back as long as mode_ is already Direct.
  modes_[0]->setChecked(true);
  modeRow->addStretch(1);
  languageSwitch_ = new QCheckBox(this);
  languageSwitch_->setObjectName(QStringLiteral("SprachWahl"));
  // Ticked before the signal is connected, so setLearnSwitch does not run on a half-built panel.
  languageSwitch_->setChecked(true);
  languageSwitch_->setToolTip(QStringLiteral("Questions in the language to learn (ticked) or the home language"));
  languageName_ = new QLabel(this);
  languageName_->setObjectName(QStringLiteral("ShowLanguage"));
  connect(languageSwitch_, &QCheckBox::toggled, this, [this](bool on) { setLearnSwitch(on); });
  modeRow->addWidget(languageSwitch_);
  modeRow->addWidget(languageName_);
  right->addLayout(modeRow);

  // The entry, its check and the two faces share one row, so the page fits a lower sheet.
  auto* answerRow = new QHBoxLayout;
  answer_ = new QLineEdit(this);
  answer_->setObjectName(QStringLiteral("StudentAnswer"));
  answer_->setMaxLength(60);
  check_ = new QPushButton(QStringLiteral("Check"), this);
  check_->setObjectName(QStringLiteral("BCheck"));
  check_->setIcon(theme::drawnIcon(theme::Drawn::Tick));
  check_->setToolTip(QStringLiteral("Check the answer"));
  connect(check_, &QPushButton::clicked, this, &ComprehensionPanel::checkTyped);
  window::setTakesEnter(answer_);
  // Enter in the entry and the Check button run the same check.
  connect(answer_, &QLineEdit::returnPressed, this, &ComprehensionPanel::checkTyped);
  smile_ = new QLabel(this);
  smile_->setObjectName(QStringLiteral("Smile"));
  smile_->setPixmap(facePicture(true, palette(), 32));
  smile_->setToolTip(QStringLiteral("Right"));
  smile_->setAccessibleName(QStringLiteral("Right"));
  sad_ = new QLabel(this);
  sad_->setObjectName(QStringLiteral("Sad"));
  sad_->setPixmap(facePicture(false, palette(), 32));
  sad_->setToolTip(QStringLiteral("Wrong"));
  sad_->setAccessibleName(QStringLiteral("Wrong"));
  answerRow->addWidget(answer_, 1);
  answerRow->addWidget(check_);
  answerRow->addWidget(smile_);
  answerRow->addWidget(sad_);
  // The faces keep their place while hidden, so the entry does not jump.
  for (QLabel* face : {smile_, sad_}) screenfit::keepRoomWhenHidden(face);
  right->addLayout(answerRow);

  auto* rows = new QGridLayout;
  for (int r = 0; r < 4; ++r) {
    const QString n = QString::number(r + 1);
    rowChoose_[size_t(r)] = new QPushButton(n, this);
    rowChoose_[size_t(r)]->setObjectName(QStringLiteral("BCorrect") + n);
    rowChoose_[size_t(r)]->setToolTip(QStringLiteral("Choose this answer"));
    rowPlay_[size_t(r)] = new QPushButton(QStringLiteral("Say"), this);
    rowPlay_[size_t(r)]->setObjectName(QStringLiteral("BPlayA") + n);
    rowPlay_[size_t(r)]->setToolTip(QStringLiteral("Play this answer"));
    // Fixed buttons leave the spare width of the line to the answer text.
    for (QPushButton* b : {rowChoose_[size_t(r)], rowPlay_[size_t(r)]}) b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An answer too long for its place wraps instead of being cut.
    rowText_[size_t(r)] = new window::WrappingLabel(this);
    rowText_[size_t(r)]->setObjectName(QStringLiteral("ShowAnswer") + n);
    // Two answers a line (rows 1 and 2 above, 3 and 4 below), or one.
    const int line = setup_.oneAnswerALine ? r : r / 2, at = setup_.oneAnswerALine ? 0 : (r % 2) * 3;
    rows->addWidget(rowChoose_[size_t(r)], line, at);
    rows->addWidget(rowPlay_[size_t(r)], line, at + 1);
    rows->addWidget(rowText_[size_t(r)], line, at + 2);
    connect(rowChoose_[size_t(r)], &QPushButton::clicked, this, [this, r] { chooseRow(r + 1); });
    connect(rowPlay_[size_t(r)], &QPushButton::clicked, this, [this, r] {
      // The letter is read at the click, not when the button is built, because choice_ is replaced
      // with each setUp. A blank or null letter marks a row without a sound, so nothing plays.
      const QChar letter = choice_.letters[size_t(r)];
      if (letter != QLatin1Char(' ') && !letter.isNull()) play(letter);
    });
  }
  // Columns 2 and 5 hold the answer texts when two share a line, so both get an equal part of the
  // spare width.
  rows->setColumnStretch(2, 1);
  rows->setColumnStretch(5, 1);
  rows->setVerticalSpacing(2);
  right->addLayout(rows);

  // Every part a mode shows or hides keeps its room in every mode: the page is as tall in "D" as
  // in "M", so choosing a mode never grows the page, the reader's texts above it or the view the
  // learner has scrolled to.  Each answer keeps two lines, so a question with longer answers does
  // not either.
  std::vector<QWidget*> modeParts{questionText_, answer_, check_};
  for (int r = 0; r < 4; ++r) {
    modeParts.insert(modeParts.end(), {rowChoose_[size_t(r)], rowPlay_[size_t(r)], rowText_[size_t(r)]});
    rowText_[size_t(r)]->setMinimumHeight(2 * rowText_[size_t(r)]->fontMetrics().lineSpacing());
  }
  for (QWidget* part : modeParts) screenfit::keepRoomWhenHidden(part);

  right->addStretch(1);
  showVerdict(Verdict::None);
  applyLayout();
}

void ComprehensionPanel::load() {
  auto& d = dictionary::dict(context_);
  // questions_ is emptied before the list, so a row change reported while the list clears finds no
  // question to show.
  questions_.clear();
  if (list_) list_->clear();
  auto& file = d.Access.StorybookComprehension;
  file.setOrder(nullptr);
  while (file.next() == tables::Status::Ok) {
    // With activeOnly set, a question counts as active only when the field is exactly 1; the rest
    // are neither listed nor asked.
    if (setup_.activeOnly && d.STC.Active.toInt() != 1) continue;
    questions_.push_back(storedQuestion(d.STC));
  }
  if (list_) {
    // Signals stay off while the rows go in, so that no change of the current row shows a question
    // too early.
    const QSignalBlocker quiet(list_);
    for (const StoredQuestion& q : questions_) {
      QStringList columns{QString::number(q.number)};
      for (const QString& text : q.question) columns << text;
      columns << (q.active ? QStringLiteral("1") : QStringLiteral("0")) << QString::number(q.number);
      list_->addTopLevelItem(new QTreeWidgetItem(columns));
    }
  }
  // The window opens in direct input on the first question.
  mode_ = AnswerMode::Direct;
  {
    const QSignalBlocker quiet(modes_[0]);
    modes_[0]->setChecked(true);
  }
  showLanguageName();
  if (!questions_.empty()) {
    if (list_) {
      // The first question is shown by the direct call below, which a panel without a list needs
      // too. Without the blocker the list would show it as well, and its rows would be set up
      // twice.
      const QSignalBlocker quiet(list_);
      list_->setCurrentItem(list_->topLevelItem(0));
    }
    showQuestion(questions_.front());
  } else {
    // With no questions the entry and the verdict are still cleared and the layout is still
    // brought in line with the mode.
    setUp();
    applyLayout();
  }
}

std::vector<int> ComprehensionPanel::listedNumbers() const {
  std::vector<int> numbers;
  for (const StoredQuestion& q : questions_) numbers.push_back(q.number);
  return numbers;
}

void ComprehensionPanel::selectRow(int row) {
  // Making the row current is what shows its question, through the list's handler. A row out of
  // range or a panel without a list changes nothing.
  if (list_ && row >= 0 && row < list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(row));
}

void ComprehensionPanel::showQuestion(const StoredQuestion& question) {
  // A copy is kept, so the question on show stays valid when load rebuilds questions_.
  question_ = question;
  setUp();
  applyLayout();
}

void ComprehensionPanel::setUp() {
  // Typed text and verdict belong to the previous setup and would mislead beside new rows.
  answer_->clear();
  showVerdict(Verdict::None);
  // Worked out afresh each time from the switch and the global codes, so a change in either takes
  // effect at the next setup.
  const int language = questionLanguage(learnSwitch_, GLO.LanguageHome.str(), GLO.LanguageLearn.str());
  // choice_ is replaced before the labels are filled; checkTyped, chooseRow and play read it
  // later, so screen, check and sound agree on what stands in each row.
  choice_ = setupMultiChoice(question_, language, choice_, RandomSource::instance());
  questionText_->setText(choice_.question);
  for (int r = 0; r < 4; ++r) rowText_[size_t(r)]->setText(choice_.answers[size_t(r)]);
}

void ComprehensionPanel::applyLayout() {
  // The count comes from choice_, so calling this before setUp would lay out the rows of the
  // previous question.
  layout_ = answerLayout(mode_, choice_.count);
  questionText_->setVisible(layout_.question);
  answer_->setVisible(layout_.entry);
  check_->setVisible(layout_.entry);
  for (int r = 0; r < 4; ++r) {
    rowText_[size_t(r)]->setVisible(layout_.text[size_t(r)]);
    rowPlay_[size_t(r)]->setVisible(layout_.play[size_t(r)]);
    rowChoose_[size_t(r)]->setVisible(layout_.choose[size_t(r)]);
  }
}

void ComprehensionPanel::setMode(AnswerMode mode) {
  mode_ = mode;
  // These positions must match the order of modes in build, or the wrong button is ticked.
  const int index = mode == AnswerMode::Direct ? 0 : mode == AnswerMode::SoundAndText ? 1 : 2;
  // After a click the button is already ticked. When code calls setMode the button has to follow,
  // with its signal blocked so the handler is not entered again.
  if (!modes_[size_t(index)]->isChecked()) {
    const QSignalBlocker quiet(modes_[size_t(index)]);
    modes_[size_t(index)]->setChecked(true);
  }
  setUp();
  applyLayout();
}

void ComprehensionPanel::setLearnSwitch(bool on) {
  learnSwitch_ = on;
  // As in setMode, the tick box follows a call from code, and the blocker keeps it from calling
  // back into this method.
  if (languageSwitch_->isChecked() != on) {
    const QSignalBlocker quiet(languageSwitch_);
    languageSwitch_->setChecked(on);
  }
  showLanguageName();
  setUp();
  applyLayout();
}

void ComprehensionPanel::showLanguageName() {
  // The language is chosen by the same rule as in setUp, so the name shown fits the language of
  // the question.
  languageName_->setText(languageNameOf(questionLanguage(learnSwitch_, GLO.LanguageHome.str(), GLO.LanguageLearn.str())));
}

void ComprehensionPanel::showVerdict(Verdict verdict) {
  verdict_ = verdict;
  // At most one face shows, and Verdict::None hides both.
  smile_->setVisible(verdict == Verdict::Right);
  sad_->setVisible(verdict == Verdict::Wrong);
}

void ComprehensionPanel::checkTyped() {
  // A negative language has no entry in correct, so the comparison then runs against an empty text
  // instead of reading outside the array.
  const QString correct = choice_.language >= 0 ? question_.correct[size_t(choice_.language)] : QString();
  showVerdict(checkAnswer(answer_->text(), correct));
}

void ComprehensionPanel::chooseRow(int row) {
  // Rows count from 1 here, as on the buttons, while choice_.answers counts from 0.
  if (row < 1 || row > 4) return;
  // The chosen text goes through the entry so that one check serves both ways of answering; this
  // works even in a mode where the entry is hidden.
  answer_->setText(choice_.answers[size_t(row - 1)]);
  checkTyped();
}

void ComprehensionPanel::play(QChar part) {
  // Both a panel set up without a sound name function and a question without a language stay
  // silent.
  if (!setup_.soundName || choice_.languageLetter.isNull()) return;
  const QString file = setup_.soundName(question_.number, choice_.languageLetter, part);
  // Leaving on an empty name keeps the last file in GLO.SoundFile and sends no signal.
  if (file.isEmpty()) return;
  GLO.SoundFile = file;
  common::PlaySound(file, window());
  emit soundPlayed(file);
}

}  // namespace lexo::books
