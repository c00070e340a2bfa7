/*
 * Shows a rich text for reading or editing and turns it to and from the form it is stored in. It
 * starts as a bare text editor; showEditorTools() adds the tools, find bar and status line later,
 * and until then the methods that update them return at once. Text comes in through
 * setStoredText() and goes out through storedText(), while the document's own modified flag
 * answers whether it was changed. Tools write into the document at the text cursor, and cursor and
 * format signals flow back to set the tools and the status line. During that second path
 * updatingTools_ is set, so that showing a format does not apply it.
 */
#include "RichTextControl.h"
#include "KeyboardReach.h"
#include "WindowKeys.h"

#include "RichTextFormat.h"

#include "Theme.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace lexo {

// The layout made here has to stay a QVBoxLayout, since showEditorTools() casts it back to insert
// the tools above the text. The focus proxy sends focus given to the control on to the editor.
RichTextControl::RichTextControl(QWidget* parent) : QWidget(parent), edit_(new QTextEdit(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  setFocusProxy(edit_);
  // Tab enters the text first, the learner's own, then the tools above it: a window that opens on
  // the control opens where the learner writes, not on a tool.
  window::keepOwnTabOrder(this);
  // This signal comes when the modified flag flips, not at every keystroke: a listener hears the
  // first change after the flag was cleared, and hears again when it is cleared.
  connect(edit_->document(), &QTextDocument::modificationChanged, this, &RichTextControl::changedState);
  // Any change to the document (typed, a tool, a text set through the editor) makes it differ from
  // the stored text last read.
  connect(edit_->document(), &QTextDocument::contentsChanged, this, [this] { shownIntact_ = false; });
}

// Works before or after showEditorTools(): without tools the second step does nothing, and
// showEditorTools() ends by reading the editor's read-only state itself.
void RichTextControl::setReadOnly(bool readOnly) {
  edit_->setReadOnly(readOnly);
  setToolsEnabled(!readOnly);
}

bool RichTextControl::isReadOnly() const { return edit_->isReadOnly(); }

void RichTextControl::setStoredText(const QString& stored) {
  // The text the document holds already (a list showing again the record it shows) is not read
  // anew: that would lay the whole text out and paint it again for the same picture.
  if (!shownIntact_ || stored != shownStored_) {
    // Reading fires contentsChanged, whose handler clears shownIntact_. The flag must therefore be
    // set after the read; set before it, the same text would be read anew every time.
    readStoredRichText(*edit_->document(), stored);
    shownStored_ = stored;
    shownIntact_ = true;
  }
  // These steps run even when the reading was skipped, so a call with the same text still puts the
  // caret at the start and counts the text as unchanged.
  edit_->moveCursor(QTextCursor::Start);
  edit_->document()->setModified(false);
  updateStatus();
}

// An empty document gives an empty string, not markup around nothing, so a caller can test the
// result for emptiness.
QString RichTextControl::storedText() const {
  if (edit_->document()->isEmpty()) return {};
  return storedRichText(*edit_->document());
}

QString RichTextControl::plainText() const { return edit_->toPlainText(); }

// The answer is the document's modified flag, not a comparison with the text last set. New and
// Open in the tools set it as well; saving to a file does not clear it.
bool RichTextControl::isChanged() const { return edit_->document()->isModified(); }

// Passing false makes the present text the state from which later changes are counted; the text
// itself stays as it is.
void RichTextControl::setChanged(bool changed) { edit_->document()->setModified(changed); }

// The limit cuts nothing and stops no typing: going over it shows a notice in the status line.
// Zero or less switches the notice off.
void RichTextControl::setStoredLimit(int characters) {
  storedLimit_ = characters;
  updateStatus();
}

namespace {

// The object name is more than a label: setToolsEnabled() picks the tools to keep by it, for
// example "RTF:Find". The tip doubles as the accessible name, because the button's short text
// ("B", "I") says little when read aloud. The parent owns the button.
QToolButton* toolButton(QWidget* parent, const QString& text, const char* name, const QString& tip,
                        bool checkable = false) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setObjectName(QStringLiteral("RTF:") + QLatin1String(name));
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

// Returns a reference to one function shared by all controls in the program, so assigning to it
// replaces the dialog everywhere. A replacement must keep the rule that a cancelled choice gives
// an invalid colour, which the callers test for.
RichTextControl::ColourDialog& RichTextControl::colourDialog() {
  static ColourDialog dialog = [](const QColor& current, QWidget* parent) {
    return QColorDialog::getColor(current, parent, QStringLiteral("Colour"));
  };
  return dialog;
}

// Shared and replaceable like colourDialog(). The first argument chooses between saving (true) and
// opening (false), and a cancelled dialog answers with an empty path.
RichTextControl::FileDialog& RichTextControl::fileDialog() {
  static FileDialog dialog = [](bool save, QWidget* parent) {
    const QString filter = QStringLiteral("Text (*.txt *.htm *.html);;All Files (*)");
    return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Save"), QString(), filter)
                : QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), QString(), filter);
  };
  return dialog;
}

