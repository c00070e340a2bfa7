/*
 * Shows one table as a scrolling list and keeps the rows held, the view and the table's record
 * buffer in step. BrowseList places a read with positionOn or one of the manager's setOrder calls,
 * walks it in load or readRows, and copies each accepted record into a BrowseRow. Those reads
 * overwrite the shared buffer, so they save it first and put it back, while fetch leaves its
 * record there. BrowseListModel announces added rows to Qt, and BrowseBase turns clicks, keys,
 * tabs and typing into reload, locate or selectIndex. While the code itself changes model or
 * highlight, filling_ mutes the handlers. Columns and orders must be set before the first load, as
 * createWindow does before Ask reads the list.
 */
#include "BrowseBase.h"

#include "Procedures.h"
#include "WindowKeys.h"
#include "platform/text/Text.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <algorithm>

namespace lexo {

using tables::KeyComponent;
using tables::KeyDecl;
using tables::Record;
using tables::Status;

// ---------------------------------------------------------------------------------------------
// The rows

BrowseList::BrowseList(tables::FileManager& file) : file_(file), scratch_(file.decl()) {}

// An empty list becomes one default order without a key, so orders_ holds at least one entry
// afterwards. The chosen position is pulled into the new list: position 3 with two orders becomes
// 1.
void BrowseList::setOrders(std::vector<BrowseOrder> orders) {
  orders_ = orders.empty() ? std::vector<BrowseOrder>{BrowseOrder{}} : std::move(orders);
  order_ = std::clamp(order_, 0, int(orders_.size()) - 1);
  findKey();
}

// An index out of range keeps the present order. The rows held stay as they were read, so they
// follow the old order until the next load.
void BrowseList::setOrder(int index) {
  if (index >= 0 && index < int(orders_.size())) order_ = index;
  findKey();
}

// key_ is looked up here and kept, so this must run after each change to orders_ or order_. It is
// null for an order with an empty key name, which means file order.
void BrowseList::findKey() {
  key_ = orders_.empty() || orders_[size_t(order_)].key.isEmpty() ? nullptr : file_.decl().keyOf(orders_[size_t(order_)].key);
}

namespace {
// The value of a key component as the stored key holds it, so equal here is equal there.
QString keyValueOf(const Record& record, const KeyDecl& key, const KeyComponent& component) {
  // A slot without a field declaration is compared as text. Text is folded or clipped according to
  // the key's nocase setting; the other types are compared through their slot text.
  const tables::FieldDecl* f = record.decl().fieldOfSlot(component.slot);
  if (!f || f->type.isText()) {
    const QString& t = record.slot(component.slot).text;
    return key.nocase ? text::folded(t) : text::clipped(t);
  }
  return record.slotText(component.slot);
}
}  // namespace

// Needs a key. The callers loop up to rangeCount(), which is 0 without one, so the null key is not
// reached.
QString BrowseList::keyValue(const KeyComponent& component) const {
  return keyValueOf(file_.buffer(), *key(), component);
}

// The value passes through scratch_, so it is converted as the field would store it while the
// file's own buffer keeps its record.
QString BrowseList::rangeValue(size_t index, const KeyComponent& component) {
  scratch_.setText(component.slot, range_[index].toString());
  return keyValueOf(scratch_, *key(), component);
}

// Range values beyond the key's components are ignored: three values on a key of two components
// count as 2. Without a key the count is 0, so a range has no effect in file order.
size_t BrowseList::rangeCount() const {
  const KeyDecl* k = key();
  return k ? std::min(range_.size(), k->components.size()) : 0;
}

// Reads the buffer's present record through a field reference kept per column. A reference that is
// not valid is looked up again at the next call.
QString BrowseList::fieldText(int column) {
  // Bound at first use: a column a window fills itself may name no field of the table.
  if (columnFields_.size() != columns_.size()) columnFields_.assign(columns_.size(), tables::FieldRef());
  tables::FieldRef& f = columnFields_[size_t(column)];
  if (!f.isValid()) f = file_.buffer().field(columns_[size_t(column)].field);
  return f.str();
}

// Needs the record in the buffer. rowLoaded_ runs first because the column texts may show values
// it computes for this row.
BrowseRow BrowseList::takeRow() {
  if (rowLoaded_) rowLoaded_();
  BrowseRow row;
  row.row = file_.currentRow();
  row.texts.reserve(qsizetype(columns_.size()));
  for (int c = 0; c < int(columns_.size()); ++c) row.texts << (columnText_ ? columnText_(c) : fieldText(c));
  return row;
}

void BrowseList::reindex() {
  // Built again when first asked for: a page replaced at every locate is mostly never searched.
  indexOfRow_.clear();
  // From here indexOf builds the index again when it next needs it. A change that moves or
  // replaces rows must come through here, or old positions would be answered.
  indexed_ = false;
}

void BrowseList::load() {
  rows_.clear();
  reindex();
  // Right for a list read whole; the paged branch below sets atEnd_ again from what its read
  // found.
  atStart_ = atEnd_ = true;
  // Reading goes through the file's one buffer, so its values are kept aside and put back at the
  // end. The manager's read position is not put back.
  Record saved(file_.decl());
  saved.copyFrom(file_.buffer());
  const KeyDecl* k = key();
  const size_t rangeCount = this->rangeCount();
  // The range is converted once per load, and readRows and locate compare with these values later.
  // A new range therefore needs a load before either is used.
  rangeValues_.clear();
  for (size_t i = 0; i < rangeCount; ++i) rangeValues_.push_back(rangeValue(i, k->components[i]));
  if (paged()) {
    positionOn(nullptr);
    // A full page does not tell whether more follows. With exactly 30 rows and a page of 30,
    // atEnd_ stays false until pageAfter finds nothing more.
    atEnd_ = !readRows(true, pageRows_, rows_);
    reindex();
    file_.buffer().copyFrom(saved);
    return;
  }
  file_.setOrder(k);
  bool entered = false;
  // The whole list is read from the start of the order: records before the range are skipped, and
  // the first one after it ends the loop.
  while (file_.next() == Status::Ok) {
    if (rangeCount > 0) {
      bool inside = true;
      for (size_t i = 0; i < rangeCount && inside; ++i) inside = keyValue(k->components[i]) == rangeValues_[i];
      if (!inside) {
        if (entered) break;  // key order: the range is one run
        continue;
      }
      // Set before the filter is asked, so a record in the range that the filter refuses still
      // marks the range as reached.
      entered = true;
    }
    if (accept_ && !accept_()) continue;
    rows_.push_back(takeRow());
  }
  file_.buffer().copyFrom(saved);
}

// Overwrites the buffer, so callers save it first. Reading may go either way from here: locate
// reads forward, and then backward when nothing follows the text.
void BrowseList::positionOn(const QString* typed) {
  const KeyDecl* k = key();
  const size_t rangeCount = this->rangeCount();
  // With neither range nor text there is nothing to seek, and the read starts at the beginning of
  // the order.
  if (!k || (rangeCount == 0 && !typed)) {
    file_.setOrder(k);
    return;
  }
  // The read starts at the range's values (and the typed text after them); the key's later
  // components only order it, so it lands on the first record in the list's own order.
  Record& buffer = file_.buffer();
  buffer.clear();
  for (size_t i = 0; i < rangeCount; ++i) buffer.setText(k->components[i].slot, range_[i].toString());
  size_t leading = rangeCount;
  // The typed text takes the first component after the range. With one range value it fills
  // component 1 and leading becomes 2; if the range already fills the key, the text is left out.
  if (typed && rangeCount < k->components.size()) buffer.setText(k->components[leading++].slot, *typed);
  file_.setOrderFromBuffer(*k, int(leading));
}

// The manager must be positioned and rangeValues_ filled beforehand. False means the list ran out,
// yet out may still have received some rows. Backward reading delivers the rows nearest the start
// point first, so callers reverse them.
bool BrowseList::readRows(bool forward, int count, std::vector<BrowseRow>& out) {
  const KeyDecl* k = key();
  const size_t rangeCount = this->rangeCount();
  // The reader takes a page: the first query asks for that many rows, and later ones for more
  // when the filter leaves rows out.
  file_.setReadAhead(count);
  int taken = 0;
  while (taken < count) {
    if ((forward ? file_.next() : file_.previous()) != Status::Ok) return false;
    for (size_t i = 0; i < rangeCount; ++i)
      if (keyValue(k->components[i]) != rangeValues_[i]) return false;  // key order: the range is one run
    // Refused records do not count towards the page, so a filter that accepts few records makes
    // one page read far into the file.
    if (accept_ && !accept_()) continue;
    out.push_back(takeRow());
    ++taken;
  }
  return true;
}

void BrowseList::loadEnd() {
  if (!paged() || atEnd_) return;
  // Starting from the key's end would meet records beyond the range, and readRows would stop at
  // the first of them. The pages are therefore read on to the range's end.
  if (rangeCount() > 0) {  // a range is read on to its end
    while (!atEnd_) append(pageAfter());
    return;
  }
  rows_.clear();
  Record saved(file_.decl());
  saved.copyFrom(file_.buffer());
  file_.setOrderFromEnd(key());
  atEnd_ = true;
  // Read backwards from the end, so a page that is not full means the list's first row was reached
  // too.
  atStart_ = !readRows(false, pageRows_, rows_);
  std::reverse(rows_.begin(), rows_.end());
  reindex();
  file_.buffer().copyFrom(saved);
}

// Leaves rows_ alone and changes only atEnd_, so the model can announce the new rows before
// append() puts them in.
std::vector<BrowseRow> BrowseList::pageAfter() {
  std::vector<BrowseRow> page;
  if (!paged() || atEnd_ || rows_.empty()) return page;
  Record saved(file_.decl());
  saved.copyFrom(file_.buffer());
  if (file_.setOrderAtRow(key(), rows_.back().row) == Status::Ok) atEnd_ = !readRows(true, pageRows_, page);
  else atEnd_ = true;  // the last row held is gone: a reload reads the list again
  file_.buffer().copyFrom(saved);
  return page;
}

std::vector<BrowseRow> BrowseList::pageBefore() {
  std::vector<BrowseRow> page;
  if (!paged() || atStart_ || rows_.empty()) return page;
  Record saved(file_.decl());
  saved.copyFrom(file_.buffer());
  if (file_.setOrderAtRow(key(), rows_.front().row) == Status::Ok) atStart_ = !readRows(false, pageRows_, page);
  else atStart_ = true;
  file_.buffer().copyFrom(saved);
  // The rows came nearest first; turned round, they stand in list order for prepend().
  std::reverse(page.begin(), page.end());
  return page;
}

void BrowseList::append(std::vector<BrowseRow> rows) {
  for (BrowseRow& row : rows) {
    // An index already built stays right, as adding at the end moves no row: with 30 rows held,
    // the first new one is entered at 30.
    if (indexed_) indexOfRow_.insert(row.row, int(rows_.size()));
    rows_.push_back(std::move(row));
  }
}

void BrowseList::prepend(std::vector<BrowseRow> rows) {
  // Each row held moves down by the number added, so the positions in the index no longer hold and
  // it is dropped.
  rows_.insert(rows_.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  reindex();
}

void BrowseList::reload(std::int64_t row) {
  if (!paged() || atStart_ || rows_.empty()) {
    // The rows begin at the list's start, so it is read from there again, page by page, until at
    // least as many rows are held as before or the list ends.
    const size_t held = rows_.size();
    load();
    while (paged() && !atEnd_ && rows_.size() < held) append(pageAfter());
  } else {
    // From the first row held that is still there, as many rows as were held.
    const std::vector<BrowseRow> before = std::move(rows_);
    rows_.clear();
    reindex();
    Record saved(file_.decl());
    saved.copyFrom(file_.buffer());
    bool positioned = false;
    // The row that was first may have been deleted, so the rows are tried in turn until one can
    // still be positioned on.
    for (const BrowseRow& r : before)
      if ((positioned = file_.setOrderAtRow(key(), r.row, true) == Status::Ok)) break;
    if (positioned) {
      // Rows may lie before this one. If none do, pageBefore finds that out and sets atStart_.
      atStart_ = false;
      // The learner keeps what was scrolled into view: with 75 rows held and a page of 30, up to
      // 75 are read again.
      atEnd_ = !readRows(true, std::max(pageRows_, int(before.size())), rows_);
      reindex();
      file_.buffer().copyFrom(saved);
    } else {
      file_.buffer().copyFrom(saved);
      // None of the rows held could be positioned on, so the list starts over from its first page.
      load();
    }
  }
  if (!paged() || row <= 0 || indexOf(row) >= 0) return;
  // The row to keep lies elsewhere (a record just added): the page starts at it.
  Record saved(file_.decl());
  saved.copyFrom(file_.buffer());
  if (file_.setOrderAtRow(key(), row, true) == Status::Ok) {
    std::vector<BrowseRow> page;
    const bool more = readRows(true, pageRows_, page);
    // The row may lie outside the range or be refused by the filter. Then the page is empty or
    // begins with another record, and the rows read above stay.
    if (!page.empty() && page.front().row == row) {
      rows_ = std::move(page);
      atStart_ = false;
      atEnd_ = !more;
      reindex();
    }
  }
  file_.buffer().copyFrom(saved);
}

// Answers -1 for a row that is not held. Lists of more than 64 rows use the hash, which is built
// at the first such search after a change.
int BrowseList::indexOf(std::int64_t row) const {
  if (rows_.size() <= 64) {  // a page: looked through
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].row == row) return int(i);
    return -1;
  }
  if (!indexed_) {
    indexOfRow_.clear();
    for (int i = 0; i < int(rows_.size()); ++i) indexOfRow_.insert(rows_[size_t(i)].row, i);
    indexed_ = true;
  }
  return indexOfRow_.value(row, -1);
}

