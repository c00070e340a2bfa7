// Column headings kept whole by the window layer: a column narrower than its heading grows to it,
// at once and whenever the program narrows it again; a wide column, a hidden one and the stretched
// last one are left as they are.
#include "platform/window/WholeHeadings.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lexo;

namespace {

TEST(WholeHeadings, ANarrowColumnGrowsToItsHeadingAndOnlyThat) {
  struct Case {
    const char* what;
    std::function<void(QTableView*)> before;  // what the window does before it shows
    std::function<void(QTableView*)> after;   // and after
    int column;
    enum { Whole, Unchanged } expect;
    int width = 0;  // the width expected unchanged
  };
  const Case cases[] = {
      {"narrower than its heading", [](QTableView* v) { v->setColumnWidth(0, 20); }, {}, 0, Case::Whole},
      {"made narrower once shown", {}, [](QTableView* v) { v->setColumnWidth(1, 15); }, 1, Case::Whole},
      {"wider than its heading", [](QTableView* v) { v->setColumnWidth(1, 300); }, {}, 1, Case::Unchanged, 300},
      {"hidden", [](QTableView* v) {
         v->setColumnWidth(0, 20);
         v->setColumnHidden(0, true);
       },
       {}, 0, Case::Unchanged, 0},
      {"heading made longer", [](QTableView* v) { v->setColumnWidth(0, 80); },
       [](QTableView* v) { v->model()->setHeaderData(0, Qt::Horizontal, QStringLiteral("Have Mailed to the Teacher")); }, 0,
       Case::Whole},
  };
  window::keepHeadingsWhole();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Have Mailed"), QStringLiteral("Sub Theme NO"), QStringLiteral("Reference")});
    auto view = std::make_unique<QTableView>();
    view->setModel(&model);
    view->horizontalHeader()->setStretchLastSection(true);
    view->resize(700, 200);
    if (c.before) c.before(view.get());
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    if (c.after) c.after(view.get());
    QHeaderView* header = view->horizontalHeader();
    if (c.expect == Case::Whole) {
      EXPECT_GE(header->sectionSize(c.column), header->sectionSizeHint(c.column));
    } else if (c.width > 0) {
      EXPECT_EQ(header->sectionSize(c.column), c.width);
    } else {
      EXPECT_TRUE(header->isSectionHidden(c.column));
    }
  }
}

}  // namespace