void RichTextControl::showEditorTools() {
  // A set tools_ marks the tools as built, so a second call adds nothing.
  if (tools_) return;
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  tools_ = new QWidget(this);
  tools_->setObjectName(QStringLiteral("RTF:Tools"));
  auto* rows = new QVBoxLayout(tools_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(1);
  auto* row1 = new QHBoxLayout;
  auto* row2 = new QHBoxLayout;
  rows->addLayout(row1);
  rows->addLayout(row2);

  // Hands the button back so that Bold, Italic and Underline can be kept in members; their
  // handlers need the checked state later.
  auto add = [&](QHBoxLayout* row, QToolButton* b, std::function<void()> act) {
    row->addWidget(b);
    connect(b, &QToolButton::clicked, this, std::move(act));
    return b;
  };
  add(row1, toolButton(tools_, QStringLiteral("New"), "New", QStringLiteral("New")), [this] {
    edit_->clear();
    filePath_.clear();
    // Set by hand after clearing, so that the emptied text counts as a change to the record
    // whatever state clear() left the flag in.
    edit_->document()->setModified(true);
    updateStatus();
  });
  add(row1, toolButton(tools_, QStringLiteral("Open"), "Open", QStringLiteral("Open")), [this] {
    const QString path = fileDialog()(false, this);
    if (path.isEmpty()) return;
    QFile file(path);
    // A file that cannot be opened leaves the text, the path and the modified flag as they were.
    if (!file.open(QIODevice::ReadOnly)) return;
    // The file goes through the same reader as a stored text, taken as UTF-8, which is how Save
    // writes it.
    readStoredRichText(*edit_->document(), QString::fromUtf8(file.readAll()));
    filePath_ = path;
    edit_->document()->setModified(true);
    updateStatus();
  });
  add(row1, toolButton(tools_, QStringLiteral("Save"), "Save", QStringLiteral("Save")), [this] {
    const QString path = fileDialog()(true, this);
    if (path.isEmpty()) return;
    // QSaveFile writes beside the target and replaces it at commit(), so a failed save leaves an
    // earlier file whole. The path is taken over only after the commit succeeded.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(storedRichText(*edit_->document()).toUtf8());
    if (file.commit()) filePath_ = path;
    updateStatus();
  });
  add(row1, toolButton(tools_, QStringLiteral("Find"), "Find", QStringLiteral("Find")), [this] {
    // The find bar is made further down; the handler reads the member when clicked, by which time
    // it exists. The replace row sits inside the bar, so Find has to hide it in case Replace
    // showed it before.
    findBar_->show();
    replaceRow_->hide();
    findText_->setFocus();
  });
  add(row1, toolButton(tools_, QStringLiteral("Replace"), "Replace", QStringLiteral("Find and Replace")), [this] {
    findBar_->show();
    replaceRow_->show();
    findText_->setFocus();
  });
  add(row1, toolButton(tools_, QStringLiteral("Cut"), "Cut", QStringLiteral("Cut")), [this] { edit_->cut(); });
  add(row1, toolButton(tools_, QStringLiteral("Copy"), "Copy", QStringLiteral("Copy")), [this] { edit_->copy(); });
  add(row1, toolButton(tools_, QStringLiteral("Paste"), "Paste", QStringLiteral("Paste")), [this] { edit_->paste(); });
  add(row1, toolButton(tools_, QStringLiteral("Undo"), "Undo", QStringLiteral("Undo")), [this] { edit_->undo(); });
  add(row1, toolButton(tools_, QStringLiteral("Redo"), "Redo", QStringLiteral("Redo")), [this] { edit_->redo(); });
  const auto indent = [this](int by) {
    QTextCursor c = edit_->textCursor();
    QTextBlockFormat f = c.blockFormat();
    // The level stops at 0: a paragraph at level 0 stays there when indented less, and one at
    // level 2 goes to 1.
    f.setIndent(std::max(0, f.indent() + by));
    c.mergeBlockFormat(f);
  };
  add(row1, toolButton(tools_, QStringLiteral("Indent -"), "IndentLess", QStringLiteral("Paragraph indent less")),
      [indent] { indent(-1); });
  add(row1, toolButton(tools_, QStringLiteral("Indent +"), "IndentMore", QStringLiteral("Paragraph indent more")),
      [indent] { indent(1); });
  const auto align = [this](Qt::Alignment a) {
    // Starts from an empty format holding just the alignment, so the merge leaves a paragraph's
    // indent and list membership alone.
    QTextBlockFormat f;
    f.setAlignment(a);
    edit_->textCursor().mergeBlockFormat(f);
  };
  add(row1, toolButton(tools_, QStringLiteral("Left"), "Left", QStringLiteral("Left")), [align] { align(Qt::AlignLeft); });
  add(row1, toolButton(tools_, QStringLiteral("Center"), "Center", QStringLiteral("Center")),
      [align] { align(Qt::AlignHCenter); });
  add(row1, toolButton(tools_, QStringLiteral("Right"), "Right", QStringLiteral("Right")), [align] { align(Qt::AlignRight); });
  add(row1, toolButton(tools_, QStringLiteral("Justify"), "Justify", QStringLiteral("Justify")),
      [align] { align(Qt::AlignJustify); });
  auto* tabStops = new QSpinBox(tools_);
  tabStops->setObjectName(QStringLiteral("RTF:TabStops"));
  tabStops->setToolTip(QStringLiteral("Tab stops every so many characters"));
  tabStops->setAccessibleName(tabStops->toolTip());
  tabStops->setRange(1, 40);
  tabStops->setPrefix(QStringLiteral("Tab "));
  // Never below 1, since the tab distance is divided by it.
  const auto charWidth = [this] { return std::max(1.0, edit_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 1.0); };
  // Set before the signal is connected, so showing the value does not change the distance. With a
  // distance of 80 and an "x" 7 wide, 80 / 7 gives 11; writing that back would shrink the stops to
  // 77.
  tabStops->setValue(std::clamp(int(edit_->tabStopDistance() / charWidth()), 1, 40));
  row1->addWidget(tabStops);
  connect(tabStops, &QSpinBox::valueChanged, this,
          [this, charWidth](int characters) { edit_->setTabStopDistance(characters * charWidth()); });
  row1->addStretch(1);

  listStyle_ = new QComboBox(tools_);
  listStyle_->setObjectName(QStringLiteral("RTF:Bullets"));
  listStyle_->setToolTip(QStringLiteral("Bullets and numbering"));
  listStyle_->setAccessibleName(listStyle_->toolTip());  // a combo is read by its shown value only
  listStyle_->addItems({QStringLiteral("No bullets"), QStringLiteral("Bullets"), QStringLiteral("Arabic numbers"),
                        QStringLiteral("Lower letters"), QStringLiteral("Upper letters"),
                        QStringLiteral("Lower Roman numbers"), QStringLiteral("Upper Roman numbers")});
  row2->addWidget(listStyle_);
  // activated comes from the user's choice and not from setCurrentIndex(), so
  // updateToolsFromCursor() can show a list style here without applying it. The font size combo
  // relies on the same.
  connect(listStyle_, &QComboBox::activated, this, [this](int index) { setListStyle(index); });
  fontName_ = new QFontComboBox(tools_);
  fontName_->setObjectName(QStringLiteral("RTF:FontName"));
  fontName_->setToolTip(QStringLiteral("Font"));
  fontName_->setAccessibleName(fontName_->toolTip());
  row2->addWidget(fontName_);
  connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    // currentFontChanged also fires when the program sets the font. Without this test, moving the
    // caret into differently formatted text would write the font shown back into the document.
    if (updatingTools_) return;
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    mergeFormat(f);
  });
  fontSize_ = new QComboBox(tools_);
  fontSize_->setObjectName(QStringLiteral("RTF:FontSize"));
  fontSize_->setToolTip(QStringLiteral("Font size"));
  fontSize_->setAccessibleName(fontSize_->toolTip());
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) fontSize_->addItem(QString::number(size));
  row2->addWidget(fontSize_);
  connect(fontSize_, &QComboBox::activated, this, [this](int index) {
    QTextCharFormat f;
    f.setFontPointSize(fontSize_->itemText(index).toDouble());
    mergeFormat(f);
  });
  bold_ = add(row2, toolButton(tools_, QStringLiteral("B"), "Bold", QStringLiteral("Bold"), true), [this] {
    QTextCharFormat f;
    // A checkable button has already switched when clicked arrives, so isChecked() is the wanted
    // state, not the previous one.
    f.setFontWeight(bold_->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
  });
  QFont boldFont = bold_->font();
  boldFont.setBold(true);
  bold_->setFont(boldFont);
  italic_ = add(row2, toolButton(tools_, QStringLiteral("I"), "Italic", QStringLiteral("Italic"), true), [this] {
    QTextCharFormat f;
    f.setFontItalic(italic_->isChecked());
    mergeFormat(f);
  });
  QFont italicFont = italic_->font();
  italicFont.setItalic(true);
  italic_->setFont(italicFont);
  underline_ = add(row2, toolButton(tools_, QStringLiteral("U"), "Underline", QStringLiteral("Underline"), true), [this] {
    QTextCharFormat f;
    f.setFontUnderline(underline_->isChecked());
    mergeFormat(f);
  });
  QFont underlineFont = underline_->font();
  underlineFont.setUnderline(true);
  underline_->setFont(underlineFont);
  add(row2, toolButton(tools_, QStringLiteral("Colour"), "FontColour", QStringLiteral("Font colour")), [this] {
    const QColor c = colourDialog()(edit_->currentCharFormat().foreground().color(), this);
    // An invalid colour means the dialog was cancelled; merging it would still alter the format.
    if (!c.isValid()) return;
    QTextCharFormat f;
    f.setForeground(c);
    mergeFormat(f);
  });
  add(row2, toolButton(tools_, QStringLiteral("Highlight"), "Highlight", QStringLiteral("Highlight colour")), [this] {
    const QColor c = colourDialog()(edit_->currentCharFormat().background().color(), this);
    if (!c.isValid()) return;
    QTextCharFormat f;
    f.setBackground(c);
    mergeFormat(f);
  });
  row2->addStretch(1);
  // Index 0 puts the tools over the text. The find bar then goes in at 1, between tools and text,
  // and the status line is appended below, giving tools, find bar, text, status.
  layout->insertWidget(0, tools_);

  // The find bar, shown by Find and Find and Replace.
  findBar_ = new QWidget(this);
  findBar_->setObjectName(QStringLiteral("RTF:FindBar"));
  auto* findLayout = new QVBoxLayout(findBar_);
  findLayout->setContentsMargins(0, 0, 0, 0);
  auto* findRow = new QHBoxLayout;
  findText_ = new QLineEdit(findBar_);
  findText_->setObjectName(QStringLiteral("RTF:FindText"));
  findRow->addWidget(new QLabel(QStringLiteral("Find:"), findBar_));
  findRow->addWidget(findText_, 1);
  auto* next = toolButton(findBar_, QStringLiteral("Next"), "FindNext", QStringLiteral("Find next"));
  auto* previous = toolButton(findBar_, QStringLiteral("Previous"), "FindPrevious", QStringLiteral("Find previous"));
  auto* closeFind = toolButton(findBar_, QStringLiteral("Close"), "FindClose", QStringLiteral("Close the find bar"));
  window::setButtonRole(closeFind, window::ButtonRole::Close);
  findRow->addWidget(next);
  findRow->addWidget(previous);
  findRow->addWidget(closeFind);
  findLayout->addLayout(findRow);
  replaceRow_ = new QWidget(findBar_);
  auto* replaceLayout = new QHBoxLayout(replaceRow_);
  replaceLayout->setContentsMargins(0, 0, 0, 0);
  replaceText_ = new QLineEdit(replaceRow_);
  replaceText_->setObjectName(QStringLiteral("RTF:ReplaceText"));
  auto* replace = toolButton(replaceRow_, QStringLiteral("Replace"), "ReplaceOne", QStringLiteral("Replace"));
  auto* replaceAllButton = toolButton(replaceRow_, QStringLiteral("Replace All"), "ReplaceAll", QStringLiteral("Replace all"));
  replaceLayout->addWidget(new QLabel(QStringLiteral("Replace with:"), replaceRow_));
  replaceLayout->addWidget(replaceText_, 1);
  replaceLayout->addWidget(replace);
  replaceLayout->addWidget(replaceAllButton);
  findLayout->addWidget(replaceRow_);
  findBar_->hide();
  layout->insertWidget(1, findBar_);
  connect(next, &QToolButton::clicked, this, [this] { find(true); });
  connect(previous, &QToolButton::clicked, this, [this] { find(false); });
  window::setTakesEnter(findText_);
  connect(findText_, &QLineEdit::returnPressed, this, [this] { find(true); });
  connect(closeFind, &QToolButton::clicked, findBar_, &QWidget::hide);
  connect(replace, &QToolButton::clicked, this, [this] { replaceOne(); });
  connect(replaceAllButton, &QToolButton::clicked, this, [this] { replaceAll(); });

  // The status line.
  auto* status = new QWidget(this);
  status->setObjectName(QStringLiteral("RTF:Status"));
  auto* statusLayout = new QHBoxLayout(status);
  statusLayout->setContentsMargins(2, 0, 2, 0);
  fileName_ = new QLabel(status);
  fileName_->setObjectName(QStringLiteral("RTF:FileName"));
  line_ = new QLabel(status);
  line_->setObjectName(QStringLiteral("RTF:Line"));
  column_ = new QLabel(status);
  column_->setObjectName(QStringLiteral("RTF:Position"));
  changedMark_ = new QLabel(QStringLiteral("*"), status);
  changedMark_->setObjectName(QStringLiteral("RTF:Changed"));
  changedMark_->setToolTip(QStringLiteral("The text is changed"));
  theme::setTextColour(changedMark_, Qt::red);
  tooLong_ = new QLabel(status);
  tooLong_->setObjectName(QStringLiteral("RTF:TooLong"));
  theme::setTextColour(tooLong_, Qt::red);
  statusLayout->addWidget(fileName_, 1);
  statusLayout->addWidget(tooLong_);
  statusLayout->addWidget(line_);
  statusLayout->addWidget(column_);
  statusLayout->addWidget(changedMark_);
  layout->addWidget(status);

  // A caret move can change both the position shown and the format under the caret, so both are
  // brought up to date.
  connect(edit_, &QTextEdit::cursorPositionChanged, this, [this] {
    updateStatus();
    updateToolsFromCursor();
  });
  // Needed beside the cursor signal: choosing a format with no selection changes what is typed
  // next without moving the caret.
  connect(edit_, &QTextEdit::currentCharFormatChanged, this, [this] { updateToolsFromCursor(); });
  connect(edit_->document(), &QTextDocument::contentsChanged, this, [this] { updateStatus(); });
  // setChanged() flips the flag without touching the contents, so the changed mark needs this
  // signal as well as contentsChanged.
  connect(edit_->document(), &QTextDocument::modificationChanged, this, [this] { updateStatus(); });
  updateStatus();
  updateToolsFromCursor();
  // setReadOnly() may have been called while there were no tools to disable, so its state is
  // applied now.
  setToolsEnabled(!edit_->isReadOnly());
}

