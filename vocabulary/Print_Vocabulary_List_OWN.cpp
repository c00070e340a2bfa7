/*
 * Prints the own-word table, one line per record, in an order picked before the run. Init() asks
 * for that order, sets the pass with the matching key and the filter, and only then calls the base
 * class's Init(). openReport() sets the date and the count, and takeRecord() prints each line.
 * Header, footer and line are laid out once in the constructor, from callbacks that read the
 * members and the record buffer.
 */
#include "Print_Vocabulary_List_OWN.h"

#include "My_Own_Vocab.h"
#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"
#include "platform/window/ReaderNames.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lexo::vocabulary {

using dictionary::GLO;
using namespace report;

namespace {
constexpr int WordWidth = 40;
constexpr int Grey = 0xC0;
}  // namespace

// "Learn" from the list becomes "LEARN" and gives true; "Home", an empty text or any other word
// gives false, so a changed caption in askOrder() would quietly fall back to the home order.
bool ownListByLearnWord(const QString& choice) { return text::clipped(choice).toUpper() == QLatin1String("LEARN"); }

Print_Vocabulary_List_OWN::Print_Vocabulary_List_OWN(Context& context)
    : ReportWindowManager(context, QLatin1String(Procedure)), detail_(219) {
  auto& d = dictionary::dict(context);
  Band header(1156, 7208);
  header.label(0, 52, QStringLiteral("Vocabulary List"), arial(14, Bold), Align::Center, 7031)
      .text(5813, 521, [this] { return dateStamp_; }, arial(10))
      .box(0, 938, 7188, 208, Grey)
      .label(21, 958, QStringLiteral("NO"), arial(10, Bold));
  setPageHeader(std::move(header));
  documentInfo().title = QStringLiteral("Vocabulary List");
  Band footer(219, 7208);
  footer.text(0, 0, [] { return GLO.Programmer.clipped(); }, arial(8, Italic))
      .text(6281, 0, [this] { return QStringLiteral("Page ") + QString::number(pageNumber()); }, arial(8));
  setPageFooter(std::move(footer));
  // The callbacks refer to the dictionary itself, not to a copy of the record, so a line shows the
  // words the buffer holds when they run. A word of 45 characters is cut to its first 40, which
  // keeps the columns apart.
  detail_.number(10, 10, [&d] { return qint64(d.VMEIN.ExerciseNO.toInt()); }, NumberFormat{7, false, false, false},
                 arial(8, Bold))
      .text(700, 10, [&d] { return text::truncated(d.VMEIN.Sentence1.str(), WordWidth); }, arial(8, Bold))
      .text(3500, 10, [&d] { return text::truncated(d.VMEIN.Sentence2.str(), WordWidth); }, arial(8))
      .number(6771, 10, [this] { return qint64(lineCounter_); }, NumberFormat{7, false, false, true}, arial(8),
              Align::Right, 417)
      .line(0, 208);
}

int Print_Vocabulary_List_OWN::Init() {
  // The order is chosen before anything opens; a cancel ends the report with nothing chosen.
  callerProcedure_ = context().GlobalErrorStatus.procedure;
  if (!askOrder()) {
    orderCancelled_ = true;
    setResponse(RequestCancelled);
    return LevelCancel;
  }
  auto& d = dictionary::dict(context());
  // The key is picked once from order_, so askOrder() must have run; the filter reads
  // GLO.GuessLetter anew on each call, so a change during the run would alter which records pass.
  setPass({&d.Access.Lexo_Own, ownListByLearnWord(order_) ? &d.VMEIN.Lan2Key : &d.VMEIN.Lan1Key, {}, {},
           [&d] { return ownWordPassesFilter(d.VMEIN.Filter.str(), text::clipped(GLO.GuessLetter.str())); }});
  return ReportWindowManager::Init();
}

int Print_Vocabulary_List_OWN::Kill() {
  // The base class ends first, so that the name put back below is the last one written here.
  const int level = ReportWindowManager::Kill();
  // Nothing was begun: the error manager keeps the caller's procedure name.
  if (orderCancelled_) context().GlobalErrorStatus.procedure = callerProcedure_;
  return level;
}

bool Print_Vocabulary_List_OWN::askOrder() {
  QDialog dialog(WindowManager::activeWindowOf(context()));
  dialog.setObjectName(QStringLiteral("SortSelection"));
  dialog.setWindowTitle(QStringLiteral("Select the Order"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Select the order to process the data."), &dialog));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("SortSelectionList"));
  list->addItems({QStringLiteral("Home"), QStringLiteral("Learn")});
  list->setCurrentRow(0);
  layout->addWidget(list);
  window::OkCancelLook look = window::explainedOkCancel();
  look.okName = QStringLiteral("SButtonOK");
  look.cancelName = QStringLiteral("SButtonCancel");
  const window::OkCancel buttons = window::addOkCancelRow(layout, &dialog, look);
  QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // A double click makes its row current before accepting, because the choice is read from the
  // current item after exec() returns.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&](QListWidgetItem* item) {
    list->setCurrentItem(item);
    dialog.accept();
  });
  window::nameForReaders(&dialog);  // the list is read by the prompt over it
  // Escape or closing the dialog rejects as well and leaves order_ as it was.
  if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return false;
  order_ = list->currentItem()->text();
  return true;
}

void Print_Vocabulary_List_OWN::openTables() { addTable(dictionary::dict(context()).Relate.Lexo_Own); }

void Print_Vocabulary_List_OWN::openReport() {
  // Taken once per run, so a print that passes midnight keeps one date.
  dateStamp_ = shortDate(today());
  lineCounter_ = 0;
}

void Print_Vocabulary_List_OWN::takeRecord() {
  // Raised before printing, so the first line shows 1.
  ++lineCounter_;
  print(detail_);
}

void registerPrint_Vocabulary_List_OWN() {
  procedures::define(QLatin1String(Print_Vocabulary_List_OWN::Procedure),
                     [](Context& context) { return std::make_unique<Print_Vocabulary_List_OWN>(context); });
}

}  // namespace lexo::vocabulary
