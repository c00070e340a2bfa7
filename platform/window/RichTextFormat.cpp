/*
 * Converts between a QTextDocument and the single string kept in a field. Writing goes down in
 * levels: storedRichText decides between plain and compact form and walks the paragraphs,
 * blockText writes one paragraph, and fragmentText writes one run of equally formatted characters.
 * The test for formatting and the writers use the same small helpers, so a property is mostly
 * judged alike in both places. Reading is left to Qt's own HTML parser, with isStoredRichText
 * choosing between it and the plain text path.
 */
#include "RichTextFormat.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace lexo {
namespace {

const QString& prefix() {
  static const QString text = QString::fromLatin1(StoredRichTextPrefix);
  return text;
}

bool hasBrush(const QTextCharFormat& format, int property) {
  // A format can carry the property with a NoBrush brush, whose colour is black; without the style
  // test that would be written as a real colour.
  return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

// HexRgb leaves out the alpha, so a half-transparent red is written as #ff0000.
QString colourName(const QBrush& brush) { return brush.color().name(QColor::HexRgb); }

QStringList fontFamilies(const QTextCharFormat& format) {
  if (!format.hasProperty(QTextFormat::FontFamilies)) return {};
  return format.fontFamilies().toStringList();
}

bool isBold(const QTextCharFormat& format) {
  // Every weight above Normal counts and is written as the same b tag, so DemiBold reads back as
  // Bold.
  return format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() > QFont::Normal;
}

bool hasCharacterFormat(const QTextCharFormat& format) {
  return isBold(format) || format.fontItalic() || format.fontUnderline() || !fontFamilies(format).isEmpty() ||
         (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) ||
         hasBrush(format, QTextFormat::ForegroundBrush) || hasBrush(format, QTextFormat::BackgroundBrush);
}

QString alignmentName(Qt::Alignment alignment) {
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignHCenter) return QStringLiteral("center");
  if (horizontal & Qt::AlignJustify) return QStringLiteral("justify");
  if ((horizontal & Qt::AlignRight) && !(horizontal & Qt::AlignLeading)) return QStringLiteral("right");
  if ((horizontal & Qt::AlignTrailing) && !(horizontal & Qt::AlignAbsolute)) return QStringLiteral("right");
  // Left is the default and gets no name, so it neither counts as formatting nor costs characters
  // in the field.
  return {};
}

bool hasBlockFormat(const QTextBlock& block) {
  const QTextBlockFormat format = block.blockFormat();
  return block.textList() != nullptr || format.indent() > 0 || !alignmentName(format.alignment()).isEmpty();
}

bool hasFormatting(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Tested apart from the fragments because an empty paragraph has none, yet may be centred or
    // indented.
    if (hasBlockFormat(block)) return true;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid() && hasCharacterFormat(it.fragment().charFormat())) return true;
  }
  return false;
}

QString escaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  // One pass over the characters, so an ampersand produced here is not escaped again: "<b>"
  // becomes "&lt;b&gt;". Quotes stay as they are, since the result is used as element content, not
  // inside an attribute.
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&': out += QStringLiteral("&amp;"); break;
      case '<': out += QStringLiteral("&lt;"); break;
      case '>': out += QStringLiteral("&gt;"); break;
      // Qt's line separator breaks a line inside a paragraph; br keeps both lines in the same
      // paragraph.
      case 0x2028: out += QStringLiteral("<br>"); break;
      default: out += c;
    }
  }
  return out;
}

QString fragmentText(const QTextFragment& fragment) {
  const QTextCharFormat format = fragment.charFormat();
  QStringList style;
  const QStringList families = fontFamilies(format);
  // Only the first family is kept. An apostrophe in its name would end the quoted CSS value early,
  // so it is removed.
  if (!families.isEmpty()) style << QStringLiteral("font-family:'%1'").arg(QString(families.first()).remove(QLatin1Char('\'')));
  if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
    style << QStringLiteral("font-size:%1pt").arg(format.fontPointSize());
  if (hasBrush(format, QTextFormat::ForegroundBrush)) style << QStringLiteral("color:") + colourName(format.foreground());
  if (hasBrush(format, QTextFormat::BackgroundBrush))
    style << QStringLiteral("background-color:") + colourName(format.background());

  QString open;
  QString close;
  if (!style.isEmpty()) {
    open += QStringLiteral("<span style=\"%1\">").arg(style.join(QLatin1Char(';')));
    // Closing tags are prepended while opening tags are appended, which nests them properly: bold,
    // underlined red text gives <span style="color:#ff0000"><b><u>text</u></b></span>.
    close.prepend(QStringLiteral("</span>"));
  }
  const auto wrap = [&](bool on, const char* tag) {
    if (!on) return;
    open += QStringLiteral("<%1>").arg(QLatin1String(tag));
    close.prepend(QStringLiteral("</%1>").arg(QLatin1String(tag)));
  };
  wrap(isBold(format), "b");
  wrap(format.fontItalic(), "i");
  wrap(format.fontUnderline(), "u");
  return open + escaped(fragment.text()) + close;
}

