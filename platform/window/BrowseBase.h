// The browse over one table: a list in the order of a chosen key, with a locator, a filter and
// an optional range, whose buttons call the table's update form.
//
// BrowseList holds the rules (which rows show, in what order, where the locator lands) over the
// table's manager, apart from any widget, so tests drive them without painting.  BrowseBase wires
// them to the window: sort tabs, locator entry, list, buttons.
//
// What must stay true:
// - The list shows every record of the current order (an OPT key leaves out its blank records)
//   that lies within the range and that the filter accepts, in key order, ties in file order.
// - Each listed row keeps its row id; the buffer holds the highlighted record whenever the
//   highlight changes, and the form is called with that record fetched again and current.
// - The form is called on the browse's own context with the request in GlobalRequest, and the
//   list is reloaded afterwards; in view mode the form is never called and the answer is 2.
// - A record another window (another context's manager) adds, changes or deletes in the list's
//   file shows in the list as soon as the window is the innermost of its context, without the
//   window's own fields being shown again while the highlighted record stays listed (what the
//   learner typed there stays).  Its own context's writes are shown by whoever made them.
// - A list whose file cannot be opened (another user holds it past the wait, or it is unreadable)
//   opens no window: the refusal has been told, and Ask answers notify so the procedure unwinds.
#pragma once

#include "WindowManager.h"
#include "platform/tables/Record.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;

namespace lexo {

// One column of the list: the field it shows, its header and its width in pixels (0: fitted).
// An internal column is filled for the program's own use and never shown to the learner.
struct BrowseColumn {
  QString field;
  QString header;
  int width = 0;
  bool internal = false;
};

// One sort order: the tab text and the key (empty: file order, which has no locator).
struct BrowseOrder {
  QString tab;
  QString key;
};

struct BrowseRow {
  std::int64_t row = 0;  // the record's row id in its file
  QStringList texts;     // one per column
};

class BrowseList {
 public:
  explicit BrowseList(tables::FileManager& file);

  tables::FileManager& file() { return file_; }

  void setColumns(std::vector<BrowseColumn> columns) {
    columns_ = std::move(columns);
    columnFields_.clear();
  }
  const std::vector<BrowseColumn>& columns() const { return columns_; }
  void setOrders(std::vector<BrowseOrder> orders);
  const std::vector<BrowseOrder>& orders() const { return orders_; }
  // Chooses the order by its position in orders(); takes effect at the next load.
  void setOrder(int index);
  int order() const { return order_; }
  const tables::KeyDecl* key() const { return key_; }

  // Only records whose leading components of the current key hold these values, in key order
  // (values are converted as an assignment to the field would).  Empty: no range.
  void setRange(std::vector<QVariant> leadingValues) { range_ = std::move(leadingValues); }
  const std::vector<QVariant>& range() const { return range_; }

  // The filter runs with the candidate record in the buffer.
  void setFilter(std::function<bool()> accept) { accept_ = std::move(accept); }
  // The text of a column with the record in the buffer; default the field's text.
  void setColumnText(std::function<QString(int column)> text) { columnText_ = std::move(text); }
  QString fieldText(int column);  // the column's field, as the buffer holds it
  // Runs for every row the list takes, with its record in the buffer, before its texts are taken
  // (a window may compute values per row there and show them in its columns).
  void setRowLoaded(std::function<void()> loaded) { rowLoaded_ = std::move(loaded); }

  // Rows read at a time: a list read in pages holds a run of its rows (from where it was opened
  // or located) and reads more as it is scrolled, so a long list opens and locates as fast as a
  // short one.  0: every row at each load, for a caller that counts or walks the whole list.
  static constexpr int WindowPageRows = 30;  // what a list window reads at a time
  void setPageRows(int rows) { pageRows_ = std::max(rows, 0); }
  bool paged() const { return pageRows_ > 0; }
  // Of a list read in pages: whether the rows held begin with the list's first row, and end
  // with its last (always both for a list read whole).
  bool atStart() const { return atStart_; }
  bool atEnd() const { return atEnd_; }

