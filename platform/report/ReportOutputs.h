// The outputs of a report: pages painted on any paint device (PDF, printer, preview), the PDF
// file with its document information, the plain-text file, and the page spool the preview
// reads from.
//
// What must stay true: a file output writes to a temporary file beside the target and puts it
// in place only when the report finished, so a cancelled or failed report leaves no file (and
// an older file of that name untouched).  Pages are written as they come; none is kept.
#pragma once

#include "ReportComposer.h"

#include <QPainter>
#include <QTemporaryFile>
#include <memory>

class QPdfWriter;

namespace lexo::report {

// Draws a page: unitsToDevice device pixels per thousandth of an inch.
void paintPage(QPainter& painter, const Page& page, double unitsToDevice);

// Where a report's page lies on a printer's paper of another size: whole and centred, made
// smaller only where it would not fit (never larger), in thousandths of an inch of the paper.
struct PagePlacement {
  double scale = 1;
  QPointF offset;
  bool operator==(const PagePlacement&) const = default;
};
PagePlacement placeOnPaper(QSize page, QSize paper);
// Draws the page placed so on the paper (the preview of a printer and the printout alike).
void paintOnPaper(QPainter& painter, const Page& page, QSize paper, double unitsToDevice);

struct DocumentInfo {
  QString title = QStringLiteral("Report");
  QString author;
  QString subject;
  QString keywords;
  QString creator = QStringLiteral("Alexobasic");
  QString producer;
};

class PdfOutput : public PageSink {
 public:
  PdfOutput(const QString& localPath, const DocumentInfo& info);
  ~PdfOutput() override;
  bool begin() override;
  bool addPage(const Page& page) override;
  bool finish() override;
  void abandon() override;
  QString error() const override { return error_; }

  // Replaces the document information of a PDF file (the writer sets only part of it).
  static bool setDocumentInfo(const QString& from, const QString& to, const DocumentInfo& info, QString* error);

 private:
  QString path_;
  DocumentInfo info_;
  QString error_;
  std::unique_ptr<QTemporaryFile> drawn_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  bool firstPage_ = true;
};

// The characters the plain-text output draws with.
namespace textchars {
inline const char16_t* const CheckOff = u"[_]";
inline const char16_t* const CheckOn = u"[X]";
inline const char16_t* const RadioOff = u"(_)";
inline const char16_t* const RadioOn = u"(*)";
// Corners top-left, top-right, bottom-left, bottom-right; horizontal; vertical.
inline constexpr char16_t TopLeft = u'/', TopRight = u'\\', BottomLeft = u'\\', BottomRight = u'/';
inline constexpr char16_t Horizontal = u'-', Vertical = u'|';
// Shading from dark to light.
inline constexpr char16_t Shades[5] = {u'\u2588', u'\u2593', u'\u2592', u'\u2591', u' '};
}  // namespace textchars

class TextOutput : public PageSink {
 public:
  // A page's items are placed on a grid of this many columns and rows per inch.
  static constexpr int ColumnsPerInch = 12;
  static constexpr int RowsPerInch = 6;

  explicit TextOutput(const QString& localPath);
  ~TextOutput() override;
  bool begin() override;
  bool addPage(const Page& page) override;
  bool finish() override;
  void abandon() override;
  QString error() const override { return error_; }
  // Pages for the text file are laid out on its character grid, without fonts.
  const LayoutMeasure& measure() const override { return gridMeasure(); }

  // The text lines of one page (for the file and for tests).
  static QStringList pageLines(const Page& page);

 private:
  QString path_;
  std::unique_ptr<QTemporaryFile> file_;  // beside the target, put in its place when finished
  QString error_;
  bool firstPage_ = true;
  QString pageText_;  // one page's characters; its room is kept from page to page
};

// The pages of a previewed report, kept in a temporary file and read back one at a time.
class PageSpool : public PageSink {
 public:
  bool begin() override;
  bool addPage(const Page& page) override;
  void abandon() override;
  QString error() const override { return error_; }
  int pageCount() const { return int(offsets_.size()); }
  Page page(int index);

 private:
  QTemporaryFile file_;
  std::vector<qint64> offsets_;
  QString error_;
};

}  // namespace lexo::report