int BrowseList::locate(const QString& typed) {
  const KeyDecl* k = key();
  // The range takes the components before this position, so it is also the index of the component
  // the typed text is compared with.
  const size_t position = rangeCount();
  if (paged()) {
    if (!k || position >= k->components.size() || typed.isEmpty()) {
      // Without text the answer is the list's first row, so a list opened further down goes back
      // to its first page.
      if (!atStart_) load();
      return rows_.empty() ? -1 : 0;
    }
    Record saved(file_.decl());
    saved.copyFrom(file_.buffer());
    positionOn(&typed);
    std::vector<BrowseRow> page;
    bool more = readRows(true, pageRows_, page);
    bool last = false;
    if (page.empty()) {
      if (atEnd_ && !rows_.empty()) {  // the rows held reach the list's end: its last row
        file_.buffer().copyFrom(saved);
        return int(rows_.size()) - 1;
      }
      // Nothing at or after the text: the last page, from the text backwards.
      positionOn(&typed);
      // Positioned again because the forward read has moved the manager on. more now tells whether
      // rows lie before this page.
      more = readRows(false, pageRows_, page);
      std::reverse(page.begin(), page.end());
      last = true;
    }
    file_.buffer().copyFrom(saved);
    // A row the list already holds is highlighted there; otherwise the page replaces the rows.
    if (!last && !page.empty() && indexOf(page.front().row) >= 0) return indexOf(page.front().row);
    rows_ = std::move(page);
    reindex();
    // A page found forwards starts in the middle as far as is known. If it holds 12 of 30 rows,
    // atStart_ is false and atEnd_ true; a last page that came up short has both true.
    atStart_ = last && !more;
    atEnd_ = last || !more;
    if (rows_.empty()) return -1;
    return last ? int(rows_.size()) - 1 : 0;
  }
  if (rows_.empty()) return -1;
  if (!k || position >= k->components.size() || typed.isEmpty()) return 0;
  // Read from the typed text on (the later components only order), until a record the list
  // holds: records the list leaves out are passed over.
  Record& buffer = file_.buffer();
  Record saved(file_.decl());
  saved.copyFrom(buffer);
  positionOn(&typed);
  int found = -1;
  // The list is held whole here, so rows_ stays as it is and only the index of the row is sought.
  while (file_.next() == Status::Ok) {
    bool inside = true;
    for (size_t i = 0; i < position && inside; ++i) inside = keyValue(k->components[i]) == rangeValues_[i];
    if (!inside) break;
    found = indexOf(file_.currentRow());
    if (found >= 0) break;
  }
  buffer.copyFrom(saved);
  return found < 0 ? int(rows_.size()) - 1 : found;
}

