// The learner's program's parts of the one start and end (platform/process/ProgramStart.h): its
// INI file, its dictionary and its tables in its order, and beside them the mail settings
// holders and the watch over covered windows.  The mail holders only keep settings here: they
// start blank (port 0), and what the frame later puts into the SMTP group does not reach them
// until the mailer copies it.  At the end the sound switch is off and the holders are freed.
#pragma once

#include "platform/ini/IniManager.h"
#include "platform/process/ProgramEnd.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>

namespace lexo::common {

using ::lexo::INIMgr;

// What one program brings to the start-up; the program keeps these facts in its own folder.
struct Program {
  const char* name;                         // the application's name
  const char* iniFileName;                  // in the start folder
  std::span<const char* const> tableOrder;  // the table labels in registration order
  const char* firstProcedure;               // called on the first context
};

struct SmtpTransportSettings {
  QString server;
  int port = 0;
  QString user;
  QString password;
  QString from;
  QString fromHeader;
  QString domain;
};

struct NntpTransportSettings {
  QString server;
  QString setting1;
  QString setting2;
  int port = 119;
};

// An address book kept in one section of the INI file.
struct AddressBook {
  QString section;
};

struct MailObjects {
  SmtpTransportSettings SmtpTransport;
  NntpTransportSettings NntpTransport;
  AddressBook MailAddresses{QStringLiteral("Global")};
  AddressBook DbAddresses{QStringLiteral("DbAddresses")};
  QStringList destinations;  // "SMTP", "NNTP"
};

// The mail settings holders; valid between start-up and shutdown.
MailObjects* mailObjects();

// Runs start-up, the program's first procedure (or mainProcedure in its place) and shutdown;
// returns the process exit code: 0, or 3 after a fatal message.  Meanwhile the signals of a
// shutdown or a closed terminal, the desktop session's end and a lost display end the program as
// its Exit does.
int runProgram(const Program& program, const std::function<void()>& mainProcedure = {});

// While it lives, every way out ends the program as its Exit does (platform/process/ProgramEnd.h).
using ::lexo::EndOnRequest;

}  // namespace lexo::common
