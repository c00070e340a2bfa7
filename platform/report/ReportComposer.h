// Puts printed bands on pages: the page header when a page begins, detail bands down the detail
// area, the page footer when a page ends, and a band that does not fit continued on the next
// page (a band with wrapped or rich text is split between its lines).
//
// What must stay true: each finished page goes to the output at once and is not kept, so a long
// report needs no more memory than one page.  An empty report still gives one page with its
// header and footer.
#pragma once

#include "ReportLayout.h"

#include <QString>

namespace lexo::report {

struct PageGeometry {
  QSize paper{8500, 11000};
  QRect header{740, 1000, 7208, 1156};
  QRect detail{750, 2135, 7198, 8656};
  QRect footer{740, 10792, 7208, 219};
};

// Where finished pages go.  A false answer stops the report; error() then says why.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual bool begin() { return true; }
  virtual bool addPage(const Page& page) = 0;
  virtual bool finish() { return true; }
  // The report was cancelled or failed: nothing may be left behind.
  virtual void abandon() {}
  virtual QString error() const { return QString(); }
  // How the pages for this output are measured: by fonts, or on a character grid.
  virtual const LayoutMeasure& measure() const { return fontMeasure(); }
};

class ReportComposer {
 public:
  ReportComposer(const PageGeometry& geometry, const Band* header, const Band* footer, PageSink& sink);

  void setFirstPageNumber(int number) { pageNumber_ = number; }
  // The number of the page being filled (the footer shows it).
  int pageNumber() const { return pageNumber_; }
  int pagesDone() const { return pagesDone_; }
  bool failed() const { return failed_; }

  // Evaluates the band and puts it on the page; false when the output failed.
  bool print(const Band& detail);
  // Ends the last page (or makes the one page of an empty report).
  bool finish();

  // A band evaluated into items at the band's own coordinates; its height grows with its
  // wrapped texts.  On a character grid every item sits on its row and the band is as tall as
  // the rows it fills.
  struct Laid {
    std::vector<PageItem> items;
    int height = 0;
  };
  static Laid layOut(const Band& band, int width, const LayoutMeasure& measure = fontMeasure());
  // The same into a band laid out before, whose room it reuses.
  static void layOut(const Band& band, int width, const LayoutMeasure& measure, Laid& into);

 private:
  // The band's texts as given (one per text control, in order) instead of asking the band.
  static void layOutAnew(const Band& band, int width, const LayoutMeasure& measure, Laid& laid,
                         std::vector<QString>* texts);
  // Where a band that fits goes straight onto the page, without being laid out apart first.
  struct Placement {
    std::vector<PageItem>* into;
    int x, y, band, room;
    bool placed = false;
  };
  static bool layOutOnKeptShape(const Band& band, int width, const CharacterGrid& grid,
                                const LayoutMeasure& measure, Laid& laid, Placement* placement);
  static void placeItem(PageItem& item, int x, int y, int band);
  bool startPage();
  bool endPage();
  void place(Laid& laid, int x, int y, std::vector<PageItem>& into);

  PageGeometry geometry_;
  const Band* header_;
  const Band* footer_;
  PageSink& sink_;
  const LayoutMeasure& measure_;
  Page page_;
  bool pageOpen_ = false;
  bool failed_ = false;
  int pageNumber_ = 1;
  int pagesDone_ = 0;
  Laid detailLaid_, frameLaid_;  // the bands being placed, their room kept from band to band
  int cursor_ = 0;  // y in the detail area of the next band
  int bandsOnPage_ = 0;
};

}  // namespace lexo::report
