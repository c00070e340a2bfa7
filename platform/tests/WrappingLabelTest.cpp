// A word-wrapped label that keeps its measures answers exactly what QLabel answers for the label as
// it stands, whatever changed since it last measured.
#include "platform/window/WrappingLabel.h"

#include <QApplication>
#include <QFont>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace lexo::window {
namespace {

// Uses a plain QLabel as the oracle: no expected pixel heights are written down, so the checks
// hold for whatever font and style the machine has. One test asks heightForWidth directly,
// measuring before a change so that any remembered answer is there to go stale, then measuring
// again. The other goes through a QVBoxLayout and compares the resulting window minimum and label
// geometry.
const QString LongText = QStringLiteral(
    "Listen to the sentence, then write what you heard in the box below and press Check to see "
    "whether every word is right.");

// The same change made to a plain wrapped label and to ours.
struct Change {
  const char* what;
  // Called through the base type, and QLabel's setters are not virtual, so a setter redeclared in
  // WrappingLabel would be bypassed here.
  std::function<void(QLabel&)> make;
};

TEST(WrappingLabel, AnswersAsAPlainWrappedLabelBeforeAndAfterEachChange) {
  const std::vector<Change> changes = {
      {"text", [](QLabel& l) { l.setText(LongText + LongText); }},
      {"shorter text", [](QLabel& l) { l.setText(QStringLiteral("Short")); }},
      {"font", [](QLabel& l) {
         QFont f = l.font();
         f.setPointSize(f.pointSize() + 6);
         l.setFont(f);
       }},
      {"rich text", [](QLabel& l) {
         l.setTextFormat(Qt::RichText);
         l.setText(QStringLiteral("<b>") + LongText + QStringLiteral("</b>"));
       }},
      {"margin", [](QLabel& l) { l.setMargin(20); }},
      {"indent", [](QLabel& l) { l.setIndent(40); }},
      {"contents margins", [](QLabel& l) { l.setContentsMargins(30, 10, 30, 10); }},
      {"frame", [](QLabel& l) {
         l.setFrameShape(QFrame::Box);
         l.setLineWidth(8);
       }},
      {"wrapping off", [](QLabel& l) { l.setWordWrap(false); }},
  };
  // 120 comes twice, so a width is asked again after others have been measured in between.
  const std::vector<int> widths = {60, 120, 240, 480, 120};
  for (const Change& change : changes) {
    // Fresh labels for each entry keep one change from carrying over into the next.
    QLabel plain(LongText);
    plain.setWordWrap(true);
    WrappingLabel ours(LongText);
    for (int w : widths) ASSERT_EQ(ours.heightForWidth(w), plain.heightForWidth(w)) << "before " << change.what << ", width " << w;
    change.make(plain);
    change.make(ours);
    for (int w : widths) EXPECT_EQ(ours.heightForWidth(w), plain.heightForWidth(w)) << "after " << change.what << ", width " << w;
  }
}

TEST(WrappingLabel, ALayoutGivesItTheHeightAPlainWrappedLabelGets) {
  QWidget plainWindow, ourWindow;
  auto* plain = new QLabel(LongText, &plainWindow);
  plain->setWordWrap(true);
  auto* ours = new WrappingLabel(LongText, &ourWindow);
  for (auto [window, label] : {std::pair<QWidget*, QLabel*>{&plainWindow, plain}, {&ourWindow, ours}}) {
    auto* column = new QVBoxLayout(window);
    column->addWidget(label);
    window->resize(200, 50);
    // The windows are never shown, so the layout has to be run by hand before sizes can be
    // compared.
    column->activate();
  }
  EXPECT_EQ(ourWindow.minimumSize(), plainWindow.minimumSize());
  EXPECT_EQ(ours->geometry(), plain->geometry());
  ours->setText(QStringLiteral("Two words"));
  plain->setText(QStringLiteral("Two words"));
  // activate() only redoes a layout that has been invalidated, so stale geometry here means the
  // text change never reached it.
  for (QWidget* window : {&plainWindow, &ourWindow}) window->layout()->activate();
  EXPECT_EQ(ourWindow.minimumSize(), plainWindow.minimumSize());
  EXPECT_EQ(ours->geometry(), plain->geometry());
}

}  // namespace
}  // namespace lexo::window