// Read-only keeps Find, Copy and Save, which leave the text as it is. A new tool that does not
// edit must have its name added to the list here, or it is disabled with the others. Children
// without an object name are passed over. The find bar is not part of tools_, so searching goes on
// working while its replace row is disabled.
void RichTextControl::setToolsEnabled(bool enabled) {
  if (!tools_) return;
  for (QWidget* w : tools_->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    const bool keeps = name == QLatin1String("RTF:Find") || name == QLatin1String("RTF:Copy") ||
                       name == QLatin1String("RTF:Save");
    if (!name.isEmpty() && !keeps) w->setEnabled(enabled);
  }
  if (replaceRow_) replaceRow_->setEnabled(enabled);
}

void RichTextControl::mergeFormat(const QTextCharFormat& format) {
  if (updatingTools_) return;
  // Without a selection only what is typed next takes the format: switching bold off at the end
  // of a word must not take it from the word just typed.
  edit_->mergeCurrentCharFormat(format);
  // Clicking a tool may take the focus; giving it back lets the user type on in the chosen format.
  edit_->setFocus();
}

// The index is the row in the bullets combo. The array, the combo's items and the switch in
// updateToolsFromCursor() must keep the same order: row 2 is decimal in all three.
void RichTextControl::setListStyle(int index) {
  static const QTextListFormat::Style styles[] = {
      QTextListFormat::ListStyleUndefined, QTextListFormat::ListDisc,       QTextListFormat::ListDecimal,
      QTextListFormat::ListLowerAlpha,     QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
      QTextListFormat::ListUpperRoman};
  if (index < 0 || index >= int(std::size(styles))) return;
  QTextCursor c = edit_->textCursor();
  // The edit block makes the whole change a single undo step, however many paragraphs it touches.
  c.beginEditBlock();
  if (index == 0) {
    if (QTextList* list = c.currentList()) {
      QTextBlockFormat plain;
      plain.setObjectIndex(-1);
      // Runs from the last item to the first, because removing an item moves the later ones down
      // by one and a forward loop would skip some.
      for (int i = list->count() - 1; i >= 0; --i) {
        const QTextBlock block = list->item(i);
        // With a selection, the paragraphs it touches leave the list; otherwise just the caret's
        // own. A block at position 10 with length 5 ends before 15: a selection from 14 to 20
        // takes it (15 > 14 and 10 <= 20), one starting at 15 does not.
        if (c.hasSelection() ? (block.position() + block.length() > c.selectionStart() && block.position() <= c.selectionEnd())
                             : block == c.block())
          list->remove(block);
      }
      // A paragraph taken out of a list keeps the list's indent as its own, so it is set back to
      // 0. The format is read after the removal, when it no longer refers to the list.
      QTextBlockFormat f = c.blockFormat();
      f.setIndent(0);
      c.setBlockFormat(f);
    }
  } else if (QTextList* list = c.currentList()) {
    // Inside a list, the style of the list as a whole changes, so all its items follow, not just
    // the caret's paragraph.
    QTextListFormat f = list->format();
    f.setStyle(styles[index]);
    list->setFormat(f);
  } else {
    QTextListFormat f;
    f.setStyle(styles[index]);
    c.createList(f);
  }
  c.endEditBlock();
  edit_->setFocus();
}

