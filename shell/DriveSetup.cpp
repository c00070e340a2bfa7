/*
 * Fills the drive globals from a single stored record, inserting a default record first when the
 * fetch fails. Both paths leave the values in the record buffer, so the same copying serves them,
 * and it has to happen before the table is closed.
 */
#include "DriveSetup.h"

#include "dictionary/Dictionary.h"

namespace lexo::shell {

using dictionary::GLO;
using tables::Status;

void loadDriveSetup(Context& context) {
  auto& d = dictionary::dict(context);
  auto& Pat = d.Pat;
  auto& access = d.Access.PathSetup;
  d.Relate.PathSetup.Open();
  Pat.PathCounter = 1;
  if (access.fetch(Pat.PathCounterLimit) != Status::Ok) {
    // New file, empty file or a record under another counter: store the default record.
    Pat.clear();
    for (tables::FieldRef drive : {Pat.MASTERDRIVE, Pat.DATAPATH, Pat.PHOTOLIBRARY, Pat.MAKEDISK, Pat.MYDISK,
                                   Pat.TESTDATA, Pat.GAMEPATH, Pat.HELPPATH})
      drive = "C";
    // The counter was set before the clear, so it is set again; the next start looks for the
    // record under 1.
    Pat.PathCounter = 1;
    access.insert();
  }
  GLO.D_MasterDrive = Pat.MASTERDRIVE.str();
  GLO.D_GamePath = Pat.GAMEPATH.str();
  GLO.D_PhotoLibrary = Pat.PHOTOLIBRARY.str();
  GLO.D_DataPath = Pat.DATAPATH.str();
  GLO.D_MakeDisk = Pat.MAKEDISK.str();
  GLO.D_MyDisk = Pat.MYDISK.str();
  GLO.D_HelpPath = Pat.HELPPATH.str();
  GLO.D_TestData = Pat.TESTDATA.str();
  d.Relate.PathSetup.Close();
}

}  // namespace lexo::shell
