/*
 * Gathers the register functions of the tool's windows behind one call, so a caller needs only
 * this entry; a new procedure takes its own register function, an include here and a call in the
 * list below, or it stays unregistered here.
 */
#include "TranslaterProcedures.h"

#include "Dictio.h"
#include "Main.h"
#include "PreviewDiaImport.h"
#include "PreviewLexoImport.h"
#include "PreviewStoryImport.h"
#include "TranslaterDic.h"
#include "TranslaterDo.h"
#include "UpdateDiaImport.h"
#include "UpdateDictionaryTransDic.h"
#include "UpdateLexo_UnlimitedX.h"
#include "UpdateStoryImport.h"
#include "UpdateTranslateHeader.h"

namespace lexo::translater {

void registerTranslaterProcedures() {
  registerMain();
  registerTranslaterDo();
  registerUpdateTranslateHeader();
  registerPreviewDiaImport();
  registerUpdateDiaImport();
  registerPreviewStoryImport();
  registerUpdateStoryImport();
  registerPreviewLexoImport();
  registerUpdateLexo_UnlimitedX();
  registerDictio();
  registerTranslaterDic();
  registerUpdateDictionaryTransDic();
}

}  // namespace lexo::translater