// Answers false for an index outside the rows, so callers may pass -1 for no highlight, and also
// when the record can no longer be read.
bool BrowseList::fetch(int index) {
  if (index < 0 || index >= int(rows_.size())) return false;
  return file_.fetchRow(rows_[size_t(index)].row) == Status::Ok;
}

// ---------------------------------------------------------------------------------------------
// The window

int BrowseListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(list_.rows().size()); }

bool BrowseListModel::canFetchMore(const QModelIndex& parent) const {
  // An empty list has no last row to read on from, so it offers nothing more.
  return !parent.isValid() && list_.paged() && !list_.atEnd() && !list_.rows().empty();
}

void BrowseListModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  // The page is read before anything is announced, since Qt must be told the exact rows first: 12
  // new rows after 30 held are announced as 30 to 41. An empty page has set atEnd_, so the view
  // stops asking.
  std::vector<BrowseRow> page = list_.pageAfter();
  if (page.empty()) return;
  const int first = int(list_.rows().size());
  beginInsertRows({}, first, first + int(page.size()) - 1);
  list_.append(std::move(page));
  endInsertRows();
}

// The answer tells the caller how far each row held has moved down, so it can correct its own
// positions.
int BrowseListModel::fetchBefore() {
  std::vector<BrowseRow> page = list_.pageBefore();
  if (page.empty()) return 0;
  const int added = int(page.size());
  beginInsertRows({}, 0, added - 1);
  list_.prepend(std::move(page));
  endInsertRows();
  return added;
}

int BrowseListModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return int(std::count_if(list_.columns().begin(), list_.columns().end(), [](const BrowseColumn& c) { return !c.internal; }));
}

// Internal columns are passed over without being counted. With a shown, an internal and a shown
// column, view column 1 is list column 2.
int BrowseListModel::listColumnOf(int shownColumn) const {
  for (int c = 0, shown = 0; c < int(list_.columns().size()); ++c)
    if (!list_.columns()[size_t(c)].internal && shown++ == shownColumn) return c;
  return -1;
}

// The reverse of listColumnOf: it counts the shown columns before this one, so list column 2 of
// that example is view column 1.
int BrowseListModel::shownColumnOf(int listColumn) const {
  if (listColumn < 0 || listColumn >= int(list_.columns().size()) || list_.columns()[size_t(listColumn)].internal) return -1;
  int shown = 0;
  for (int c = 0; c < listColumn; ++c) shown += list_.columns()[size_t(c)].internal ? 0 : 1;
  return shown;
}

QVariant BrowseListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const QStringList& texts = list_.rows()[size_t(index.row())].texts;
  const int column = listColumnOf(index.column());
  return column >= 0 && column < texts.size() ? texts[column] : QString();
}

QVariant BrowseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  const int column = listColumnOf(section);
  return column >= 0 ? QVariant(list_.columns()[size_t(column)].header) : QVariant();
}

