/*
 * Supplies what the translation preview windows share: a narrow list of numbers and, beside it, a
 * panel of texts, a picture and a row for playing and recording sound. beginTranslationPanel comes
 * first and endTranslationPanel last, with the window's own grid filled in between and its text
 * boxes registered through showsText. showRecord then fills the panel from the current record. A
 * sound button joins its part with the speed chosen at the moment of the click, and soundName
 * turns the two into a file name.
 */
#include "TranslationPreview.h"

#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "RecordSound.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/text/Text.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>

namespace lexo::translater {

namespace {
// A blank text gives a space, so the callers get a character even from an empty value.
QChar firstOf(const QString& s) {
  const QString c = text::clipped(s);
  return c.isEmpty() ? QChar(QLatin1Char(' ')) : c.at(0);
}

}  // namespace

// Takes the values as they are when the window opens. Of the data path only the first character is
// kept, so "C:\Data" gives C.
WindowOpening WindowOpening::now(const QString& fileName) {
  return {firstOf(GLO.D_DataPath), firstOf(GLO.Translater), GLO.HeadNumber, fileName};
}

QWidget* makeTextBox(QWidget* parent, const QString& name, bool rich, bool readOnly) {
  QWidget* box = nullptr;
  if (rich) {
    auto* e = new QTextEdit(parent);
    e->setReadOnly(readOnly);
    // Pasted text loses its formatting, even in the rich box.
    e->setAcceptRichText(false);
    box = e;
  } else {
    auto* e = new QPlainTextEdit(parent);
    e->setReadOnly(readOnly);
    box = e;
  }
  box->setObjectName(name);
  // Tab passes over a read-only box, while a click still focuses it so that its text can be
  // selected and copied.
  if (readOnly) box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

TranslationPreview::TranslationPreview(Context& context, const QString& procedureName, tables::RelationManager& primary,
                                       const QString& label, const QString& fileName)
    : BrowseBase(context, procedureName, primary), opening_(WindowOpening::now(fileName)) {
  dict(context).pinFileName(label, fileName);
}

QWidget* TranslationPreview::createWindow() {
  QWidget* w = BrowseBase::createWindow();
  // Never narrower than its controls need: a window that opened so would scroll sideways and cut
  // off its picture and recording line on any screen.
  if (initialSize_.isValid()) w->resize(initialSize_.expandedTo(w->minimumSizeHint()));
  return w;
}

void TranslationPreview::setSpeed(QChar speed) {
  speed_ = speed;
  // Before makeRecorderRow has run there are no radio buttons, and only the value is kept.
  if (!speeds_) return;
  for (QAbstractButton* b : speeds_->buttons())
    if (b->property("speed").toChar() == speed) b->setChecked(true);
}

QString TranslationPreview::message() const { return message_ ? message_->text() : QString(); }

void TranslationPreview::takePlay(QChar part) {
  const QString name = soundName(part, speed_);
  // Another speed plays the last sound again.
  PlaySound(name.isEmpty() ? QString(GLO.SoundFile) : name);
}

void TranslationPreview::takeRecord(QChar part) {
  const QString name = soundName(part, speed_);
  // An empty name leaves the file of the earlier take in place for the call below.
  if (!name.isEmpty()) soundFile_ = name;
  const RecordToggle done = RecordSound(window(), indicator_, soundFile_, indicatorDrive());
  if (!message_) return;
  // Only the press that starts a recording shows a line, cut to 20 characters; any other outcome
  // clears it.
  if (done == RecordToggle::Started) message_->setText(text::truncated(recordingMessage(part, speed_), 20));
  else message_->clear();
}

QBoxLayout* TranslationPreview::splitWindow(QWidget* window, QBoxLayout* layout) {
  QTableView* view = listView();
  // The position must be read before the view is taken out: afterwards indexOf would give -1 and
  // the row would go to the end of the layout.
  const int at = layout->indexOf(view);
  layout->removeWidget(view);
  auto* row = new QHBoxLayout;
  row->addWidget(view);
  auto* panel = new QVBoxLayout;
  row->addLayout(panel, 1);
  layout->insertLayout(at, row, 1);
  QFont font = view->font();
  font.setPointSize(12);
  font.setBold(true);
  view->setFont(font);
  // Measured after the font is set, since the larger bold digits decide the width: at 11 pixels a
  // digit, four digits and the margin of 24 make 68.
  view->setFixedWidth(view->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 24);
  Q_UNUSED(window);
  return panel;
}

std::vector<BrowseColumn> TranslationPreview::numberShownOnly(std::vector<BrowseColumn> columns) {
  // Starts at 1 to leave the first column visible; an empty list passes through unchanged.
  for (size_t c = 1; c < columns.size(); ++c) columns[c].internal = true;
  return columns;
}

void TranslationPreview::narrowList() {
  // With the last section no longer stretching, the first column alone takes up the spare width.
  listView()->horizontalHeader()->setStretchLastSection(false);
  listView()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

QBoxLayout* TranslationPreview::beginTranslationPanel(QWidget* window, QBoxLayout* layout, const QString& listTip) {
  QBoxLayout* panel = splitWindow(window, layout);
  narrowList();
  listView()->setStatusTip(listTip);
  if (closeButton()) closeButton()->setToolTip(QStringLiteral("Close Window"));
  if (changeButton()) {
    changeButton()->setToolTip(QStringLiteral("Change the Record"));
    // In a dialog Enter then presses this button; makeSoundButton turns autoDefault off so that a
    // focused sound button does not take Enter over.
    changeButton()->setDefault(true);
  }
  language_ = new QLabel(window);
  language_->setObjectName(QStringLiteral("GLO:TranslaterLan"));
  styleText(language_, 20, true, Qt::blue);
  panel->addWidget(language_);
  return panel;
}

void TranslationPreview::endTranslationPanel(QWidget* window, QBoxLayout* panel, QGridLayout* grid, int rows,
                                             QSize rectangular, QSize sideways, int width) {
  rectangular_ = makePicture(window, QStringLiteral("Rectangular"), rectangular);
  sideways_ = makePicture(window, QStringLiteral("Sideways"), sideways);
  // Both pictures share one cell, because a record is shown in one of the two shapes.
  grid->addWidget(rectangular_, 0, 3, rows, 1, Qt::AlignTop);
  grid->addWidget(sideways_, 0, 3, rows, 1, Qt::AlignTop);
  grid->setRowStretch(rows, 1);
  panel->addWidget(makeRecorderRow(window));
  // The height is asked for last, once the recorder row is in and counts towards it. createWindow
  // may still enlarge this size.
  setInitialSize(QSize(width, window->sizeHint().height()));
}

void TranslationPreview::showsText(QWidget* box, tables::FieldRef field) {
  shownTexts_.text(box, field, FieldBindings::Bound::Shown);
}

void TranslationPreview::showRecord(tables::FieldRef image, tables::FieldRef imageDisplay) {
  if (language_) language_->setText(text::clipped(GLO.TranslaterLan));
  shownTexts_.show();
  // A record without a display letter is drawn as Sideways.
  if (text::clipped(imageDisplay.str()).isEmpty()) imageDisplay = "S";
  if (rectangular_) showFramePicture(rectangular_, sideways_, image.str(), imageDisplay.str());
  if (window()) window()->update();
}

QWidget* TranslationPreview::makeRecorderRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QStringLiteral("Speed"), row);
  group->setObjectName(QStringLiteral("Speed"));
  auto* groupLayout = new QHBoxLayout(group);
  speeds_ = new QButtonGroup(group);
  for (auto [text, value] : {std::pair{"Normal", 'N'}, std::pair{"Slow", 'S'}}) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), group);
    radio->setObjectName(QStringLiteral("Speed%1").arg(QLatin1Char(value)));
    radio->setProperty("speed", QChar(QLatin1Char(value)));
    // Checked before the signal is connected, so building the row does not overwrite speed_.
    radio->setChecked(value == 'N');
    speeds_->addButton(radio);
    groupLayout->addWidget(radio);
    connect(radio, &QRadioButton::toggled, this, [this, value](bool on) {
      // A change of speed toggles two buttons, one off and one on; only the one going on may set
      // the value.
      if (on) speed_ = QLatin1Char(value);
    });
  }
  layout->addWidget(group);
  indicator_ = new RecordIndicator(row);
  layout->addWidget(indicator_);
  message_ = new QLabel(row);
  message_->setObjectName(QStringLiteral("LOC:Message"));
  message_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  styleText(message_, 14, true, Qt::red);
  layout->addWidget(message_, 1);
  // A take the recorder ended on its own leaves no "Recording ..." line behind it: by then the
  // indicator is at rest, and the translator has been told why.
  connect(&sound::recordingReporter(), &sound::RecordingReporter::failed, message_, [this] {
    // The label is the connection's context object, so the connection ends when the label is
    // destroyed.
    if (message_ && indicator_ && !indicator_->showsRecording()) message_->clear();
  });
  return row;
}

QPushButton* TranslationPreview::makeSoundButton(QWidget* parent, const QString& name, bool record, QChar part) {
  auto* b = new QPushButton(toolIcon(record ? "SndRecord.ico" : "SndPlay.ico"),
                            record ? QStringLiteral("Record") : QStringLiteral("Play"), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  // The part is fixed when the button is made but the speed is read on the click, so one button
  // serves both speeds.
  if (record) connect(b, &QPushButton::clicked, this, [this, part] { takeRecord(part); });
  else connect(b, &QPushButton::clicked, this, [this, part] { takePlay(part); });
  return b;
}

}  // namespace lexo::translater
