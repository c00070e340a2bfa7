/*
 * Fills a window's controls from its table of texts, finding each control by object name. One path
 * shows the table's own wording. The other handles one keyed row at a time: it puts the row's key,
 * kind and label into the shared GLO fields, runs a registration callback, then reads the
 * translated texts back from GLO. The two public translation overloads differ only in that
 * callback.
 */
#include "WindowTexts.h"

#include "TextTranslation.h"
#include "dictionary/Globals.h"

#include <QAbstractButton>
#include <QLabel>

namespace lexo::common {

using dictionary::GLO;

namespace {
QWidget* controlOf(QWidget* window, const char* name) {
  return window ? window->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}
}  // namespace

const WindowText* findWindowText(WindowTexts texts, QStringView control) {
  // The first match wins, so a second row with the same control name is not reached here.
  for (const WindowText& t : texts)
    if (control == QLatin1String(t.control)) return &t;
  return nullptr;
}

QString captionOf(WindowTexts texts, QStringView control) {
  const WindowText* t = findWindowText(texts, control);
  return t ? QString::fromUtf8(t->caption) : QString();
}

QString tipOf(WindowTexts texts, QStringView control) {
  const WindowText* t = findWindowText(texts, control);
  return t ? QString::fromUtf8(t->tip) : QString();
}

void setCaption(QWidget* control, const QString& caption) {
  // qobject_cast returns null for a null pointer, so a missing control falls through both
  // branches.
  if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(caption);
  else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(caption);
}

void applyWindowTexts(QWidget* window, WindowTexts texts) {
  for (const WindowText& t : texts) {
    QWidget* control = controlOf(window, t.control);
    if (!control) continue;
    control->setToolTip(QString::fromUtf8(t.tip));
    setCaption(control, QString::fromUtf8(t.caption));
  }
}

namespace {
template <typename Register>
void translateEach(QWidget* window, WindowTexts texts, Register registerTooltip) {
  for (const WindowText& t : texts) {
    if (!t.key) continue;
    // These fields are the callback's input, so they must be set before it runs, and its results
    // are read before the next row's turn.
    GLO.MessageGetter = t.key;
    GLO.MessageType = t.kind;
    GLO.MessageField = t.label;
    registerTooltip();
    QWidget* control = controlOf(window, t.control);
    if (!control) continue;
    control->setToolTip(GLO.MessageTip.clipped());
    if (t.captionToo) setCaption(control, GLO.MessageText.clipped());
  }
}
}  // namespace

void translateWindowTexts(Context& context, const TooltipCopy& copy, QWidget* window, WindowTexts texts) {
  translateEach(window, texts, [&] { RegisterTooltip(context, copy); });
}

void translateWindowTexts(Context& context, TooltipsAddedLater& registrations, QWidget* window, WindowTexts texts) {
  translateEach(window, texts, [&] { registrations.registerTooltip(context); });
}

}  // namespace lexo::common
