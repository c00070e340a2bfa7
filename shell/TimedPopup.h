// The short message windows that close by themselves: one class for the whole family, driven by
// the table of members in TimedPopup.cpp.
//
// What must stay true: each member is registered under its exact procedure name; it shows what
// the caller put into the globals at the moment it opens, each line cut at its field's width;
// it reads no table and writes no global; it closes on its first timer event, on a left click,
// left double-click or right click anywhere on it (its child widgets included), or when it
// loses the focus after having been active.  Its position is kept under its procedure name by
// the window manager.  Pictures come from the installation's "\Icons\" folder of the data tree;
// a missing picture shows nothing.
#pragma once

#include "platform/window/WindowManager.h"

#include <QPixmap>
#include <QString>
#include <vector>

namespace lexo::shell {

// The cartoon of the installation that the no-records popup and the about box show.
inline constexpr const char* CartoonPicture = "Cartoon.gif";

class TimedPopup : public WindowManager {
  Q_OBJECT

 public:
  // Where a line's text comes from.
  enum class Source { Message1, Message2, Message3, SmileyMessage1, SmileyMessage2, UserName, Fixed };

  struct Line {
    Source source = Source::Fixed;
    const char16_t* text = nullptr;  // the fixed text (Source::Fixed)
    int width = 50;                  // characters shown at most
    int pointSize = 0;               // 0: the window's font size
    bool bold = false;
    bool italic = false;
    const char* colour = nullptr;  // nullptr: the window's text colour
    Qt::Alignment alignment = Qt::AlignLeft;
    bool besidePicture = false;  // in the picture's row instead of above or below it
    bool readOnlyField = false;  // a read-only entry field instead of a plain text
  };

  // What a member does when its window opens, beyond showing itself.
  enum class Opening { Plain, HiddenStudentPhoto, PictureFromDataDrive, PictureAsGiven };

  struct Member {
    const char* procedure;
    int timer;  // hundredths of a second
    bool border;
    const char16_t* caption;  // nullptr: no caption text
    bool centred;
    const char* background;  // nullptr: the style's colour
    const char* wallpaper;   // file in "\Icons\", tiled behind the window
    const char* picture;     // file in "\Icons\", shown at the left
    bool sunkenFrame;
    Opening opening;
    std::vector<Line> lines;
  };

  // The family, one row per procedure.
  static const std::vector<Member>& members();
  static const Member* member(const QString& procedure);

  // A member of the table; the name must be one of members().
  TimedPopup(Context& context, const QString& procedure);

 protected:
  // A member with a window of its own (createWindow overridden).
  TimedPopup(Context& context, const QString& procedure, int timerHundredths);

  int Init() override;
  QWidget* createWindow() override;
  void takeOpened() override;
  void takeTimer() override;

  // Puts the window in the middle of its caller's window, or of the screen when nobody waits.
  void centre(QWidget* window);

 private:
  const Member* member_ = nullptr;
  int openingTimer_;
};

// Defines every member of the family as a procedure.
void registerTimedPopups();

}  // namespace lexo::shell