BrowseBase::BrowseBase(Context& context, const QString& procedureName, tables::RelationManager& primary)
    : WindowManager(context, procedureName), primary_(primary), list_(primary.file()) {}

BrowseBase::~BrowseBase() {
  // The watch's callback holds this object, so it must end before the object goes. 0 means Ask
  // never set one.
  if (writeWatch_) tables::unwatchWrites(writeWatch_);
}

void BrowseBase::showWritesElsewhere() {
  if (!writtenElsewhere_ || !window() || !window()->isVisible()) return;
  // writtenElsewhere_ stays set here, which lets eventFilter try again when the window is
  // activated.
  if (WindowManager::activeWindowOf(context()) != window()) return;  // again when it is activated
  reload(selectedRow(), selected_, true);
}

void BrowseBase::openTables() { addTable(primary_); }

QString BrowseBase::columnText(int column) { return list_.fieldText(column); }

QWidget* BrowseBase::createWindow() {
  // The tabs, the model and the column widths below read the list's columns and orders, so these
  // are set before any control is built.
  list_.setColumns(columns());
  list_.setOrders(orders());
  list_.setFilter([this] { return acceptRecord(); });
  list_.setColumnText([this](int column) { return columnText(column); });
  list_.setRowLoaded([this] { takeRowLoaded(); });
  list_.setPageRows(readsWholeList() ? 0 : BrowseList::WindowPageRows);

  auto* w = new QWidget;
  w->setObjectName(procedureName());
  w->setWindowTitle(caption());
  auto* layout = new QVBoxLayout(w);

  // Only the controls the window shows are built: none waits hidden.
  if (showsTabs()) {
    tabs_ = new QTabBar(w);
    tabs_->setObjectName(QStringLiteral("CurrentTab"));
    for (const BrowseOrder& order : list_.orders()) tabs_->addTab(order.tab);
    layout->addWidget(tabs_);
    // Connected after the tabs are added, as QTabBar makes its first tab current by itself and
    // that must not sort the list.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
      if (!filling_) setSortOrder(index);
    });
  }

  if (offersLocator()) {
    auto* locatorRow = new QHBoxLayout;
    auto* locatorLabel = new QLabel(QStringLiteral("Locate:"), w);
    locator_ = new QLineEdit(w);
    locator_->setObjectName(QStringLiteral("Locator"));
    locatorLabel->setBuddy(locator_);
    locatorRow->addWidget(locatorLabel);
    locatorRow->addWidget(locator_, 1);
    layout->addLayout(locatorRow);
    // textEdited reports typing only, so the clear() in setSortOrder does not start a search.
    connect(locator_, &QLineEdit::textEdited, this, &BrowseBase::locate);
  }

  view_ = new QTableView(w);
  view_->setObjectName(QStringLiteral("Browse"));
  model_ = new BrowseListModel(list_, view_);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the next control; the arrow keys move within the list.
  view_->setTabKeyNavigation(false);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  for (int c = 0; c < int(list_.columns().size()); ++c)
    if (const int shown = model_->shownColumnOf(c); shown >= 0 && list_.columns()[size_t(c)].width > 0)
      view_->setColumnWidth(shown, list_.columns()[size_t(c)].width);
  // Key presses arrive at the view but wheel events at its viewport, so eventFilter has to watch
  // both.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  window::declareKeyGroup(w, QStringLiteral("Enter in the list"), QStringLiteral("opens the highlighted row"));
  // The scroll bar moved to its top by the learner (dragged, clicked or wheeled): the rows before
  // the first one held are read, once the move is done.
  connect(view_->verticalScrollBar(), &QScrollBar::actionTriggered, view_, [this, view = view_](int) {
    // Qt emits actionTriggered before the bar's value has changed, so the value is looked at from
    // the event loop.
    QMetaObject::invokeMethod(
        view,
        [this, view] {
          const QScrollBar* bar = view->verticalScrollBar();
          if (bar->value() == bar->minimum()) readBefore();
        },
        Qt::QueuedConnection);
  });
  layout->addWidget(view_, 1);
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (filling_) return;
            // The view moved the highlight itself (a click, a key): scrolling it now would slide
            // another row under a click still being handled, which would then be highlighted.
            const QScopedValueRollback<bool> fromView(fromView_, true);
            selectIndex(current.isValid() ? current.row() : -1);
          });
  connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) activateRow();
  });

  auto* buttons = new QHBoxLayout;
  // A button that is not offered stays null, which is why updateButtons tests each pointer.
  auto button = [&](const QString& text, const char* name, bool offered, auto clicked) -> QPushButton* {
    if (!offered) return nullptr;
    auto* b = new QPushButton(text, w);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, clicked);
    return b;
  };
  select_ = button(QStringLiteral("&Select"), "Select", offersSelect(), [this] { takeSelect(); });
  insert_ = button(QStringLiteral("&Insert"), "Insert", offersInsert(), [this] { callUpdate(InsertRecord); });
  change_ = button(QStringLiteral("&Change"), "Change", offersChange(), [this] { callUpdate(ChangeRecord); });
  delete_ = button(QStringLiteral("&Delete"), "Delete", offersDelete(), [this] { callUpdate(DeleteRecord); });
  buttons->addStretch(1);
  close_ = button(QStringLiteral("&Close"), "Close", true, [this] { post(); });
  window::setButtonRole(close_, window::ButtonRole::Close);
  layout->addLayout(buttons);

  addControls(w, layout);
  w->resize(520, 360);
  return w;
}