QString listOpenTag(const QTextListFormat& format) {
  QString tag;
  switch (format.style()) {
    case QTextListFormat::ListCircle: tag = QStringLiteral("ul type=\"circle\""); break;
    case QTextListFormat::ListSquare: tag = QStringLiteral("ul type=\"square\""); break;
    case QTextListFormat::ListDecimal: tag = QStringLiteral("ol"); break;
    case QTextListFormat::ListLowerAlpha: tag = QStringLiteral("ol type=\"a\""); break;
    case QTextListFormat::ListUpperAlpha: tag = QStringLiteral("ol type=\"A\""); break;
    case QTextListFormat::ListLowerRoman: tag = QStringLiteral("ol type=\"i\""); break;
    case QTextListFormat::ListUpperRoman: tag = QStringLiteral("ol type=\"I\""); break;
    default: tag = QStringLiteral("ul"); break;
  }
  // Depth 1 is what a bare list tag means, so only deeper lists state it; a circle list at depth 2
  // opens with <ul type="circle" style="-qt-list-indent:2">.
  if (format.indent() > 1) tag += QStringLiteral(" style=\"-qt-list-indent:%1\"").arg(format.indent());
  return QLatin1Char('<') + tag + QLatin1Char('>');
}

QString listCloseTag(const QTextListFormat& format) {
  // These styles must match the ol cases of listOpenTag; a numbered style added to only one of the
  // two gives mismatched tags.
  const int style = format.style();
  const bool ordered = style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
                       style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
                       style == QTextListFormat::ListUpperRoman;
  return ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
}

QString blockText(const QTextBlock& block) {
  const bool item = block.textList() != nullptr;
  const QString tag = item ? QStringLiteral("li") : QStringLiteral("p");
  QString attributes;
  const QString align = alignmentName(block.blockFormat().alignment());
  if (!align.isEmpty()) attributes += QStringLiteral(" align=\"%1\"").arg(align);
  QStringList style;
  if (!item && block.blockFormat().indent() > 0)
    style << QStringLiteral("-qt-block-indent:%1").arg(block.blockFormat().indent());
  // An empty paragraph has to say so, or the reader drops it.
  const bool empty = block.length() <= 1;
  // The block's length includes its paragraph separator, so a paragraph without text has length 1.
  if (empty) style << QStringLiteral("-qt-paragraph-type:empty");
  if (!style.isEmpty()) attributes += QStringLiteral(" style=\"%1\"").arg(style.join(QLatin1Char(';')));

  QString content;
  if (empty) {
    content = QStringLiteral("<br>");
  } else {
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid()) content += fragmentText(it.fragment());
  }
  // The three-argument arg fills all places in one pass. Chained calls would also replace a "%2"
  // that the learner typed in the content.
  return QStringLiteral("<%1%2>%3</%1>").arg(tag, attributes, content);
}

}  // namespace

QString storedRichText(const QTextDocument& document) {
  const QString plain = document.toPlainText();
  // Unformatted text that looks like markup must not be stored plain, because isStoredRichText
  // would later take it for HTML.
  if (!hasFormatting(document) && !Qt::mightBeRichText(plain)) return plain;

  // The prefix sets white-space to pre-wrap, which keeps repeated spaces that HTML would otherwise
  // collapse.
  QString out = prefix();
  QTextList* openList = nullptr;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextList* list = block.textList();
    // Lists are compared by object, so two different lists in a row are closed and opened
    // separately. For a paragraph, two items and a paragraph, the tag opens before the first item
    // and closes before the last paragraph. Lists are not nested in the output; their depth is in
    // the opening tag.
    if (list != openList) {
      if (openList) out += listCloseTag(openList->format());
      if (list) out += listOpenTag(list->format());
      openList = list;
    }
    out += blockText(block);
  }
  // A document that ends inside a list has no later paragraph to close it.
  if (openList) out += listCloseTag(openList->format());
  return out + QStringLiteral("</body>");
}

// The second test recognises full HTML without the prefix.
bool isStoredRichText(const QString& stored) { return stored.startsWith(prefix()) || Qt::mightBeRichText(stored); }

// Either call replaces the document's whole content and resets its undo history.
void readStoredRichText(QTextDocument& document, const QString& stored) {
  if (isStoredRichText(stored))
    document.setHtml(stored);
  else
    document.setPlainText(stored);
}

QString plainTextOfStored(const QString& stored) {
  if (!isStoredRichText(stored)) return stored;
  // A temporary document lets Qt's parser resolve tags and entities, so the result follows the
  // same reading rules as readStoredRichText.
  QTextDocument document;
  document.setHtml(stored);
  return document.toPlainText();
}

}  // namespace lexo
