// The readers' shared parts.  What must stay true: see the header.
#include "ReaderWindowParts.h"

#include "BookSoundNames.h"
#include "ComprehensionPanel.h"
#include "ReaderLookupPages.h"
#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/text/FixedText.h"
#include "platform/text/Text.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QPushButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace lexo::books {

using dictionary::GLO;

// ---- Rules -----------------------------------------------------------------------------------

std::array<bool, 8> enabledLanguageTabs(const QString& home, const QString& learn, const QString& third) {
  // Home "1", learn "3" and a blank third code enable the tabs 0 and 2. Equal codes enable the
  // same tab, and a code that is no language enables none.
  std::array<bool, 8> enabled{};
  for (const QString& code : {home, learn, third})
    if (const int i = reader::languageIndex(code); i >= 0) enabled[size_t(i)] = true;
  return enabled;
}

// Code "3" gives "C", the ending of that language's field names. An unknown code gives an empty
// text, which callers must test for before they add it to a field name.
QString languageLetter(const QString& code) {
  const int i = reader::languageIndex(code);
  return i < 0 ? QString() : QString(reader::letterAt(i));
}

// The name and the frame are always taken from the same source, the lesson or the line, because
// the frame describes that one picture.
LinePicture linePictureFor(bool useLessonPicture, const QString& lessonImage, const QString& lessonFrame,
                           const QString& lineImage, const QString& lineFrame) {
  LinePicture picture{useLessonPicture ? lessonImage : lineImage, useLessonPicture ? lessonFrame : lineFrame};
  picture.storedName = text::clipped(picture.storedName);
  // A blank frame counts as "S". Left blank, it would match neither panel in showPictureFrame,
  // which then changes nothing and answers null.
  if (picture.frame.trimmed().isEmpty()) picture.frame = QStringLiteral("S");
  return picture;
}

// One pass over the whole word table without a key, keeping the rows of the chosen list, cutting
// each sentence and sorting by the learn text at the end. The shared VOU buffer is moved by this,
// so a caller cannot count on the record it held before.
std::vector<VocabularyRow> lessonVocabulary(Context& context, const QString& select, const QString& home,
                                            const QString& learn, const QString& third) {
  auto& d = dictionary::dict(context);
  std::vector<VocabularyRow> rows;
  const int homeAt = reader::languageIndex(home), learnAt = reader::languageIndex(learn), thirdAt = reader::languageIndex(third);
  // The sentences bound once by name: the buffer is read again for every row.
  std::array<tables::FieldRef, reader::Languages> sentences;
  // The fields are numbered from 1 and the languages here from 0, so index 0 reads VOU:Sentence1.
  for (int n = 0; n < reader::Languages; ++n) sentences[size_t(n)] = d.VOU.field(QStringLiteral("VOU:Sentence%1").arg(n + 1));
  // The cut to 40 characters comes before the sort, so sentences that differ only after the
  // fortieth character count as equal there.
  auto sentence = [&](int index) { return sentences[size_t(index)].str().left(40); };
  VocabularyRow row;  // kept from row to row: an unknown code leaves its column as it was
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.setOrder(nullptr);
  while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok) {
    if (d.VOU.StoryDiaLexo.str() != text::clipped(select)) continue;
    // All three columns are read inside the test of the home code. Without a valid one the row
    // stays empty and the answer has no rows.
    if (homeAt >= 0) {
      row.home = sentence(homeAt);
      if (learnAt >= 0) row.learn = sentence(learnAt);
      if (thirdAt >= 0) row.third = sentence(thirdAt);
    }
    // A record with no text in any of the three languages would show as a blank line, so it is
    // left out.
    if (row.home.isEmpty() && row.learn.isEmpty() && row.third.isEmpty()) continue;
    rows.push_back(row);
  }
  d.Relate.Lexo_Unlimited.Close();
  // Stable, so rows with the same learn text keep the order in which they were read. The
  // comparison goes by character code and not by a language's alphabet: "Zug" comes before
  // "abend".
  std::stable_sort(rows.begin(), rows.end(),
                   [](const VocabularyRow& a, const VocabularyRow& b) { return a.learn < b.learn; });
  return rows;
}

