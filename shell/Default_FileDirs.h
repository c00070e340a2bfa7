// The list of the external-program links in MasterFiles, started from the frame.
//
// What must stay true: the second tab ("File Key") lists by MAF:Filename_Key, any other tab by
// MAF:GlobalNameKey, both leaving out records whose key value is blank; the buttons call
// Update_Default_FilesDirs on the list's own context and never in view mode; the links it
// writes reach the frame's globals only at the next program start.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"

class QLabel;

namespace lexo::shell {

class Default_FileDirs : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Default_FileDirs;
  static constexpr int GlobalNameTab = 0;
  static constexpr int FileKeyTab = 1;

  explicit Default_FileDirs(Context& context);

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString updateProcedure() const override;
  QString caption() const override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeOrderChanged(int index) override;

 private:
  QWidget* firstTabTexts_ = nullptr;
};

// Defines "Default_FileDirs" as a procedure.
void registerDefaultFileDirs();

}  // namespace lexo::shell