int BrowseBase::Ask() {
  reload(0, 0);
  // The list's file could not be opened (held by another user past the wait, or unreadable): the
  // refusal has been told, and the window goes without ever showing.
  if (!primary_.file().isPhysicallyOpen()) return LevelNotify;
  if (view_) view_->setFocus();
  // A second Ask keeps the watch that is already there.
  if (!writeWatch_)
    writeWatch_ = tables::watchWrites([this](const QString& file, const tables::FileManager& writer) {
      // This browse's own manager and other files are ignored. While the flag is set, further
      // writes are ignored too, so a run of writes queues one reload.
      if (&writer == &primary() || writtenElsewhere_ || file != primary().fileName()) return;
      writtenElsewhere_ = true;
      // Queued, so the list is not read again in the middle of the other manager's write.
      QMetaObject::invokeMethod(this, [this] { showWritesElsewhere(); }, Qt::QueuedConnection);
    });
  return WindowManager::Ask();
}

void BrowseBase::reload(std::int64_t keepRow, int fallbackIndex, bool quiet) {
  writtenElsewhere_ = false;
  filling_ = true;
  if (model_) model_->beginReset();
  // Only a paged list read before can keep its place. Clearing loaded_ beforehand makes the next
  // reload start at the first page.
  if (list_.paged() && loaded_) list_.reload(keepRow);
  else list_.load();
  loaded_ = true;
  if (model_) model_->endReset();
  filling_ = false;
  const int count = int(list_.rows().size());
  int index = keepRow > 0 ? list_.indexOf(keepRow) : -1;
  // Leaves early, without takeNewSelection or the selectionChanged signal, so the window does not
  // show its fields again.
  if (quiet && index >= 0 && view_) {
    selected_ = index;
    filling_ = true;
    view_->selectionModel()->setCurrentIndex(model_->index(index, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    filling_ = false;
    list_.fetch(index);  // current again, for the window's requests on it
    updateButtons();
    return;
  }
  // After the last of five rows is deleted, fallbackIndex 4 is pulled to 3, the new last row. An
  // empty list gives -1.
  if (index < 0) index = count == 0 ? -1 : std::clamp(fallbackIndex, 0, count - 1);
  selectIndex(index);
}

void BrowseBase::refresh() { reload(selectedRow(), selected_); }

std::int64_t BrowseBase::selectedRow() const {
  return selected_ >= 0 && selected_ < int(list_.rows().size()) ? list_.rows()[size_t(selected_)].row : 0;
}

// An index too large lands on the last row, 7 of three rows becoming 2, and -1 clears the
// highlight. The record is fetched before the buttons, takeNewSelection and the signal, so they
// find it in the buffer. They run even when the index is unchanged.
void BrowseBase::selectIndex(int index) {
  const int count = int(list_.rows().size());
  selected_ = count == 0 ? -1 : std::clamp(index, -1, count - 1);
  if (view_ && !fromView_) {
    filling_ = true;
    if (selected_ >= 0) {
      const QModelIndex at = model_->index(selected_, 0);
      view_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      view_->scrollTo(at);
    } else {
      view_->selectionModel()->clear();
    }
    filling_ = false;
  }
  if (selected_ >= 0) list_.fetch(selected_);
  updateButtons();
  takeNewSelection();
  emit selectionChanged(selectedRow());
}

void BrowseBase::setSortOrder(int index) {
  if (index < 0 || index >= int(list_.orders().size())) return;
  list_.setOrder(index);
  // The tab is moved only when the call did not come from it, and filling_ keeps its signal from
  // calling back here.
  if (tabs_ && tabs_->currentIndex() != index) {
    filling_ = true;
    tabs_->setCurrentIndex(index);
    filling_ = false;
  }
  if (locator_) locator_->clear();
  // setOrder left the rows alone, so selectedRow() still names the record highlighted under the
  // old order.
  reload(selectedRow(), selected_);
  takeOrderChanged(index);
}

void BrowseBase::locate(const QString& text) {
  // A list read in pages reads the page at the text in place of the rows it held.
  if (list_.paged() && model_) {
    // The search may replace all the rows, so the view is told to drop what it knows of them
    // before it starts.
    filling_ = true;
    model_->beginReset();
  }
  const int index = list_.locate(text);
  if (list_.paged() && model_) {
    model_->endReset();
    filling_ = false;
  }
  // On a list read whole, -1 means it is empty and the highlight is left alone; a paged list may
  // just have lost its rows, so the highlight is cleared.
  if (index >= 0) selectIndex(index);
  else if (list_.paged()) selectIndex(-1);
}

void BrowseBase::readBefore() {
  if (!model_ || !list_.paged() || list_.atStart()) return;
  // rowAt answers -1 when no row lies at the top edge; that counts as row 0.
  const int top = std::max(view_->rowAt(0), 0);
  filling_ = true;
  const int added = model_->fetchBefore();
  filling_ = false;
  if (added == 0) return;
  // The rows shown stay where they were; the highlight keeps its record.
  if (selected_ >= 0) selected_ += added;
  // With row 0 at the top and 30 rows added, row 30 is scrolled to the top: the same record as
  // before.
  view_->scrollTo(model_->index(top + added, 0), QAbstractItemView::PositionAtTop);
}

void BrowseBase::updateButtons() {
  // In view mode, or without an update form, insert, change and delete are all disabled. The
  // locator needs a key and is disabled in file order.
  const bool writable = request() != ViewRecord && !updateProcedure().isEmpty();
  const bool hasRow = selected_ >= 0;
  if (insert_) insert_->setEnabled(writable);
  if (change_) change_->setEnabled(writable && hasRow);
  if (delete_) delete_->setEnabled(writable && hasRow);
  if (select_) select_->setEnabled(hasRow);
  if (locator_) locator_->setEnabled(list_.key() != nullptr);
}

int BrowseBase::callUpdate(int formRequest) {
  const bool needsRecord = formRequest == ChangeRecord || formRequest == DeleteRecord;
  // Change and delete read the record afresh first; if it can no longer be read, the form is not
  // called and the answer is that of a cancelled request.
  if (request() == ViewRecord || updateProcedure().isEmpty() || (needsRecord && !list_.fetch(selected_))) {
    context().GlobalResponse = RequestCancelled;
    return RequestCancelled;
  }
  // Taken before the call, because the reload afterwards needs the old record and position to
  // place the highlight.
  const std::int64_t before = selectedRow();
  const int position = selected_;
  context().GlobalRequest = formRequest;
  procedures::call(context(), updateProcedure());
  const int response = context().GlobalResponse;
  std::int64_t keep = before;
  // The added record is still the manager's current one here, so its row id must be taken before
  // the reload reads other records.
  if (response == RequestCompleted && formRequest == InsertRecord) keep = primary().currentRow();
  // A deleted record cannot be kept, so 0 lets the highlight fall to the same position.
  if (response == RequestCompleted && formRequest == DeleteRecord) keep = 0;
  takeUpdated(formRequest, response, formRequest == InsertRecord ? (response == RequestCompleted ? keep : 0) : before);
  reload(keep, position);
  if (view_) view_->setFocus();
  // Set again so that the caller reads the form's answer whatever takeUpdated and the reload ran
  // in between.
  context().GlobalResponse = response;
  return response;
}

void BrowseBase::takeSelect() {
  // Fetched again so that the caller finds the highlighted record in the buffer. If that fails,
  // the window stays open.
  if (!list_.fetch(selected_)) return;
  setResponse(RequestCompleted);
  post();
}

// Where a record is being chosen, Enter or a double click selects it, even if the window offers
// Change too.
void BrowseBase::activateRow() {
  if (offersSelect()) takeSelect();
  else if (offersChange()) callUpdate(ChangeRecord);
}

bool BrowseBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::WindowActivate && writtenElsewhere_)
    QMetaObject::invokeMethod(this, [this] { showWritesElsewhere(); }, Qt::QueuedConnection);
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      activateRow();
      // The key is used up here, so neither the view nor the window acts on it as well.
      return true;
    }
    // A list read whole holds each row already, so the view's own key handling is enough for it.
    if (list_.paged()) {
      const bool control = keyEvent->modifiers() & Qt::ControlModifier;
      // Above the first row held, or at the list's ends: the rows there are read first.
      if ((key == Qt::Key_Up && selected_ <= 0) || (key == Qt::Key_PageUp && view_->rowAt(0) <= 0)) readBefore();
      if (key == Qt::Key_Home && control && !list_.atStart()) {
        loaded_ = false;  // from the list's start, not from the rows held
        reload(0, 0);
        return true;
      }
      if (key == Qt::Key_End && control && !list_.atEnd()) {
        filling_ = true;
        model_->beginReset();
        list_.loadEnd();
        model_->endReset();
        filling_ = false;
        // The last row held is now the list's last row, so it takes the highlight.
        selectIndex(int(list_.rows().size()) - 1);
        return true;
      }
      // The next page is added before the view handles the key, so there is a row below for the
      // highlight to move to. The event is then passed on.
      if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && selected_ >= int(list_.rows().size()) - 1 &&
          model_->canFetchMore({}))
        model_->fetchMore({});
    }
  }
  // The type first: while the window is torn down the view is no longer a scroll area, and its
  // last events must not ask it for its viewport.
  if (event->type() == QEvent::Wheel && watched == view_->viewport() && list_.paged() &&
      static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 && view_->rowAt(0) <= 0)
    readBefore();
  return WindowManager::eventFilter(watched, event);
}

}  // namespace lexo
