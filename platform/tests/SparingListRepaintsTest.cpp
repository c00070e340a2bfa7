// A plain list of any window (not a browse list): the focus leaving it repaints its current cell
// (a tree its row) and its frame, not its rows and scroll bars; an editor of the list taking the
// focus keeps Qt's handling; what is on screen is what the window draws afresh.
#include "platform/window/SparingListRepaints.h"

#include "WindowDriving.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

bool sparingScreenIsCurrent(QWidget* window) {
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return !shown.isNull() && shown == fresh;
}

// A window holding the list above a button, shown and active, the list holding the focus.
struct ListWindow {
  QWidget window;
  QPushButton* button = nullptr;
  explicit ListWindow(QAbstractItemView* list) {
    window::repaintListsSparingly();
    auto* layout = new QVBoxLayout(&window);
    list->setParent(&window);
    layout->addWidget(list);
    button = new QPushButton(QStringLiteral("Preview"), &window);
    layout->addWidget(button);
    window.resize(260, 220);
    window.show();
    window.activateWindow();
  }
};

}  // namespace

TEST(SparingListRepaints, TheFocusLeavingAListRepaintsItsCurrentCellAndFrameOnly) {
  // A tree view draws the focus along the whole row; a table on its current cell.
  auto* tree = new QTreeWidget;
  tree->setColumnCount(3);
  tree->setHeaderLabels({QStringLiteral("Word"), QStringLiteral("Meaning"), QStringLiteral("Note")});
  auto* table = new QTableWidget(12, 6);
  for (int r = 0; r < 12; ++r) {
    new QTreeWidgetItem(tree, {QStringLiteral("word %1").arg(r), QStringLiteral("meaning %1").arg(r), QStringLiteral("a long note on it")});
    for (int c = 0; c < 6; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("cell %1.%2").arg(r).arg(c)));
  }
  for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{tree, table}) {
    SCOPED_TRACE(list->metaObject()->className());
    ListWindow w(list);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.windowHandle() && w.window.windowHandle()->isExposed() && w.window.isActiveWindow(), 2000);
    const QModelIndex current = list->model()->index(3, 1);
    list->setCurrentIndex(current);
    list->setFocus(Qt::MouseFocusReason);
    test::runQueuedEvents();
    ASSERT_TRUE(list->hasFocus());
    test::PaintRecord rows, bars;
    list->viewport()->installEventFilter(&rows);
    for (QScrollBar* bar : list->findChildren<QScrollBar*>()) bar->installEventFilter(&bars);
    const QRect cell = list->visualRect(current);
    const QRect row = qobject_cast<QTreeWidget*>(list) ? QRect(0, cell.top(), list->viewport()->width(), cell.height()) : cell;

    w.button->setFocus(Qt::MouseFocusReason);
    test::runQueuedEvents();
    EXPECT_FALSE(rows.region.isEmpty());
    EXPECT_TRUE(rows.region.subtracted(row).isEmpty()) << "painted " << rows.region.boundingRect().height() << " pixels high";
    EXPECT_EQ(bars.total(), 0);
    EXPECT_TRUE(sparingScreenIsCurrent(&w.window));
    list->viewport()->removeEventFilter(&rows);
  }
}

TEST(SparingListRepaints, AnEditorOfTheListTakingTheFocusMakesItsCellCurrent) {
  auto* table = new QTableWidget(4, 2);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1").arg(r * 2 + c)));
  ListWindow w(table);
  QTRY_VERIFY_WITH_TIMEOUT(w.window.windowHandle() && w.window.windowHandle()->isExposed() && w.window.isActiveWindow(), 2000);
  table->setCurrentCell(0, 0);
  table->openPersistentEditor(table->item(2, 1));
  table->setFocus(Qt::MouseFocusReason);
  test::runQueuedEvents();
  QWidget* editor = table->indexWidget(table->model()->index(2, 1));
  ASSERT_NE(editor, nullptr);
  editor->setFocus(Qt::MouseFocusReason);
  test::runQueuedEvents();
  EXPECT_EQ(table->currentIndex(), table->model()->index(2, 1));
  EXPECT_TRUE(sparingScreenIsCurrent(&w.window));
}