  // Reads the rows of the current order (of a list read in pages, its first page).  The buffer's
  // values are kept; the manager's current record is whatever was read last, so fetch a row
  // before writing.
  void load();
  // Of a list read in pages: reads its rows again from the first one held (at least as many as
  // it held), or from `row` when that would not be among them.
  void reload(std::int64_t row);
  // Of a list read in pages: its last page.
  void loadEnd();
  // The page after the last row held, and the page before the first, as rows to add with
  // append() and prepend() (empty at either end of the list).
  std::vector<BrowseRow> pageAfter();
  std::vector<BrowseRow> pageBefore();
  void append(std::vector<BrowseRow> rows);
  void prepend(std::vector<BrowseRow> rows);
  const std::vector<BrowseRow>& rows() const { return rows_; }
  int indexOf(std::int64_t row) const;
  // The first row whose locator component (the first key component after the range) is at or
  // after text in key order; the last row when none is, 0 for an empty text or a list without a
  // key, -1 for an empty list.  A list read in pages reads the page from there (the row found
  // first), or the last page.
  int locate(const QString& text);
  // Makes the row at index the manager's current record, in the buffer.
  bool fetch(int index);

 private:
  bool inRange();
  QString keyValue(const tables::KeyComponent& component) const;
  QString rangeValue(size_t index, const tables::KeyComponent& component);
  size_t rangeCount() const;
  BrowseRow takeRow();
  void findKey();
  // Reads up to `count` rows of the list on from the manager's read, forward or backward; false
  // when the list ended (the file, or the range, ran out).
  bool readRows(bool forward, int count, std::vector<BrowseRow>& out);
  // Starts the manager's read at the range (or the list's start) with the typed text, if any,
  // as the locator component's value.
  void positionOn(const QString* typed);
  void reindex();

  tables::FileManager& file_;
  std::vector<BrowseColumn> columns_;
  std::vector<BrowseOrder> orders_;
  int order_ = 0;
  std::vector<QVariant> range_;
  std::function<bool()> accept_;
  std::function<QString(int)> columnText_;
  std::function<void()> rowLoaded_;
  std::vector<BrowseRow> rows_;
  mutable QHash<std::int64_t, int> indexOfRow_;  // of a long list, built when first needed
  mutable bool indexed_ = false;
  int pageRows_ = 0;
  const tables::KeyDecl* key_ = nullptr;      // of the current order, found once
  std::vector<tables::FieldRef> columnFields_;  // the buffer's field of each column, bound once
  bool atStart_ = true;
  bool atEnd_ = true;
  std::vector<QString> rangeValues_;  // of the current load, as the key compares them
  tables::Record scratch_;      // converts range values as the field stores them
};

// The rows of a BrowseList as a table model for a list view; reset it around each load.
class BrowseListModel : public QAbstractTableModel {
 public:
  BrowseListModel(BrowseList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  // A list read in pages reads its next page as the view scrolls to its end.
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  // The page before the first row held, added above; answers the rows added.
  int fetchBefore();
  // The shown columns only: an internal column is no column of the view, so nothing reads it out
  // (a screen reader reads every column a view's model has, hidden or not).
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The view's column of a column of the list; -1 for an internal one.
  int shownColumnOf(int listColumn) const;
  void beginReset() { beginResetModel(); }
  void endReset() { endResetModel(); }

 private:
  int listColumnOf(int shownColumn) const;

  BrowseList& list_;
};

class BrowseBase : public WindowManager {
  Q_OBJECT

 public:
  BrowseBase(Context& context, const QString& procedureName, tables::RelationManager& primary);
  ~BrowseBase() override;

  tables::FileManager& primary() { return primary_.file(); }
  BrowseList& list() { return list_; }

  int Ask() override;

