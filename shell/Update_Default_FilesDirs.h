// The form over one external-program link: its command line and description; the name is only
// shown.
//
// What must stay true: the name is never typed into, so a link inserted here has a blank name
// and no frame global ever reads it; the caption names the request and the link's name; a
// command line another link already has is refused by the unique key (message 15) and the form
// stays open for a correction.  A link without a command line is refused (NoFileMessage): the
// file's key leaves blank command lines out, so such a link could never be listed, nor deleted.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/FormBase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lexo::shell {

class Update_Default_FilesDirs : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Update_Default_FilesDirs;
  static constexpr int FileNameLength = 99;  // MAF:FILENAME is CSTRING(100): 99 characters and its end
  static constexpr int DetailLength = 1000;
  // The message that refuses a link without a command line.
  static constexpr int NoFileMessage = 230;

  explicit Update_Default_FilesDirs(Context& context);

 protected:
  QWidget* createWindow() override;
  QString nameField() override;
  void updateRecord() override;
  bool acceptsRecord() override;

 private:
  QLineEdit* fileName_ = nullptr;
  QLabel* globalName_ = nullptr;
  QPlainTextEdit* detail_ = nullptr;
};

// Defines "Update_Default_FilesDirs" as a procedure.
void registerUpdateDefaultFilesDirs();

}  // namespace lexo::shell
