#include "BrowseBase.h"

#include "Procedures.h"
#include "platform/text/Text.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

void BrowseList::setOrders(std::vector<BrowseOrder> orders) {
  orders_ = orders.empty() ? std::vector<BrowseOrder>{BrowseOrder{}} : std::move(orders);
  order_ = std::clamp(order_, 0, int(orders_.size()) - 1);
}

void BrowseList::setOrder(int index) {
  if (index >= 0 && index < int(orders_.size())) order_ = index;
}

const KeyDecl* BrowseList::key() const {
  if (orders_.empty() || orders_[size_t(order_)].key.isEmpty()) return nullptr;
  return file_.decl().keyOf(orders_[size_t(order_)].key);
}

namespace {
// The value of a key component as the stored key holds it, so equal here is equal there.
QString keyValueOf(const Record& record, const KeyDecl& key, const KeyComponent& component) {
  const tables::FieldDecl* f = record.decl().fieldOfSlot(component.slot);
  if (!f || f->type.isText()) {
    const QString& t = record.slot(component.slot).text;
    return key.nocase ? text::folded(t) : text::clipped(t);
  }
  return record.slotText(component.slot);
}
}  // namespace

QString BrowseList::keyValue(const KeyComponent& component) const {
  return keyValueOf(file_.buffer(), *key(), component);
}

QString BrowseList::rangeValue(size_t index, const KeyComponent& component) {
  scratch_.setText(component.slot, range_[index].toString());
  return keyValueOf(scratch_, *key(), component);
}

void BrowseList::load() {
  rows_.clear();
  indexOfRow_.clear();
  Record saved(file_.decl());
  saved.copyFrom(file_.buffer());
  const KeyDecl* k = key();
  const size_t rangeCount = k ? std::min(range_.size(), k->components.size()) : 0;
  std::vector<QString> wanted;
  for (size_t i = 0; i < rangeCount; ++i) wanted.push_back(rangeValue(i, k->components[i]));
  file_.setOrder(k);
  bool entered = false;
  while (file_.next() == Status::Ok) {
    if (rangeCount > 0) {
      bool inside = true;
      for (size_t i = 0; i < rangeCount && inside; ++i) inside = keyValue(k->components[i]) == wanted[i];
      if (!inside) {
        if (entered) break;  // key order: the range is one run
        continue;
      }
      entered = true;
    }
    if (accept_ && !accept_()) continue;
    if (rowLoaded_) rowLoaded_();
    BrowseRow row;
    row.row = file_.currentRow();
    for (int c = 0; c < int(columns_.size()); ++c)
      row.texts << (columnText_ ? columnText_(c) : file_.buffer().field(columns_[size_t(c)].field).str());
    if (k && rangeCount < k->components.size()) row.locatorValue = keyValue(k->components[rangeCount]);
    indexOfRow_.insert(row.row, int(rows_.size()));
    rows_.push_back(std::move(row));
  }
  file_.buffer().copyFrom(saved);
}

int BrowseList::indexOf(std::int64_t row) const { return indexOfRow_.value(row, -1); }

int BrowseList::locate(const QString& typed) {
  if (rows_.empty()) return -1;
  const KeyDecl* k = key();
  const size_t position = k ? std::min(range_.size(), k->components.size()) : 0;
  if (!k || position >= k->components.size() || typed.isEmpty()) return 0;
  // Read by the key's leading part only (range values, then the typed text), so the later
  // components cannot hide a record whose locator value matches.
  locatorKey_ = *k;
  locatorKey_.components.resize(position + 1);
  locatorKey_.optional = false;
  std::vector<QString> wanted;
  for (size_t i = 0; i < position; ++i) wanted.push_back(rangeValue(i, k->components[i]));
  Record& buffer = file_.buffer();
  Record saved(file_.decl());
  saved.copyFrom(buffer);
  buffer.clear();
  for (size_t i = 0; i < position; ++i) buffer.setText(k->components[i].slot, range_[i].toString());
  buffer.setText(k->components[position].slot, typed);
  file_.setOrderFromBuffer(locatorKey_);
  int found = -1;
  while (file_.next() == Status::Ok) {
    bool inside = true;
    for (size_t i = 0; i < position && inside; ++i) inside = keyValue(k->components[i]) == wanted[i];
    if (!inside) break;
    found = indexOf(file_.currentRow());
    if (found >= 0) break;  // records the list leaves out are passed over
  }
  file_.setOrder(nullptr);  // the manager keeps no pointer to the temporary key
  buffer.copyFrom(saved);
  if (found < 0) return int(rows_.size()) - 1;
  // Records with the same locator value read in file order here, but the list orders them by
  // the later components: land on the first of them.
  while (found > 0 && rows_[size_t(found - 1)].locatorValue == rows_[size_t(found)].locatorValue) --found;
  return found;
}

