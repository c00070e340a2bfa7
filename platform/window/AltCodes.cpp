#include "AltCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace lexo::window {

namespace {

// Codes 128 to 255 of the DOS code page the chart's numbers are taken from.
constexpr char16_t UpperHalf[129] =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

// The digit a number-pad key stands for, with Num Lock on or off; -1 for any other key.
int padDigit(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::KeypadModifier)) return -1;
  switch (event.key()) {
    case Qt::Key_0: case Qt::Key_Insert: return 0;
    case Qt::Key_1: case Qt::Key_End: return 1;
    case Qt::Key_2: case Qt::Key_Down: return 2;
    case Qt::Key_3: case Qt::Key_PageDown: return 3;
    case Qt::Key_4: case Qt::Key_Left: return 4;
    case Qt::Key_5: case Qt::Key_Clear: return 5;
    case Qt::Key_6: case Qt::Key_Right: return 6;
    case Qt::Key_7: case Qt::Key_Home: return 7;
    case Qt::Key_8: case Qt::Key_Up: return 8;
    case Qt::Key_9: case Qt::Key_PageUp: return 9;
    default: return -1;
  }
}

bool isEntry(const QObject* o) {
  return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
         qobject_cast<const QPlainTextEdit*>(o);
}

class AltCodeWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (!watched->isWidgetType() || !isEntry(watched)) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease && key.key() == Qt::Key_Alt) {
      if (entry_ != watched || digits_ == 0) {
        reset();
        return false;
      }
      const QChar letter = altCodeLetter(code_);
      QPointer<QWidget> entry = static_cast<QWidget*>(watched);
      reset();
      if (!letter.isNull()) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(entry, &typed);
      }
      return true;  // Alt let go after a code opens no menu
    }
    const int digit = padDigit(key);
    if (digit < 0 || !(key.modifiers() & Qt::AltModifier)) return false;
    if (type == QEvent::ShortcutOverride) {
      event->accept();  // the digit belongs to the code, not to a shortcut
      return true;
    }
    if (type == QEvent::KeyPress) {
      if (entry_ != watched) reset();
      entry_ = watched;
      code_ = std::min(code_ * 10 + digit, 100000);
      ++digits_;
    }
    return true;
  }

 private:
  void reset() {
    entry_ = nullptr;
    code_ = 0;
    digits_ = 0;
  }
  QObject* entry_ = nullptr;  // compared only, never used
  int code_ = 0;
  int digits_ = 0;
};

}  // namespace

QChar altCodeLetter(int code) {
  if (code < 1 || code > 255) return {};
  if (code < 128) return code < 32 ? QChar() : QChar(code);
  return QChar(UpperHalf[code - 128]);
}

void installAltCodes() {
  static QPointer<AltCodeWatcher> watcher;  // goes with the application object that owns it
  if (watcher || !qApp) return;
  watcher = new AltCodeWatcher(qApp);
  qApp->installEventFilter(watcher);
}

}  // namespace lexo::window