// Searches from the caret or the present selection and selects the hit. No case flag is passed, so
// "Word" also finds "word".
void RichTextControl::find(bool forward) {
  const QString what = findText_->text();
  if (what.isEmpty()) return;
  const QTextDocument::FindFlags flags = forward ? QTextDocument::FindFlags() : QTextDocument::FindBackward;
  if (!edit_->find(what, flags)) {
    // Wrap around once.
    QTextCursor c = edit_->textCursor();
    // Moving to the far end also drops the selection. The search is repeated once and not in a
    // loop, so a text without a hit cannot keep it running.
    c.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
    edit_->setTextCursor(c);
    edit_->find(what, flags);
  }
}

// Replaces the selection only if it is the searched text, compared without case as find() matches
// it, then selects the next hit. The first click thus often just finds, and the next one replaces.
// An empty search text replaces nothing, since a selection is never equal to it.
void RichTextControl::replaceOne() {
  QTextCursor c = edit_->textCursor();
  if (c.hasSelection() && c.selectedText().compare(findText_->text(), Qt::CaseInsensitive) == 0)
    c.insertText(replaceText_->text());
  find(true);
}

void RichTextControl::replaceAll() {
  const QString what = findText_->text();
  if (what.isEmpty()) return;
  // A cursor of its own groups the replacements into one undo step and leaves the search
  // independent of where the caret stands.
  QTextCursor c(edit_->document());
  c.beginEditBlock();
  // Starts at the top and goes on from the end of the text just inserted, so a replacement
  // containing the searched text is not found again: replacing "a" by "aa" turns "aba" into
  // "aabaa" and ends.
  for (QTextCursor hit = edit_->document()->find(what, 0); !hit.isNull(); hit = edit_->document()->find(what, hit)) {
    hit.insertText(replaceText_->text());
  }
  c.endEditBlock();
}