bool BrowseList::fetch(int index) {
  if (index < 0 || index >= int(rows_.size())) return false;
  return file_.fetchRow(rows_[size_t(index)].row) == Status::Ok;
}

// ---------------------------------------------------------------------------------------------
// The window

int BrowseListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(list_.rows().size()); }

int BrowseListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(list_.columns().size());
}

QVariant BrowseListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const QStringList& texts = list_.rows()[size_t(index.row())].texts;
  return index.column() < texts.size() ? texts[index.column()] : QString();
}

QVariant BrowseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= int(list_.columns().size())) return {};
  return list_.columns()[size_t(section)].header;
}

BrowseBase::BrowseBase(Context& context, const QString& procedureName, tables::RelationManager& primary)
    : WindowManager(context, procedureName), primary_(primary), list_(primary.file()) {}

BrowseBase::~BrowseBase() = default;

void BrowseBase::openTables() { addTable(primary_); }

QString BrowseBase::columnText(int column) {
  return primary().buffer().field(list_.columns()[size_t(column)].field).str();
}

QWidget* BrowseBase::createWindow() {
  list_.setColumns(columns());
  list_.setOrders(orders());
  list_.setFilter([this] { return acceptRecord(); });
  list_.setColumnText([this](int column) { return columnText(column); });
  list_.setRowLoaded([this] { takeRowLoaded(); });

  auto* w = new QWidget;
  w->setObjectName(procedureName());
  w->setWindowTitle(caption());
  auto* layout = new QVBoxLayout(w);

  tabs_ = new QTabBar(w);
  tabs_->setObjectName(QStringLiteral("CurrentTab"));
  for (const BrowseOrder& order : list_.orders()) tabs_->addTab(order.tab);
  tabs_->setVisible(list_.orders().size() > 1);
  layout->addWidget(tabs_);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!filling_) setSortOrder(index);
  });

  auto* locatorRow = new QHBoxLayout;
  auto* locatorLabel = new QLabel(QStringLiteral("Locate:"), w);
  locator_ = new QLineEdit(w);
  locator_->setObjectName(QStringLiteral("Locator"));
  locatorLabel->setBuddy(locator_);
  locatorRow->addWidget(locatorLabel);
  locatorRow->addWidget(locator_, 1);
  layout->addLayout(locatorRow);
  connect(locator_, &QLineEdit::textEdited, this, &BrowseBase::locate);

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
  for (int c = 0; c < int(list_.columns().size()); ++c) {
    if (list_.columns()[size_t(c)].width > 0) view_->setColumnWidth(c, list_.columns()[size_t(c)].width);
    view_->setColumnHidden(c, list_.columns()[size_t(c)].internal);
  }
  view_->installEventFilter(this);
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
  auto button = [&](const QString& text, const char* name, bool offered) {
    auto* b = new QPushButton(text, w);
    b->setObjectName(QString::fromLatin1(name));
    b->setVisible(offered);
    buttons->addWidget(b);
    return b;
  };
  select_ = button(QStringLiteral("&Select"), "Select", offersSelect());
  insert_ = button(QStringLiteral("&Insert"), "Insert", offersInsert());
  change_ = button(QStringLiteral("&Change"), "Change", offersChange());
  delete_ = button(QStringLiteral("&Delete"), "Delete", offersDelete());
  buttons->addStretch(1);
  close_ = button(QStringLiteral("&Close"), "Close", true);
  layout->addLayout(buttons);
  connect(select_, &QPushButton::clicked, this, &BrowseBase::takeSelect);
  connect(insert_, &QPushButton::clicked, this, [this] { callUpdate(InsertRecord); });
  connect(change_, &QPushButton::clicked, this, [this] { callUpdate(ChangeRecord); });
  connect(delete_, &QPushButton::clicked, this, [this] { callUpdate(DeleteRecord); });
  connect(close_, &QPushButton::clicked, this, [this] { post(); });

  addControls(w, layout);
  w->resize(520, 360);
  return w;
}

