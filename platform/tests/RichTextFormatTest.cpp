// The stored form of rich-text fields: what the toolbar can set comes back as it was, a text
// without formatting stays plain, nothing typed is lost, and the form stays small enough for the
// 500- and 1000-character fields.
#include "platform/window/RichTextControl.h"
#include "platform/window/RichTextFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <functional>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// Everything the editor's tools can change, block by block and run by run.
QString signature(const QTextDocument& document) {
  // Both sides of a round trip go through this one function, so two documents count as equal when
  // their block text, alignment, indent, list and run formats print alike. What it doesn't print,
  // such as a run's strikeout, can differ unnoticed.
  QStringList out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat bf = block.blockFormat();
    // The mask drops the left, leading and absolute flags, so a block with no alignment set and
    // one set to left both print 0, while centred prints 4. A block in a list prints 0 for its own
    // indent, as the list's indent is printed last. List styles are negative numbers in Qt, so 0
    // there means no list.
    QString line = QStringLiteral("[%1] align=%2 indent=%3 list=%4/%5 |")
                       .arg(block.text())
                       .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeading & ~Qt::AlignLeft & ~Qt::AlignAbsolute))
                       .arg(block.textList() ? 0 : bf.indent())
                       .arg(block.textList() ? int(block.textList()->format().style()) : 0)
                       .arg(block.textList() ? block.textList()->format().indent() : 0);
    // An empty block has no fragments, so the character format it carries for later typing is not
    // compared.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // Any weight above normal counts as bold. Font, size and colours are printed when the
      // property is present, so a colour left unset gives an empty string and differs from an
      // explicit black, "#000000".
      line += QStringLiteral(" {%1 b%2 i%3 u%4 %5 %6 %7 %8}")
                  .arg(it.fragment().text())
                  .arg(f.fontWeight() > QFont::Normal)
                  .arg(f.fontItalic())
                  .arg(f.fontUnderline())
                  .arg(f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList().join(',') : QString())
                  .arg(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0)
                  .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString())
                  .arg(f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush
                           ? f.background().color().name()
                           : QString());
    }
    out << line;
  }
  return out.join(QLatin1Char('\n'));
}

QTextCharFormat charFormat(std::function<void(QTextCharFormat&)> set) {
  // Starts from an empty format so that just the properties the callback sets are present;
  // signature() tells an absent property from a set one.
  QTextCharFormat f;
  set(f);
  return f;
}

struct Case {
  const char* what;
  // Gets a cursor at the start of an empty document that already holds one empty block.
  std::function<void(QTextCursor&)> write;
  bool plain;  // stored as plain text
};

TEST(RichTextFormat, WhatTheToolsSetComesBackAsItWas) {
  // A row marked plain must be stored without markup. Typed tags have no formatting, yet their row
  // is not plain.
  const Case cases[] = {
      {"plain text with spaces and tabs", [](QTextCursor& c) { c.insertText(QStringLiteral("two  spaces\tand a tab")); },
       true},
      {"paragraphs with an empty one between",
       [](QTextCursor& c) {
         c.insertText(QStringLiteral("first"));
         c.insertBlock();
         c.insertBlock();
         c.insertText(QStringLiteral("third"));
       },
       true},
      {"typed markup stays the characters typed",
       [](QTextCursor& c) { c.insertText(QStringLiteral("<b>not bold</b> & <p>")); }, false},
      {"bold, italic and underline runs",
       [](QTextCursor& c) {
         c.insertText(QStringLiteral("a "));
         c.insertText(QStringLiteral("bold"), charFormat([](auto& f) { f.setFontWeight(QFont::Bold); }));
         // The explicit empty format ends the bold run; without it, the inserted text would take
         // over the format before the cursor.
         c.insertText(QStringLiteral(" "), QTextCharFormat());
         c.insertText(QStringLiteral("it"), charFormat([](auto& f) { f.setFontItalic(true); }));
         // Follows "it" with no space between, so the run boundary falls inside a word.
         c.insertText(QStringLiteral("all"), charFormat([](auto& f) {
                        f.setFontItalic(true);
                        f.setFontUnderline(true);
                        f.setFontWeight(QFont::Bold);
                      }));
       },
       false},
      {"font, size, colour and highlight",
       [](QTextCursor& c) {
         c.insertText(QStringLiteral("x"), charFormat([](auto& f) {
                        f.setFontFamilies({QStringLiteral("DejaVu Serif")});
                        f.setFontPointSize(14);
                        f.setForeground(QColor(200, 0, 0));
                        f.setBackground(QColor(255, 255, 0));
                      }));
       },
       false},
      {"alignments and an indent",
       [](QTextCursor& c) {
         // insertBlock() starts a new block each time, so the document's first block stays empty
         // and has to survive the round trip as well.
         for (auto a : {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify}) {
           QTextBlockFormat b;
           b.setAlignment(a);
           c.insertBlock(b);
           c.insertText(QStringLiteral("aligned"));
         }
         // A fresh block format keeps the justified alignment of the last pass out of the indented
         // paragraph.
         QTextBlockFormat b;
         b.setIndent(2);
         c.insertBlock(b);
         c.insertText(QStringLiteral("indented"));
       },
       false},
      {"every list style, an empty item and text after",
       [](QTextCursor& c) {
         c.insertText(QStringLiteral("before"));
         for (auto style : {QTextListFormat::ListDisc, QTextListFormat::ListCircle, QTextListFormat::ListSquare,
                            QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
                            QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
                            QTextListFormat::ListUpperRoman}) {
           // A default block format leaves the previous list. insertList() then opens a block of
           // its own, so each pass adds four: an empty plain one, then the items "one", empty and
           // "three".
           c.insertBlock(QTextBlockFormat());
           c.insertList(style);
           c.insertText(QStringLiteral("one"));
           // Called without a format, insertBlock() copies the current block's format, list
           // membership included; the first call makes the empty item, the second the item for
           // "three".
           c.insertBlock();
           c.insertBlock();
           c.insertText(QStringLiteral("three"));
         }
         // Without the default format "after" would become another item of the last list.
         c.insertBlock(QTextBlockFormat());
         c.insertText(QStringLiteral("after"));
       },
       false},
      {"a line break inside a paragraph",
       [](QTextCursor& c) {
         c.insertText(QStringLiteral("bold"), charFormat([](auto& f) { f.setFontWeight(QFont::Bold); }));
         // U+2028 is Qt's line separator: it breaks the line but stays in the same block, where a
         // newline would start a new one. The text after it continues in bold.
         c.insertText(QString(QChar(0x2028)) + QStringLiteral("next line"));
       },
       false},
  };
  for (const auto& c : cases) {
    QTextDocument written;
    QTextCursor cursor(&written);
    c.write(cursor);
    const QString stored = storedRichText(written);
    EXPECT_EQ(!isStoredRichText(stored), c.plain) << c.what << "\n" << stored.toStdString();

    QTextDocument read;
    readStoredRichText(read, stored);
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(signature(read).toStdString(), signature(written).toStdString()) << c.what << "\n" << stored.toStdString();
    EXPECT_EQ(plainTextOfStored(stored).toStdString(), written.toPlainText().toStdString()) << c.what;

    // Plain rows are left out because setHtml() would read them as HTML and collapse the double
    // space and the paragraph breaks.
    if (!c.plain) {
      // Anything that renders Qt rich text reads the stored field the same way.
      QTextDocument viaQt;
      viaQt.setHtml(stored);
      EXPECT_EQ(signature(viaQt).toStdString(), signature(written).toStdString()) << c.what;
    }
  }
}