  // Reloads the list and keeps the highlight on the same record when it still shows, else on
  // the same position.
  void refresh();
  std::int64_t selectedRow() const;
  int selectedIndex() const { return selected_; }
  // Highlights a row and puts its record in the buffer; -1 clears the highlight.
  void selectIndex(int index);
  void setSortOrder(int index);
  int sortOrder() const { return list_.order(); }
  // Positions on the locator's text (what typing into the locator entry does).
  void locate(const QString& text);

  // What the insert, change and delete buttons do: the update form with the request, then the
  // list reloaded.  Answers the form's response (2 when it was not called).
  int callUpdate(int request);
  // The select button: the highlighted record stays in the buffer and the browse completes.
  void takeSelect();

  QTableView* listView() const { return view_; }
  // The controls below are built only where the window shows them (else null); Close always is.
  QTabBar* tabBar() const { return tabs_; }
  QLineEdit* locatorEntry() const { return locator_; }
  QPushButton* insertButton() const { return insert_; }
  QPushButton* changeButton() const { return change_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* selectButton() const { return select_; }
  QPushButton* closeButton() const { return close_; }

 signals:
  void selectionChanged(std::int64_t row);

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  virtual std::vector<BrowseColumn> columns() const = 0;
  // The sort orders in tab order; default one order in file order.
  virtual std::vector<BrowseOrder> orders() const { return {BrowseOrder{}}; }
  // The filter over the record in the buffer.
  virtual bool acceptRecord() { return true; }
  virtual QString columnText(int column);
  // The update form the buttons call; empty: none.
  virtual QString updateProcedure() const { return {}; }
  virtual bool offersInsert() const { return true; }
  virtual bool offersChange() const { return true; }
  virtual bool offersDelete() const { return true; }
  virtual bool offersSelect() const { return request() == SelectRecord; }
  // The sort tabs show where there is a choice of order; a window may show its one order's tab.
  virtual bool showsTabs() const { return list_.orders().size() > 1; }
  virtual bool offersLocator() const { return true; }
  virtual QString caption() const { return procedureName(); }
  // Adds the subclass's own controls to the built window (layout holds, top to bottom: the
  // tabs and the locator where they show, the list, the buttons).
  virtual void addControls(QWidget* window, QBoxLayout* layout) {
    Q_UNUSED(window);
    Q_UNUSED(layout);
  }
  // After the highlight moved, with its record in the buffer (none: the buffer is as it was).
  virtual void takeNewSelection() {}
  // For every row the list takes, with its record in the buffer (BrowseList::setRowLoaded).
  virtual void takeRowLoaded() {}
  virtual void takeOrderChanged(int index) { Q_UNUSED(index); }
  // After the update form returned, before the list is read again: the request, the form's
  // response and the record it was about (the one added, or the one changed or deleted; 0 for an
  // insert that was not completed).  A window that keeps figures over its rows keeps them here.
  virtual void takeUpdated(int request, int response, std::int64_t row) {
    Q_UNUSED(request);
    Q_UNUSED(response);
    Q_UNUSED(row);
  }
  // A window that counts its rows or walks them by position reads the whole list; the others
  // read it a page at a time.
  virtual bool readsWholeList() const { return false; }

 private:
  // quiet: when the record at keepRow is still listed, it is highlighted again without
  // takeNewSelection (another window's write changed nothing the window shows of it).
  void reload(std::int64_t keepRow, int fallbackIndex, bool quiet = false);
  // Another window wrote the list's file: the list is read again, now or once this window is the
  // innermost of its context again (a form it called may be using the record buffer).
  void showWritesElsewhere();
  // Of a list read in pages: the rows before the first one held, when the learner moves above it.
  void readBefore();
  void updateButtons();
  void activateRow();

  tables::RelationManager& primary_;
  BrowseList list_;
  int selected_ = -1;
  bool filling_ = false;
  bool loaded_ = false;  // the list was read once: a reload keeps its place
  bool fromView_ = false;  // the view itself moved the highlight
  bool writtenElsewhere_ = false;  // another window wrote the file since the list was read
  int writeWatch_ = 0;
  BrowseListModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QLineEdit* locator_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace lexo