namespace reader {

// Padding to one character makes position 0 exist even for an empty text, which gives a blank; a
// longer text such as "SD" gives its first letter.
QChar letterOf(const QString& value) { return value.leftJustified(1, QLatin1Char(' ')).at(0); }

// Index 0 gives "A" and 7 gives "H". The range is not checked, so callers pass an index already
// found valid.
QChar letterAt(int index) { return QChar(QLatin1Char('A').unicode() + index); }

// Blanks around the code do not matter: " 2 " gives 1. An empty code, "0", "9" and "12" all give
// -1, which callers must rule out before they use the answer as an array index.
int languageIndex(const QString& code) {
  const QString c = code.trimmed();
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return -1;
  return c[0].unicode() - '1';
}

// Converts the index from 0 used here to the language number from 1 that the dictionary counts
// with.
QString languageName(int index) { return dictionary::languageName(index + 1); }

QTextEdit* readOnlyText(QWidget* parent, const QString& name) {
  auto* edit = new QTextEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setAcceptRichText(false);
  edit->setMinimumHeight(40);
  return edit;
}

QLabel* label(QWidget* parent, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

// The object name is also the key to the caption and tool tip in the window's texts, so renaming a
// control means renaming its entry there.
QPushButton* textButton(QWidget* parent, common::WindowTexts texts, const QString& name) {
  auto* b = new QPushButton(common::captionOf(texts, name), parent);
  b->setObjectName(name);
  b->setToolTip(common::tipOf(texts, name));
  return b;
}

QCheckBox* textCheck(QWidget* parent, QBoxLayout* row, common::WindowTexts texts, const QString& name, bool on) {
  auto* c = new QCheckBox(common::captionOf(texts, name), parent);
  c->setObjectName(name);
  c->setToolTip(common::tipOf(texts, name));
  // Set before the caller can connect to the box, so the starting state does not set off the
  // caller's handler.
  c->setChecked(on);
  row->addWidget(c);
  return c;
}

// Makes one radio button for each letter of order, from left to right, and leaves it to the caller
// to place the box and to check a button. takePrintChoice reads all three buttons without a null
// test, so order has to name each of the three choices.
PrintChoice addPrintChoice(QWidget* parent, common::WindowTexts texts, const char* order) {
  PrintChoice choice;
  auto* box = new QGroupBox(parent);
  box->setObjectName(QStringLiteral("GLO:Languages"));
  box->setToolTip(common::tipOf(texts, u"GLO:Languages"));
  choice.box = box;
  auto* row = new QHBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (const char* value = order; *value; ++value) {
    // Points to a literal, which lives as long as the program, so the handler below may keep the
    // pointer. A letter other than "L" and "B" counts as "H".
    const char* languages = *value == 'L' ? "L" : *value == 'B' ? "B" : "H";
    const QString name = QStringLiteral("GLO:Languages:") + QLatin1String(languages);
    auto* r = new QRadioButton(common::captionOf(texts, name), box);
    r->setObjectName(name);
    r->setToolTip(common::tipOf(texts, name));
    group->addButton(r);
    row->addWidget(r);
    // A change of choice makes two buttons report, the one going off and the one going on. Only
    // the latter may write, or the old value could replace the new one.
    QObject::connect(r, &QRadioButton::toggled, r, [languages](bool on) {
      if (on) GLO.Languages = languages;
    });
    (*value == 'L' ? choice.single : *value == 'B' ? choice.dual : choice.blank) = r;
  }
  return choice;
}

void addNavigation(QWidget* window, QBoxLayout* layout, QWidget* list, common::WindowTexts texts,
                   const std::function<void(int)>& moveBy) {
  // First and last: a step beyond any list, which the reader's clamp turns into its end.
  constexpr int Whole = 1 << 24;
  // The page buttons move by three records. The large step still leaves ample room in an int when
  // a position is added to it.
  const std::pair<const char*, int> moves[] = {{"Browse:Top", -Whole}, {"Browse:PageUp", -3}, {"Browse:Up", -1},
                                               {"Browse:Down", 1},     {"Browse:PageDown", 3}, {"Browse:Bottom", Whole}};
  auto* navigation = new QHBoxLayout;
  for (const auto& [name, by] : moves) {
    QPushButton* b = textButton(window, texts, QLatin1String(name));
    navigation->addWidget(b);
    // A plain copy for the handler, since C++17 does not let a lambda capture a structured
    // binding. The handler also holds its own copy of moveBy, so the caller's function object need
    // not outlive this call.
    const int step = by;
    QObject::connect(b, &QPushButton::clicked, b, [moveBy, step] { moveBy(step); });
  }
  navigation->addStretch(1);
  // Places the buttons directly below the list. The list must already be in the layout: indexOf
  // would otherwise give -1 and the row would land at the top.
  layout->insertLayout(layout->indexOf(list) + 1, navigation);
}

// Only makes the labels and hands them back through the arguments; their texts are filled in
// later, the titles and credits by showLessonHeading.
QWidget* buildHeading(QWidget* window, const QString& numberName, LessonHeading& heading, QLabel*& number,
                      QLabel*& total) {
  auto* header = new QWidget(window);
  auto* row = new QHBoxLayout(header);
  auto* texts = new QVBoxLayout;
  heading.title = label(header, QStringLiteral("GLO:StoryTitle"));
  QFont big = heading.title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  heading.title->setFont(big);
  heading.subtitle = label(header, QStringLiteral("GLO:StorySubtitle"));
  texts->addWidget(heading.title);
  texts->addWidget(heading.subtitle);
  row->addLayout(texts, 1);
  auto* credits = new QVBoxLayout;
  heading.author = label(header, QStringLiteral("VOH:Author"));
  heading.artist = label(header, QStringLiteral("VOH:Artist"));
  heading.sounds = label(header, QStringLiteral("VOH:Sounds"));
  for (QLabel* l : {heading.author, heading.artist, heading.sounds}) credits->addWidget(l);
  row->addLayout(credits, 1);
  // Taken from the title after its font was enlarged, so the sizes build on each other: a base of
  // 10 points gives 14 for the title and 28 for the figures.
  QFont figures = heading.title->font();
  figures.setPointSize(figures.pointSize() * 2);
  number = label(header, numberName);
  total = label(header, QStringLiteral("Total"));
  auto* slash = new QLabel(QStringLiteral("/"), header);
  for (QLabel* l : {number, slash, total}) {
    l->setFont(figures);
    row->addWidget(l);
  }
  return header;
}

// The titles come from the globals, but the credits come from the header record in the shared
// buffer, so that record must have been fetched first.
void showLessonHeading(Context& context, const LessonHeading& heading) {
  auto& d = dictionary::dict(context);
  heading.title->setText(GLO.StoryTitle.str());
  heading.subtitle->setText(GLO.StorySubtitle.str());
  heading.author->setText(d.VOH.AUTHOR.str());
  heading.artist->setText(d.VOH.ARTIST.str());
  heading.sounds->setText(d.VOH.SOUNDS.str());
}

void showLanguageHeading(Context& context, int index, const HeadingFields& fields, QLabel* title, QLabel* subtitle,
                         QLabel* language, QTextEdit* teacherComment) {
  auto& d = dictionary::dict(context);
  // The letter completes the field names: index 2 adds "C" to the title, subtitle and teacher
  // comment names. The header record must be in the buffer here too.
  const QChar x = letterAt(index);
  title->setText(d.VOH.field(fields.title + x).str());
  subtitle->setText(d.VOH.field(fields.subtitle + x).str());
  language->setText(languageName(index));
  // A language page not shown at opening gets its texts after the first paint.
  if (teacherComment) teacherComment->setPlainText(d.VOH.field(fields.teacherComment + x).str());
}

void openOnLearnTab(QTabWidget* sheet, const std::function<void(int)>& takeTab) {
  const std::array<bool, 8> enabled =
      enabledLanguageTabs(GLO.LanguageHome.str(), GLO.LanguageLearn.str(), GLO.LanguageThird.str());
  const int learnAt = languageIndex(GLO.LanguageLearn.str());
  // The learn page is made current before the others are disabled: disabling the current page
  // would turn the sheet to another one first, and a page turned to is made.
  if (learnAt >= 0) {
    sheet->setTabEnabled(learnAt, true);
    // Setting the index a sheet already has sends no change signal, so the tab is taken by a
    // direct call. Otherwise the change signal has to do it, which needs the caller to have
    // connected the sheet beforehand.
    if (sheet->currentIndex() == learnAt) takeTab(learnAt);
    else sheet->setCurrentIndex(learnAt);
  }
  for (int n = 0; n < Languages; ++n) sheet->setTabEnabled(n, enabled[size_t(n)]);
  // The tab after the language tabs is the learner's own and does not depend on the language
  // codes.
  sheet->setTabEnabled(Languages, true);
}

// Writes the choice on show once more, so that a value put into the global elsewhere since the
// last click is replaced. With no button checked the global keeps its value.
void takePrintChoice(const QAbstractButton* single, const QAbstractButton* dual, const QAbstractButton* blank) {
  if (single->isChecked()) GLO.Languages = "L";
  else if (dual->isChecked()) GLO.Languages = "B";
  else if (blank->isChecked()) GLO.Languages = "H";
}

// The order matters: the procedure works from the globals, so the window's choices are written
// first, and it may move the reader's record buffer, so the refresh comes last. An empty writeBack
// is passed over.
void callAndReset(BrowseBase& reader, const QString& procedure, const std::function<void()>& writeBack) {
  if (writeBack) writeBack();
  procedures::call(reader.context(), procedure);
  reader.refresh();
}

// Adds the questions, the word search and the topics behind the tabs already in the sheet, which
// becomes the parent of all three. The tab captions are looked up by the pages' object names.
LowerPages addLowerPages(Context& context, QTabWidget* sheet, common::WindowTexts texts, const LowerPagesSetup& setup) {
  const auto caption = [texts](const char* control) { return common::captionOf(texts, QString::fromLatin1(control)); };
  const auto tip = [texts](const QString& control) { return common::tipOf(texts, control); };
  LowerPages pages;

  ComprehensionSetup questions;
  questions.activeOnly = setup.activeQuestionsOnly;
  questions.modeTips = {tip(QStringLiteral("Wahl:S")), tip(QStringLiteral("Wahl:M")), tip(QStringLiteral("Wahl:D"))};
  // Called long after this function has ended, so it keeps copies and not the setup. The story
  // number is kept as a pointer and read at each call, so the number pointed to must live as long
  // as the panel; the list letter is also read afresh.
  questions.soundName = [book = setup.book, storyNumber = setup.storyNumber](int question, QChar languageLetter, QChar part) {
    return questionSound(dictionary::dataRoot(), book, letterOf(GLO.LexolistSelect.str()), *storyNumber,
                         QString(languageLetter), question, part);
  };
  pages.comprehension = new ComprehensionPanel(context, questions, sheet);
  pages.comprehension->setObjectName(QStringLiteral("TabQA"));
  sheet->addTab(pages.comprehension, caption("TabQA"));

  pages.info = new ReaderInfoPage(context, tip(QStringLiteral("MakeCopy")), sheet);
  pages.info->setObjectName(QStringLiteral("TabInfo"));
  sheet->addTab(pages.info, caption("TabInfo"));

  pages.topics = new ReaderTopicsPage(
      context, QString(setup.book), setup.topicsWithTask, setup.copyTopicName,
      common::captionOf(texts, setup.copyTopicName), tip(setup.copyTopicName),
      [&context, titleField = setup.titleField] {
        // The title is looked up when a topic is copied, not when the page is made. Learn code "2"
        // reads the title field ending in "B"; an unknown code gives an empty title, since a field
        // name without its letter would not be the title's.
        const QString letter = languageLetter(GLO.LanguageLearn.str());
        return letter.isEmpty() ? QString() : dictionary::dict(context).VOH.field(titleField + letter).str();
      },
      sheet);
  pages.topics->setObjectName(QStringLiteral("TabDisc"));
  sheet->addTab(pages.topics, caption("TabDisc"));
  return pages;
}

// Makes a wide and an upright panel, one above the other, of which showPictureFrame shows at most
// one that fits the picture.
QWidget* buildPictureColumn(QWidget* window, QFrame*& rectangularPanel, QLabel*& rectangular, QFrame*& sidewaysPanel,
                            QLabel*& sideways) {
  auto* column = new QWidget(window);
  auto* box = new QVBoxLayout(column);
  auto panel = [&](const QString& name, QFrame*& frame, QLabel*& image, QSize size) {
    frame = new QFrame(column);
    frame->setObjectName(name + QStringLiteral("Panel"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* inner = new QVBoxLayout(frame);
    image = label(frame, name);
    image->setFixedSize(size);
    image->setScaledContents(true);
    inner->addWidget(image);
    box->addWidget(frame);
  };
  panel(QStringLiteral("Rectangular"), rectangularPanel, rectangular, QSize(240, 180));
  panel(QStringLiteral("Sideways"), sidewaysPanel, sideways, QSize(180, 240));
  box->addStretch(1);
  // Measured while both panels still count, so the column keeps the width of the wider one when
  // panels are hidden later, and its neighbours do not shift.
  column->setMinimumWidth(column->sizeHint().width());
  return column;
}

// The vocabulary page is made as a child of the sheet but not yet added as a tab; the caller does
// that and sets the column headers. box is handed out so that more controls can go below the list.
QTabWidget* buildLowerSheet(QWidget* window, QTreeWidget*& vocabulary, QWidget*& vocabularyPage, QVBoxLayout*& box) {
  auto* sheet = new QTabWidget(window);
  sheet->setObjectName(QStringLiteral("Sheet3"));
  vocabularyPage = new QWidget(sheet);
  vocabularyPage->setObjectName(QStringLiteral("TabVocab"));
  box = new QVBoxLayout(vocabularyPage);
  vocabulary = new QTreeWidget(vocabularyPage);
  vocabulary->setObjectName(QStringLiteral("VocabularyList"));
  vocabulary->setColumnCount(3);
  vocabulary->setRootIsDecorated(false);
  box->addWidget(vocabulary, 1);
  return sheet;
}

// Answers the label that is to take the picture, and loads nothing itself. An empty name hides
// both panels; a frame other than "R" or "S" leaves them as they are. Both cases answer null, so
// the caller must test before it sets a picture.
QLabel* showPictureFrame(const QString& storedName, const QString& frame, QFrame* rectangularPanel, QLabel* rectangular,
                         QFrame* sidewaysPanel, QLabel* sideways) {
  if (storedName.isEmpty()) {
    rectangularPanel->hide();
    sidewaysPanel->hide();
    return nullptr;
  }
  QLabel* shown = nullptr;
  QLabel* cleared = nullptr;
  if (frame == QLatin1String("R")) shown = rectangular, cleared = sideways;
  else if (frame == QLatin1String("S")) shown = sideways, cleared = rectangular;
  else return nullptr;
  cleared->clear();
  // The label's parent is its panel, as buildPictureColumn made it, so the frame goes with the
  // label.
  cleared->parentWidget()->hide();
  shown->parentWidget()->show();
  return shown;
}

// No separator is put in between, so the data path must end with its own.
QString linePictureFile(const QString& storedName) { return GLO.D_DataPath.str() + storedName; }

// Every speed other than "N" shows the turtle. The accessible name says in words what the icon
// shows only as a drawing.
void showSpeedAnimal(QCheckBox* box, const QString& speed) {
  const bool normal = speed == QLatin1String("N");
  box->setIcon(theme::drawnIcon(normal ? theme::Drawn::Rabbit : theme::Drawn::Turtle));
  box->setAccessibleName(normal ? QStringLiteral("Normal speed") : QStringLiteral("Slow speed"));
}

QString takeSoundName(QString& kept, const QString& built) {
  if (!built.isEmpty()) {
    GLO.SoundFile = built;
    // Read back from the global and not taken from built, so the window keeps the name exactly as
    // the global holds it. With an empty name neither is touched, and the answer is the window's
    // own last sound even if another window has changed the global since.
    kept = GLO.SoundFile.str();
  }
  return kept;
}

}  // namespace reader
}  // namespace lexo::books