int BrowseBase::Ask() {
  reload(0, 0);
  if (view_) view_->setFocus();
  return WindowManager::Ask();
}

void BrowseBase::reload(std::int64_t keepRow, int fallbackIndex) {
  filling_ = true;
  if (model_) model_->beginReset();
  list_.load();
  if (model_) model_->endReset();
  filling_ = false;
  const int count = int(list_.rows().size());
  int index = keepRow > 0 ? list_.indexOf(keepRow) : -1;
  if (index < 0) index = count == 0 ? -1 : std::clamp(fallbackIndex, 0, count - 1);
  selectIndex(index);
}

void BrowseBase::refresh() { reload(selectedRow(), selected_); }

std::int64_t BrowseBase::selectedRow() const {
  return selected_ >= 0 && selected_ < int(list_.rows().size()) ? list_.rows()[size_t(selected_)].row : 0;
}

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
  if (tabs_ && tabs_->currentIndex() != index) {
    filling_ = true;
    tabs_->setCurrentIndex(index);
    filling_ = false;
  }
  if (locator_) locator_->clear();
  reload(selectedRow(), selected_);
  takeOrderChanged(index);
}

void BrowseBase::locate(const QString& text) {
  const int index = list_.locate(text);
  if (index >= 0) selectIndex(index);
}

void BrowseBase::updateButtons() {
  if (!insert_) return;
  const bool writable = request() != ViewRecord && !updateProcedure().isEmpty();
  const bool hasRow = selected_ >= 0;
  insert_->setEnabled(writable);
  change_->setEnabled(writable && hasRow);
  delete_->setEnabled(writable && hasRow);
  select_->setEnabled(hasRow);
  if (locator_) locator_->setEnabled(list_.key() != nullptr);
}

int BrowseBase::callUpdate(int formRequest) {
  const bool needsRecord = formRequest == ChangeRecord || formRequest == DeleteRecord;
  if (request() == ViewRecord || updateProcedure().isEmpty() || (needsRecord && !list_.fetch(selected_))) {
    context().GlobalResponse = RequestCancelled;
    return RequestCancelled;
  }
  const std::int64_t before = selectedRow();
  const int position = selected_;
  context().GlobalRequest = formRequest;
  procedures::call(context(), updateProcedure());
  const int response = context().GlobalResponse;
  std::int64_t keep = before;
  if (response == RequestCompleted && formRequest == InsertRecord) keep = primary().currentRow();
  if (response == RequestCompleted && formRequest == DeleteRecord) keep = 0;
  reload(keep, position);
  if (view_) view_->setFocus();
  context().GlobalResponse = response;
  return response;
}

void BrowseBase::takeSelect() {
  if (!list_.fetch(selected_)) return;
  setResponse(RequestCompleted);
  post();
}

void BrowseBase::activateRow() {
  if (offersSelect()) takeSelect();
  else if (offersChange()) callUpdate(ChangeRecord);
}

bool BrowseBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      activateRow();
      return true;
    }
  }
  return WindowManager::eventFilter(watched, event);
}

}  // namespace lexo
