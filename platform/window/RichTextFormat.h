// The stored form of a rich-text field, shared by every pane, editor and report that shows one.
//
// A field holds either plain text or a compact subset of Qt rich text that begins with
// StoredRichTextPrefix.  Plain text is stored whenever the text has no formatting at all (so a
// learner's unformatted note stays readable in any list or mail); otherwise each paragraph is
// written with only what differs from the default: alignment, indent, list style, bold, italic,
// underline, font, size, colour and highlight.  Qt's own HTML export spends ~500 characters on
// boilerplate, which would not fit a 500- or 1000-character field at all.
//
// What must stay true:
// - readStoredRichText(storedRichText(doc)) gives the same text with the same paragraph and
//   character formats that the toolbar can set (tested as a table of cases).
// - The compact form is HTML that QTextDocument::setHtml reads the same way, so a report or
//   another tool can render a stored field without this file.
// - Plain text that looks like markup ("<b>" typed by a learner) is stored in the compact form
//   with its characters escaped, so it reads back as the characters typed.
// - Older fields that hold Qt's full HTML are still read as rich text.
// - Nothing here cuts a text: a caller that must fit a field width checks storedLength against it
//   and tells the learner (RichTextControl::fitsStoredLimit).
#pragma once

#include <QString>

class QTextDocument;

namespace lexo {

inline constexpr const char* StoredRichTextPrefix = "<style>p,li{white-space:pre-wrap}p,ul,ol{margin:0}</style><body>";

// The field's text for the document: plain text when nothing is formatted, else the compact form.
QString storedRichText(const QTextDocument& document);
// Fills the document from a stored field (compact form, older full HTML, or plain text).
void readStoredRichText(QTextDocument& document, const QString& stored);
// The field's text without its formatting.
QString plainTextOfStored(const QString& stored);
// True when the stored field is rich text rather than plain text.
bool isStoredRichText(const QString& stored);

}  // namespace lexo
