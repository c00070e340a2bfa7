/*
 * Gives the game windows their shared settings access and list panes. Settings pass through the
 * one GamesConfigDefaults record in the dictionary, so a read replaces what the previous game left
 * there, and gameOptions then turns the record into plain values. makeGamePanes builds the visible
 * wrong-answer list first; makePreviewPanes later adds the hidden panes to the same row.
 */
#include "GameWindowParts.h"
#include "common/ProcedureNames.h"

#include "GameWordList.h"
#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace lexo::games {

using dictionary::GLO;

// The parts are joined as they stand, so rest must bring any separator it needs.
QString gameDataPath(const QString& rest) { return GLO.D_DataPath.str() + GLO.UserDir.clipped() + rest; }

void readGameSettings(Context& context, int gameNumber) {
  auto& d = dictionary::dict(context);
  // The games menu (or the last read here) left this game's record current: it is read again by
  // its row, whose statement is ready, instead of looked up by key with one more of its width.
  auto& file = d.Access.GamesConfigDefaults;
  // The game number is tested again after the fetch, because the row read back may no longer hold
  // this game's record.
  if (d.GAMC.GAMENUMBER.toInt() == gameNumber && file.hasCurrent() && file.fetchRow(file.currentRow()) == tables::Status::Ok &&
      file.hasCurrent() && d.GAMC.GAMENUMBER.toInt() == gameNumber)
    return;
  d.GAMC.GAMENUMBER = gameNumber;
  // A failed lookup clears the record, so another game's settings are not taken for this one's.
  if (d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY) != tables::Status::Ok) d.GAMC.clear();
}

// The first read makes this game's record current for the form; the second picks up what the form
// saved.
void callGameSettings(Context& context, int gameNumber) {
  readGameSettings(context, gameNumber);
  context.GlobalRequest = ChangeRecord;
  procedures::call(context, QLatin1String(common::procedure::TimeSpeed));
  readGameSettings(context, gameNumber);
}

GameOptions gameOptions(const dictionary::GamesConfigDefaultsRecord& g) {
  GameOptions o;
  o.sounds = text::clipped(g.SOUNDSWITCH.str()).toInt() == 1;
  // Only the low byte of the session count is kept, so 300 becomes 44; a fire option other than Q
  // plays one word per press.
  o.wordsPerPress = g.FIREOPTION == QStringLiteral("Q") ? int(g.WORDSINSESSION.toInt() & 0xff) : 1;
  return o;
}

QTableWidget* makeWordList(QWidget* parent, const char* name, const QStringList& headers) {
  auto* t = new QTableWidget(0, int(headers.size()), parent);
  t->setObjectName(QLatin1String(name));
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  t->setTabKeyNavigation(false);
  for (int c = 0; c + 1 < t->columnCount(); ++c) t->setColumnWidth(c, 220);
  return t;
}

// The table takes ownership of the items. withNumber needs a table made with three headers, as
// LIST2 is.
void fillWordList(QTableWidget* t, const std::vector<WordPair>& rows, bool withNumber) {
  t->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    t->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)].learn));
    t->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].home));
    if (withNumber) t->setItem(r, 2, new QTableWidgetItem(QString::number(rows[size_t(r)].wordNumber)));
  }
}

GamePanes makeGamePanes(QWidget* w) {
  GamePanes p;
  p.wrongList = makeWordList(w, "LIST2", {QStringLiteral("Learn"), QStringLiteral("Home"), QStringLiteral("No")});
  p.row = new QHBoxLayout;
  p.row->addWidget(p.wrongList, 2);
  return p;
}

// Call this once, after makeGamePanes: each call creates and inserts a new pair of panes and
// overwrites both pointers.
void makePreviewPanes(const GamePanes& panes, QTableWidget*& pairList, QPlainTextEdit*& rules, const QString& rulesText) {
  // The wrong answers' parent: the window, or the scrolled content the screen fit moved it into.
  QWidget* parent = panes.wrongList->parentWidget();
  pairList = makeWordList(parent, "LIST1", {QStringLiteral("Learn"), QStringLiteral("Home")});
  pairList->hide();
  rules = new QPlainTextEdit(parent);
  rules->setObjectName(QStringLiteral("SHOWRULES"));
  rules->setReadOnly(true);
  rules->hide();
  rules->setPlainText(rulesText);
  // Counting from the wrong list's own place keeps the order wrong answers, pairs, rules, whatever
  // else the row holds.
  const int at = panes.row->indexOf(panes.wrongList) + 1;
  panes.row->insertWidget(at, pairList, 2);
  panes.row->insertWidget(at + 1, rules, 1);
  QWidget::setTabOrder(panes.wrongList, pairList);
  QWidget::setTabOrder(pairList, rules);
}

}  // namespace lexo::games