void RichTextControl::updateStatus() {
  if (!tools_) return;
  const QTextCursor c = edit_->textCursor();
  fileName_->setText(filePath_.isEmpty() ? QString() : QFileInfo(filePath_).fileName());
  // Blocks and positions count from 0, the display from 1. A line here is a paragraph: one wrapped
  // over three rows on the screen still counts as one.
  line_->setText(QStringLiteral("Line %1").arg(c.blockNumber() + 1));
  column_->setText(QStringLiteral("Pos %1").arg(c.positionInBlock() + 1));
  changedMark_->setVisible(edit_->document()->isModified());
  // The length is worked out only when a limit is set, as this runs at each caret move. A text
  // exactly at the limit passes: with a limit of 500, 500 shows nothing and 501 shows "Too long:
  // 501 of 500 characters".
  if (storedLimit_ > 0) {
    const int length = storedLength();
    tooLong_->setVisible(length > storedLimit_);
    tooLong_->setText(QStringLiteral("Too long: %1 of %2 characters").arg(length).arg(storedLimit_));
  } else {
    tooLong_->hide();
  }
}

void RichTextControl::updateToolsFromCursor() {
  if (!tools_) return;
  // Stays set until all tools show the caret's format; the font combo's handler and mergeFormat()
  // return early meanwhile. An early return added in between would leave the tools dead.
  updatingTools_ = true;
  const QTextCharFormat f = edit_->currentCharFormat();
  // Anything heavier than normal shows as bold, so demi-bold text lights the button too.
  // setChecked() does not emit clicked, so the handlers stay quiet.
  bold_->setChecked(f.fontWeight() > QFont::Normal);
  italic_->setChecked(f.fontItalic());
  underline_->setChecked(f.fontUnderline());
  const QFont font = f.font();
  fontName_->setCurrentFont(font);
  // Text without a point size of its own takes the size of the font its format resolves to.
  // Fractions are cut to match the combo's whole numbers: 10.5 is looked up as "10".
  const int size = int(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF());
  const int sizeIndex = fontSize_->findText(QString::number(size));
  // A size missing from the list gives -1, which would blank the combo if it were set.
  if (sizeIndex >= 0) fontSize_->setCurrentIndex(sizeIndex);
  // Row 0 stands for a paragraph outside any list. Styles not named in the switch, such as disc,
  // circle and square, all show as row 1, plain bullets.
  int styleIndex = 0;
  if (QTextList* list = edit_->textCursor().currentList()) {
    switch (list->format().style()) {
      case QTextListFormat::ListDecimal: styleIndex = 2; break;
      case QTextListFormat::ListLowerAlpha: styleIndex = 3; break;
      case QTextListFormat::ListUpperAlpha: styleIndex = 4; break;
      case QTextListFormat::ListLowerRoman: styleIndex = 5; break;
      case QTextListFormat::ListUpperRoman: styleIndex = 6; break;
      default: styleIndex = 1; break;
    }
  }
  listStyle_->setCurrentIndex(styleIndex);
  updatingTools_ = false;
}


}  // namespace lexo