TEST(RichTextFormat, StaysSmallWhereQtsOwnFormWouldNotFit) {
  QTextEdit edit;
  edit.setHtml(QStringLiteral("A <b>bold</b> word."));
  const QString stored = storedRichText(*edit.document());
  EXPECT_LT(stored.size(), 100) << stored.toStdString();
  EXPECT_GT(edit.toHtml().size(), 400);  // what storing toHtml() would have cost
}

TEST(RichTextFormat, OlderFieldsWithQtsFullFormAreReadAsRichText) {
  QTextEdit edit;
  edit.setHtml(QStringLiteral("<p>An <i>old</i> note</p>"));
  const QString old = edit.toHtml();
  QTextDocument read;
  readStoredRichText(read, old);
  EXPECT_EQ(read.toPlainText(), QStringLiteral("An old note"));
  // Storing the document again gives the compact form, recognised by its prefix, whatever form it
  // was read from.
  EXPECT_EQ(storedRichText(read).left(int(qstrlen(StoredRichTextPrefix))), QString::fromLatin1(StoredRichTextPrefix));
}

TEST(RichTextControl, ReportsATextTooLongForItsFieldInsteadOfCuttingIt) {
  RichTextControl control;
  control.setStoredLimit(20);
  control.setStoredText(QStringLiteral("short"));
  EXPECT_TRUE(control.fitsStoredLimit());
  EXPECT_FALSE(control.isChanged());
  QTextCursor cursor = control.editor()->textCursor();
  // The cursor starts at position 0, so without this move the text would go in front of "short".
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral(" and now far too long"));
  EXPECT_TRUE(control.isChanged());
  EXPECT_FALSE(control.fitsStoredLimit());
  // 5 characters plus 21 make 26, over the limit of 20, and the whole text is still returned.
  EXPECT_EQ(control.storedText(), QStringLiteral("short and now far too long"));
  EXPECT_EQ(control.storedLength(), control.storedText().size());
}

// A list showing again the record it shows sets the same text again: the document is left as it
// is, but whatever changed it since (typing, a text set through the editor) is put right.
TEST(RichTextControl, TheSameStoredTextAgainIsNotReadAnewUnlessTheDocumentChanged) {
  const QString stored = QStringLiteral("A <b>bold</b> note");
  const struct {
    const char* what;
    std::function<void(RichTextControl&)> between;
    bool readAgain;
  } cases[] = {
      {"nothing changed", [](RichTextControl&) {}, false},
      {"typed into",
       [](RichTextControl& c) {
         QTextCursor cursor = c.editor()->textCursor();
         cursor.movePosition(QTextCursor::End);
         cursor.insertText(QStringLiteral(" typed"));
       },
       true},
      {"a text set through the editor", [](RichTextControl& c) { c.editor()->setPlainText(QStringLiteral("other")); }, true},
  };
  for (const auto& c : cases) {
    RichTextControl control;
    control.setStoredText(stored);
    // Taken before the change in between, as the text that setting the stored form again must
    // bring back.
    const QString shown = control.editor()->toPlainText();
    c.between(control);
    int reads = 0;
    // Connected after the change in between, so that its signals are not counted. One reading may
    // signal more than once, hence the test for more than zero.
    QObject::connect(control.editor()->document(), &QTextDocument::contentsChanged, [&] { ++reads; });
    control.setStoredText(stored);
    EXPECT_EQ(reads > 0, c.readAgain) << c.what;
    EXPECT_EQ(control.editor()->toPlainText(), shown) << c.what;
    EXPECT_FALSE(control.isChanged()) << c.what;
    // Holds in all three cases, whether or not the text was read again.
    EXPECT_EQ(control.editor()->textCursor().position(), 0) << c.what;
  }
}

}  // namespace
