/*
 * Fills the translater globals with a fixed starting state for one lesson head, so that windows
 * opened afterwards find it there.
 */
#include "TranslatorSession.h"

#include "translater/Build.h"
#include "translater/Globals.h"
#include "translater/Main.h"

#include <QString>
#include <cstdint>

namespace lexo::test {

void beginTranslatorSession(int head) {
  using namespace translater;
  // Comes before the assignments, which a later reset would undo.
  resetGlobals();
  setStartValues();  // as the frame leaves them
  setBuild(Build::Lite);
  GLO.D_DataPath = "E";
  GLO.Translater = "C";
  GLO.TranslaterLan = "French";
  GLO.UserDir = ":\\ZVQ_Main\\";
  GLO.HeadNumber = std::int16_t(head);
  GLO.F_TransData = "E:\\LexoTrans\\TransdataC.tps";
  // Head 3 gives DIX3.tps, STX3.tps and VOX3.tps.
  GLO.F_Dialoguesx = QStringLiteral("E:\\LexoTrans\\DIX%1.tps").arg(head);
  GLO.F_StorybookX = QStringLiteral("E:\\LexoTrans\\STX%1.tps").arg(head);
  GLO.F_LexounlimitedX = QStringLiteral("E:\\LexoTrans\\VOX%1.tps").arg(head);
}

}  // namespace lexo::test
